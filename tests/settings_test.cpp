// The settings file: round trips, bad files, whole-file writes and folders that fail.

#include "platform/settings.h"
#include "platform/threads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

/// The browser build runs these tests on node's file system, which knows no file size
/// limit, pipes or devices.
#ifdef __EMSCRIPTEN__
constexpr bool kPosixFileSystem = false;
#else
// A constant instead of an #ifdef around the tests: their bodies are still compiled in both builds
// and skip themselves at run time.
constexpr bool kPosixFileSystem = true;
#endif

// Binary mode keeps the bytes as they are, so two results can be compared exactly. A file that
// cannot be opened reads as an empty string.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeAll(const fs::path& p, const std::string& text) {
    // The stream is a temporary, so the file is closed and its text handed to the system before
    // the next statement runs. Text already in the file is replaced.
    std::ofstream(p, std::ios::binary) << text;
}

/// Reads what an open descriptor still refers to, from its start.
std::string readFd(int fd) {
    std::string text;
    char buf[256];
    ::lseek(fd, 0, SEEK_SET);
    // Zero at the end of the file and -1 on an error both end the loop, so a failed read looks
    // like a shorter file.
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<std::size_t>(n));
    return text;
}

/// The names in a folder, sorted.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    // A directory iterator gives no fixed order; sorting lets the tests compare the list with a
    // literal one.
    std::sort(names.begin(), names.end());
    return names;
}

/// A folder the store has written: the file, and the lock that keeps writers apart.
const std::vector<std::string> kSettingsAndLock = {"settings", "settings.lock"};

} // namespace

