// The settings file: round trips, bad files, whole-file writes and folders that fail.

#include "platform/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeAll(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

/// Reads what an open descriptor still refers to, from its start.
std::string readFd(int fd) {
    std::string text;
    char buf[256];
    ::lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<std::size_t>(n));
    return text;
}

} // namespace

class SettingsTest : public ::testing::Test {
  protected:
    SettingsTest() {
        root = fs::temp_directory_path() /
               ("pyramid-settings-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        folder = root / "pyramid";
        fs::create_directories(folder);
    }
    ~SettingsTest() override { fs::remove_all(root); }

    /// A store on `where` that collects its warnings.
    std::unique_ptr<engine::Settings> store(const fs::path& where) {
        return std::make_unique<engine::Settings>(
            where, [this](const std::string& w) { warnings.push_back(w); });
    }

    fs::path root, folder;
    std::vector<std::string> warnings;
};

TEST_F(SettingsTest, ValuesWrittenByOneStoreAreReadByTheNext) {
    auto first = store(folder);
    EXPECT_EQ(first->getInt("sound", 1), 1);
    first->setInt("sound", 0);
    first->setInt("launches", 12);
    first->setInt("offset", -3);
    ASSERT_TRUE(first->flush());

    engine::Settings second(folder);
    EXPECT_EQ(second.getInt("sound", 1), 0);
    EXPECT_EQ(second.getInt("launches", 0), 12);
    EXPECT_EQ(second.getInt("offset", 0), -3);
    EXPECT_EQ(second.getInt("missing", 42), 42);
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
    EXPECT_EQ(readFd(reader), before);
    ::close(reader);

    EXPECT_EQ(readAll(folder / "settings"), "# pyramid settings\nlaunches=2\nsound=0\n");
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"settings"}) << "no temporary file remains";
}

TEST_F(SettingsTest, AMissingFolderIsCreatedOnFlush) {
    fs::path deep = root / "config" / "nested" / "pyramid";
    auto s = store(deep);
    EXPECT_TRUE(s->values().empty());
    s->setInt("sound", 1);
    ASSERT_TRUE(s->flush());
    EXPECT_EQ(engine::Settings(deep).getInt("sound", 0), 1);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SettingsTest, AFailedFlushWarnsAndKeepsTheOldFileAndTheValues) {
    auto s = store(folder);
    s->setInt("sound", 1);
    ASSERT_TRUE(s->flush());
    std::string before = readAll(folder / "settings");
    // A directory where the temporary file goes makes the write fail, even for root.
    fs::create_directory(folder / "settings.tmp");

    s->setInt("sound", 0);
    EXPECT_FALSE(s->flush());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("cannot write"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("settings.tmp"), std::string::npos) << warnings[0];
    EXPECT_EQ(readAll(folder / "settings"), before);
    EXPECT_EQ(s->getInt("sound", 1), 0);

    // A folder that cannot be created: a file stands where it would go.
    writeAll(root / "blocked", "");
    auto nowhere = store(root / "blocked" / "pyramid");
    nowhere->setInt("launches", 3);
    EXPECT_FALSE(nowhere->flush());
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[1].find("cannot create"), std::string::npos) << warnings[1];
    EXPECT_EQ(nowhere->getInt("launches", 0), 3);
}

TEST_F(SettingsTest, DefaultFolderFollowsTheXdgVariableThenHome) {
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    std::string savedXdg = oldXdg ? oldXdg : "";
    ::setenv("XDG_CONFIG_HOME", "/xdg/config", 1);
    EXPECT_EQ(engine::Settings::defaultFolder(), fs::path("/xdg/config/pyramid"));
    ::unsetenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (home && *home) {
        EXPECT_EQ(engine::Settings::defaultFolder(), fs::path(home) / ".config" / "pyramid");
    }
    if (oldXdg) ::setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
}
