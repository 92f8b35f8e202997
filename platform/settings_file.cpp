// The settings kept in a file of a folder, the store's storage in the window and
// headless (the page keeps them in its localStorage and links none of this).

#include "platform/settings.h"
#include "platform/text_split.h"

#include <cstdlib>
#include <utility>

namespace engine {

namespace {
constexpr const char* kFileName = "settings";
/// A few keys take some bytes; anything near this size is not a settings file.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

// Dropping '\r' as well lets a file with Windows line ends read the same.
std::string trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

/// The settings file in a folder, one `key=value` line each.
class FileStorage : public SettingsStorage {
  public:
    // Clears what interrupted writes left in the folder, before this storage does any write of its
    // own.
    explicit FileStorage(std::filesystem::path folder) : folder_(std::move(folder)) {
        removeLeftoverWrites(folder_);
    }

    // Only splits the text; whether a key and a value are acceptable is decided in Settings::load.
    Status read(std::vector<Entry>& entries, std::string& why) override {
        SmallFile read = readSmallFile(file(), kMaxFileBytes);
        why = read.why;
        if (read.status != SmallFile::Status::Read)
            return read.status == SmallFile::Status::Missing ? Status::Missing : Status::Refused;
        Lines in(read.content);
        std::string line;
        // The count goes up in the loop header, so skipped blank and comment lines still count and
        // messages name the true line.
        for (int lineNo = 1; in.next(line); ++lineNo) {
            std::string t = trim(line);
            if (t.empty() || t[0] == '#') continue;
            // The first '=' splits the line: "a=1=2" gives the value "1=2", which load then
            // rejects as no integer.
            auto eq = t.find('=');
            std::string where = name() + ":" + std::to_string(lineNo);
            // A line without '=' is passed on with an empty key, which load refuses, so the
            // warning can name its place.
            if (eq == std::string::npos)
                entries.push_back({where, "", ""});
            else
                entries.push_back({where, trim(t.substr(0, eq)), trim(t.substr(eq + 1))});
        }
        return Status::Read;
    }

    // The text is built afresh from the map, in key order, so comments or blank lines added by
    // hand do not outlast a write.
    bool write(const std::map<std::string, int>& values, std::string& why) override {
        std::error_code ec;
        // A folder that already exists is no error here.
        std::filesystem::create_directories(folder_, ec);
        if (ec) {
            why =
                "cannot create " + folder_.string() + ": " + ec.message() + "; settings not saved";
            return false;
        }
        std::string text = "# pyramid settings\n";
        for (auto& [k, v] : values)
            text += k + '=' + std::to_string(v) + '\n';
        return writeFileAtomically(file(), text, why);
    }

    std::string name() const override { return file().string(); }
    // The lock has a file of its own because each write renames a new file over the settings, and
    // a lock on the old one would not cover it.
    FileLock lockValues() override {
        std::error_code ec;
        std::filesystem::create_directories(folder_, ec);
        return FileLock(folder_ / "settings.lock", true);
    }

    SmallFile readDocument(const std::string& document, std::size_t maxBytes) override {
        return readSmallFile(folder_ / document, maxBytes);
    }
    bool writeDocument(const std::string& document, const std::string& data,
                       std::string& why) override {
        std::error_code ec;
        // The error is not looked at here: without the folder the write below fails and sets why.
        std::filesystem::create_directories(folder_, ec);
        return writeFileAtomically(folder_ / document, data, why);
    }
    // A document that does not exist is no error, and other failures are not reported.
    void removeDocument(const std::string& document) override {
        std::error_code ec;
        std::filesystem::remove(folder_ / document, ec);
    }
    bool renameDocument(const std::string& from, const std::string& to, std::string& why) override {
        std::error_code ec;
        std::filesystem::rename(folder_ / from, folder_ / to, ec);
        // This is filled in on success too, so callers have to go by the return value.
        why = ec.message();
        return !ec;
    }
    std::string documentName(const std::string& document) const override {
        return (folder_ / document).string();
    }
    // The first call for a document takes its lock and keeps it in holds_; later calls answer from
    // that same lock and do not try again, so a refusal stays one even after the other process
    // ends.
    bool holdDocument(const std::string& document) override {
        auto held = holds_.find(document);
        if (held == holds_.end()) {
            std::error_code ec;
            std::filesystem::create_directories(folder_, ec);
            held = holds_.emplace(document, FileLock(folder_ / (document + ".lock"), false)).first;
        }
        // A lock file that cannot be made (a folder that cannot be written) holds nothing
        // back: the document's writes fail and say why.
        return !held->second.heldElsewhere();
    }

  private:
    std::filesystem::path file() const { return folder_ / kFileName; }

    std::filesystem::path folder_;
    std::map<std::string, FileLock> holds_;
};

} // namespace

// Without a folder the null storage makes a memory-only store; with one, the constructor it
// delegates to reads the file at once.
Settings::Settings(std::optional<std::filesystem::path> folder,
                   std::function<void(const std::string&)> warningSink)
    : Settings(folder ? std::make_unique<FileStorage>(*folder) : nullptr, std::move(warningSink)) {}

// A variable that is set but empty counts as unset. With HOME=/h and no XDG_CONFIG_HOME the result
// is /h/.config/pyramid; with neither there is no folder.
std::optional<std::filesystem::path> Settings::defaultFolder() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "pyramid";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config" / "pyramid";
    return std::nullopt;
}

} // namespace engine