// Gives each test a fresh folder of its own and one list that gathers the warnings of the stores
// made through store().
class SettingsTest : public ::testing::Test {
  protected:
    SettingsTest() {
        // The process id and the test's name keep runs side by side out of each other's folders.
        // Ids are used again in time, so whatever stands under that name is removed first.
        root = fs::temp_directory_path() /
               ("pyramid-settings-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        // The store's folder lies one level below the root, which leaves tests room to put other
        // things beside it.
        folder = root / "pyramid";
        fs::create_directories(folder);
    }
    ~SettingsTest() override { fs::remove_all(root); }

    /// A store on `where` that collects its warnings.
    std::unique_ptr<engine::Settings> store(const fs::path& where) {
        // The callback holds `this`, so a store made here must not outlive the fixture. Those held
        // in a test's body are gone before the fixture is destroyed.
        return std::make_unique<engine::Settings>(
            where, [this](const std::string& w) { warnings.push_back(w); });
    }

    fs::path root, folder;
    // Shared by the stores of one test: the counts run on from one store to the next unless the
    // test clears the list.
    std::vector<std::string> warnings;
};

TEST_F(SettingsTest, ValuesWrittenByOneStoreAreReadByTheNext) {
    auto first = store(folder);
    EXPECT_EQ(first->getInt("sound", 1), 1);
    first->setInt("sound", 0);
    first->setInt("launches", 12);
    first->setInt("offset", -3);
    ASSERT_TRUE(first->flush());

    // The first store is still alive here, so the values reach the second through the flushed file
    // and not through a destructor.
    engine::Settings second(folder);
    EXPECT_EQ(second.getInt("sound", 1), 0);
    EXPECT_EQ(second.getInt("launches", 0), 12);
    EXPECT_EQ(second.getInt("offset", 0), -3);
    EXPECT_EQ(second.getInt("missing", 42), 42);
    // Asking for a missing key with a default, as the line above does, does not create the key.
    EXPECT_FALSE(second.hasKey("missing"));
}

TEST_F(SettingsTest, BadLinesAreIgnoredWithAWarningAndGoodLinesKept) {
    writeAll(folder / "settings", "# pyramid settings\n"
                                  "sound=0\n"
                                  "garbage\n"
                                  "launches=abc\n"
                                  "=5\n"
                                  "huge=99999999999\n"
                                  "\xff\xfe\x01=1\n"
                                  " launches = 7 \n"
                                  "soun"); // a write cut short
    auto s = store(folder);
    EXPECT_EQ(s->getInt("sound", 1), 0);
    EXPECT_EQ(s->getInt("launches", 0), 7);
    EXPECT_EQ(s->values().size(), 2u);
    ASSERT_EQ(warnings.size(), 6u);
    EXPECT_NE(warnings[0].find("settings:3"), std::string::npos) << warnings[0];
}

TEST_F(SettingsTest, AFileOfJunkReadsAsDefaults) {
    std::string junk;
    // 7919 leaves 239 when divided by 256. That is odd, so 256 steps pass through every byte value
    // once, newlines and '=' among them, and 4096 steps do so 16 times. The junk is the same on
    // each run.
    for (int i = 0; i < 4096; ++i)
        junk += static_cast<char>((i * 7919) % 256);
    writeAll(folder / "settings", junk);
    auto s = store(folder);
    EXPECT_TRUE(s->values().empty());
    EXPECT_EQ(s->getInt("sound", 1), 1);
    EXPECT_FALSE(warnings.empty());
}

TEST_F(SettingsTest, FlushReplacesTheFileWhole) {
    auto s = store(folder);
    s->setInt("launches", 1);
    ASSERT_TRUE(s->flush());
    std::string before = readAll(folder / "settings");

    // A reader that opened the file before the write still sees the whole old file.
    int reader = ::open((folder / "settings").c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);
    s->setInt("launches", 2);
    s->setInt("sound", 0);
    ASSERT_TRUE(s->flush());
    // The descriptor stays with the file it opened. Had the flush written into that same file, the
    // new text would show here; a new file put in its place leaves the old one readable.
    EXPECT_EQ(readFd(reader), before);
    ::close(reader);

    EXPECT_EQ(readAll(folder / "settings"), "# pyramid settings\nlaunches=2\nsound=0\n");
    EXPECT_EQ(namesIn(folder), kSettingsAndLock) << "no temporary file remains";
}

TEST_F(SettingsTest, AMissingFolderIsCreatedOnFlush) {
    // Three levels are missing, not just the last, and opening a store there gives no warning.
    fs::path deep = root / "config" / "nested" / "pyramid";
    auto s = store(deep);
    EXPECT_TRUE(s->values().empty());
    s->setInt("sound", 1);
    ASSERT_TRUE(s->flush());
    EXPECT_EQ(engine::Settings(deep).getInt("sound", 0), 1);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SettingsTest, AFailedFlushWarnsAndKeepsTheOldFileAndTheValues) {
    if (!kPosixFileSystem) GTEST_SKIP() << "no file size limit";
    auto s = store(folder);
    s->setInt("sound", 1);
    ASSERT_TRUE(s->flush());
    std::string before = readAll(folder / "settings");
    // A file size limit of one byte makes the write fail, even for root.
    ::rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    ::rlimit tiny = saved;
    // Lowering just the soft limit lets a process without privileges raise it again afterwards, up
    // to the untouched hard limit.
    tiny.rlim_cur = 1;
    // By default this signal ends the process. Ignored, it lets the write call return an error
    // that the store can handle.
    auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    s->setInt("sound", 0);
    // The result is kept and checked later, because the limit holds for the whole process and
    // would also cut the test's own output if that goes to a file.
    bool flushed = s->flush();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldSignal);

    EXPECT_FALSE(flushed);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("cannot write"), std::string::npos) << warnings[0];
    EXPECT_EQ(readAll(folder / "settings"), before);
    EXPECT_EQ(namesIn(folder), kSettingsAndLock) << "the temporary file is gone";
    // The file still says 1 and memory says 0: a failed flush does not roll the change back.
    EXPECT_EQ(s->getInt("sound", 1), 0);

    // A folder that cannot be created: a file stands where it would go.
    writeAll(root / "blocked", "");
    auto nowhere = store(root / "blocked" / "pyramid");
    nowhere->setInt("launches", 3);
    EXPECT_FALSE(nowhere->flush());
    // Two, because this store adds to the same list as the one above.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[1].find("cannot create"), std::string::npos) << warnings[1];
    EXPECT_EQ(nowhere->getInt("launches", 0), 3);
}

TEST_F(SettingsTest, DefaultFolderFollowsTheXdgVariableThenHome) {
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    // A copy is needed: setenv may make the pointer from getenv invalid.
    std::string savedXdg = oldXdg ? oldXdg : "";
    ::setenv("XDG_CONFIG_HOME", "/xdg/config", 1);
    EXPECT_EQ(engine::Settings::defaultFolder(), fs::path("/xdg/config/pyramid"));
    ::unsetenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // With HOME unset or empty there is no folder to compare with, so the fallback is left
    // unchecked.
    if (home && *home) {
        EXPECT_EQ(engine::Settings::defaultFolder(), fs::path(home) / ".config" / "pyramid");
    }
    if (oldXdg) ::setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
}

TEST_F(SettingsTest, AFileThatIsThereButCannotBeReadIsNeverWrittenOver) {
    if (!kPosixFileSystem) GTEST_SKIP() << "no pipes or devices";
    // One thing that can stand where the settings file belongs: a label for failure messages, a
    // function that puts it there, and a piece of the warning expected.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        // The piece "ermission" leaves out the first letter, so it matches whether or not the
        // system's message starts with a capital.
        const char* why;
    };
    const std::vector<Case> cases = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "folder"},
        {"a pipe", [](const fs::path& p) { ::mkfifo(p.c_str(), 0644); }, "pipe"},
        {"a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "device"},
        {"too large",
         [](const fs::path& p) { writeAll(p, std::string(100000, '#') + "\nlaunches=77\n"); },
         "larger than"},
        {"no permission",
         [](const fs::path& p) {
             // The text has to be written before the permissions go, since afterwards the owner
             // could not open the file either.
             writeAll(p, "launches=77\n");
             fs::permissions(p, fs::perms::none);
         },
         "ermission"},
    };
    for (const auto& c : cases) {
        if (std::string(c.what) == "no permission" && ::geteuid() == 0) continue; // root reads it
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::path file = folder / "settings";
        c.make(file);
        // Looks at the link itself, so the device case counts as a link and not as what it points
        // to. The text is read just for regular files: opening the pipe would wait for a writer,
        // and /dev/zero has no end.
        auto status = fs::symlink_status(file);
        std::string before = fs::is_regular_file(status) ? readAll(file) : "";
        warnings.clear();

        auto s = store(folder);
        EXPECT_TRUE(s->values().empty()) << c.what;
        ASSERT_EQ(warnings.size(), 1u) << c.what;
        EXPECT_NE(warnings[0].find(c.why), std::string::npos) << warnings[0];
        s->setInt("launches", 1);
        EXPECT_FALSE(s->flush()) << c.what;
        // The second flush shows that the refusal lasts and that it does not warn again.
        EXPECT_FALSE(s->flush()) << c.what;
        EXPECT_EQ(warnings.size(), 1u) << "warned once: " << c.what;
        EXPECT_EQ(s->getInt("launches", 0), 1) << "kept in memory: " << c.what;
        EXPECT_EQ(fs::symlink_status(file).type(), status.type()) << c.what;
        if (fs::is_regular_file(status)) {
            EXPECT_EQ(readAll(file), before) << c.what;
        }
        // Not even the lock file appears: the refused flushes leave the folder as it was.
        EXPECT_EQ(namesIn(folder), std::vector<std::string>{"settings"}) << c.what;
    }
}

TEST_F(SettingsTest, TwoGamesWritingOneFolderNeverTearTheFile) {
    if (!engine::kHaveThreads) GTEST_SKIP() << "single-threaded build";
    constexpr int kWrites = 150;
    // Ends the reading loop below; each writer counts itself out after its last flush.
    std::atomic<int> writersLeft{2};
    auto writer = [&](const std::string& key) {
        // Each thread has a store of its own. The empty callback keeps the threads away from
        // `warnings`, which has no lock.
        engine::Settings s(folder, [](const std::string&) {});
        for (int i = 0; i < kWrites; ++i) {
            s.setInt(key, i);
            s.flush();
        }
        --writersLeft;
    };
    std::thread a(writer, "launches"), b(writer, "sound");
    std::vector<std::string> torn;
    int reads = 0;
    while (writersLeft > 0) {
        if (!fs::exists(folder / "settings")) continue; // before the first write
        std::string text = readAll(folder / "settings");
        ++reads;
        // Whole means that the header stands at the start and a newline at the end. An empty text
        // fails the first test, so back() is not called on it; "# pyramid settings\nlaunches=1"
        // without its newline fails the second.
        bool whole = text.rfind("# pyramid settings\n", 0) == 0 && text.back() == '\n';
        if (!whole && torn.size() < 3) torn.push_back(text);
    }
    a.join();
    b.join();
    // The message is built just when the check fails, and then `torn` has a first element.
    EXPECT_TRUE(torn.empty()) << torn.size() << " torn reads of " << reads << ", first: '"
                              << torn.front() << "'";
    auto last = store(folder);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(namesIn(folder), kSettingsAndLock);
    // Each change went to the file as it was then: neither game lost the other's key.
    EXPECT_EQ(last->getInt("launches", -1), kWrites - 1);
    // The writers count from 0 to 149, so 149 under both keys means that neither last write was
    // undone by the other game's.
    EXPECT_EQ(last->getInt("sound", -1), kWrites - 1);
}

TEST_F(SettingsTest, TwoGamesInOneFolderKeepEachOthersChangesKeyByKey) {
    // Both stores open on an empty folder, so neither knows of the other's later keys until it
    // writes.
    auto a = store(folder), b = store(folder);
    a->setInt("sound", 0);
    ASSERT_TRUE(a->flush());
    b->setInt("decks", 3);
    ASSERT_TRUE(b->flush());
    EXPECT_EQ(b->getInt("sound", 1), 0) << "the other game's change is read at a write";
    a->erase("sound");
    ASSERT_TRUE(a->flush());
    auto after = store(folder);
    // The erase removes its own key from what the file holds by then: "decks", which `a` never
    // set, survives.
    EXPECT_EQ(after->values(), (std::map<std::string, int>{{"decks", 3}}));

    // Counts made at once by games on threads of their own, each its own store.
    if (!engine::kHaveThreads) return;
    // The read, the addition and the write happen inside update(). If the two threads could mix
    // these steps, both might read 5 and write 6, and the total would fall short of 200.
    constexpr int kCounts = 100;
    auto counter = [&] {
        engine::Settings s(folder, [](const std::string&) {});
        for (int i = 0; i < kCounts; ++i)
            s.update([&] { s.setInt("played", s.getInt("played", 0) + 1); });
    };
    std::thread x(counter), y(counter);
    x.join();
    y.join();
    EXPECT_EQ(store(folder)->getInt("played", 0), 2 * kCounts);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SettingsTest, WritesLeftByAKilledRunGoAtTheNextStartThoseOfALiveOneStay) {
    if (!kPosixFileSystem) GTEST_SKIP() << "no locks between processes";
    // Names of temporary files end in six characters after the hyphen. "toolong1" has eight, and
    // the last two names have another form, so those three must stay.
    for (const char* name : {".settings-a1B2c3", ".game-XyZ789", ".settings-live01", "notes",
                             ".settings-toolong1", "game.bad"})
        writeAll(folder / name, "left\n");
    // A live writer holds its temporary file locked while it writes.
    int live = ::open((folder / ".settings-live01").c_str(), O_RDONLY);
    // This kind of lock belongs to the opened descriptor, not to the process, so the store's own
    // attempt in this same process meets it as it would another game's.
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
    // Opening the store is enough to clear the leftovers; no flush is needed.
    auto s = store(folder);
    ::close(live);
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{".settings-live01", ".settings-toolong1",
                                                         "game.bad", "notes"}));
}

TEST_F(SettingsTest, ADocumentIsHeldByTheFirstStoreThatAsksAndNeverByAnotherMeanwhile) {
    if (!kPosixFileSystem) GTEST_SKIP() << "no locks between processes";
    // Two stores in one process stand for two games running at once.
    auto first = store(folder), second = store(folder);
    EXPECT_TRUE(first->storage()->holdDocument("game"));
    EXPECT_TRUE(first->storage()->holdDocument("game")) << "held still";
    EXPECT_FALSE(second->storage()->holdDocument("game"));
    EXPECT_TRUE(second->storage()->holdDocument("other")) << "each document on its own";
    first.reset();
    EXPECT_FALSE(second->storage()->holdDocument("game"))
        << "refused once, never taken later: the first game's document stays as it left it";
    // A new store gets the document at once, so the refusal just above comes from what `second`
    // remembers and not from a lock still held.
    EXPECT_TRUE(store(folder)->storage()->holdDocument("game")) << "free for the next run";
}

namespace {

/// Storage in memory, as a page's localStorage keeps the values: one entry a key.
class EntryStorage : public engine::SettingsStorage {
  public:
    Status status = Status::Read;
    std::vector<Entry> entries;
    // The values of the last write that succeeded; a failed one leaves them alone.
    std::map<std::string, int> written;
    // Counts failed attempts too, so zero proves that the store did not even try.
    int writes = 0;
    bool writable = true;

    Status read(std::vector<Entry>& out, std::string& why) override {
        out = entries;
        // Set even when the status is Read; the test of refused storage looks for this word in its
        // warning.
        why = "blocked";
        return status;
    }
    bool write(const std::map<std::string, int>& values, std::string& why) override {
        ++writes;
        if (!writable) why = "quota exceeded";
        if (writable) written = values;
        return writable;
    }
    std::string name() const override { return "the store"; }
    // The document calls are stubs: reads give an empty result, and writes and renames fail
    // without giving a reason.
    engine::SmallFile readDocument(const std::string&, std::size_t) override { return {}; }
    bool writeDocument(const std::string&, const std::string&, std::string&) override {
        return false;
    }
    void removeDocument(const std::string&) override {}
    bool renameDocument(const std::string&, const std::string&, std::string&) override {
        return false;
    }
    std::string documentName(const std::string& d) const override { return d; }
};

} // namespace

TEST(SettingsStorageTest, AValueThatIsNoIntegerReadsAsTheDefaultWithAWarningNamingIt) {
    auto storage = std::make_unique<EntryStorage>();
    // An entry is the place to name in a warning, the key, and the value's text. Just "launches"
    // is good: the others have letters, no text, a space in the key, and a space after the number,
    // which the settings file would allow.
    storage->entries = {{"item sound", "sound", "abc"},
                        {"item launches", "launches", "3"},
                        {"item winnableOnly", "winnableOnly", ""},
                        {"item bad key", "bad key", "1"},
                        {"item decks", "decks", "3 "}};
    // Taken before the move, since the pointer is empty afterwards. It stays valid as long as `s`,
    // which then owns the storage.
    auto* seen = storage.get();
    std::vector<std::string> warnings;
    engine::Settings s(std::move(storage), [&](const std::string& w) { warnings.push_back(w); });
    EXPECT_EQ(s.getInt("sound", 1), 1);
    EXPECT_EQ(s.getInt("launches", 0), 3);
    EXPECT_EQ(s.values().size(), 1u);
    ASSERT_EQ(warnings.size(), 4u);
    for (const char* where : {"item sound", "item winnableOnly", "item bad key", "item decks"})
        EXPECT_NE(std::find_if(warnings.begin(), warnings.end(),
                               [&](const std::string& w) { return w.rfind(where, 0) == 0; }),
                  warnings.end())
            << where;
    s.setInt("sound", 0);
    ASSERT_TRUE(s.flush());
    // The write gets the one good value that was read and the new one; entries that failed to
    // parse are not passed on.
    EXPECT_EQ(seen->written, (std::map<std::string, int>{{"launches", 3}, {"sound", 0}}));
}

TEST(SettingsStorageTest, StorageThatCannotBeReadIsNeverWrittenAndAFailedWriteWarns) {
    std::vector<std::string> warnings;
    auto sink = [&](const std::string& w) { warnings.push_back(w); };
    auto refused = std::make_unique<EntryStorage>();
    refused->status = engine::SettingsStorage::Status::Refused;
    auto* blocked = refused.get();
    engine::Settings a(std::move(refused), sink);
    a.setInt("sound", 0);
    EXPECT_FALSE(a.flush());
    // The flush gives up before it reaches the storage.
    EXPECT_EQ(blocked->writes, 0);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("cannot read the store (blocked)"), std::string::npos);

    // This storage reads well and is empty, so opening it adds no warning: the second one comes
    // from the failed write.
    auto full = std::make_unique<EntryStorage>();
    full->writable = false;
    engine::Settings b(std::move(full), sink);
    b.setInt("sound", 0);
    EXPECT_FALSE(b.flush());
    ASSERT_EQ(warnings.size(), 2u);
    // The storage's reason is the whole warning here, while a refused read wraps it in a sentence
    // of its own.
    EXPECT_EQ(warnings[1], "quota exceeded");
    EXPECT_EQ(b.getInt("sound", 1), 0) << "kept in memory";
}
