#include "platform/settings.h"

#include "platform/text_split.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {
constexpr const char* kFileName = "settings";
/// A few keys take some bytes; anything near this size is not a settings file.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

bool isKey(const std::string& k) {
    if (k.empty() || k.size() > 64) return false;
    for (char c : k)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'))
            return false;
    return true;
}

std::string trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

/// The settings file in a folder, one `key=value` line each.
class FileStorage : public SettingsStorage {
  public:
    explicit FileStorage(std::filesystem::path folder) : folder_(std::move(folder)) {
        removeLeftoverWrites(folder_);
    }

    Status read(std::vector<Entry>& entries, std::string& why) override {
        SmallFile read = readSmallFile(file(), kMaxFileBytes);
        why = read.why;
        if (read.status != SmallFile::Status::Read)
            return read.status == SmallFile::Status::Missing ? Status::Missing : Status::Refused;
        Lines in(read.content);
        std::string line;
        for (int lineNo = 1; in.next(line); ++lineNo) {
            std::string t = trim(line);
            if (t.empty() || t[0] == '#') continue;
            auto eq = t.find('=');
            std::string where = name() + ":" + std::to_string(lineNo);
            if (eq == std::string::npos)
                entries.push_back({where, "", ""});
            else
                entries.push_back({where, trim(t.substr(0, eq)), trim(t.substr(eq + 1))});
        }
        return Status::Read;
    }

    bool write(const std::map<std::string, int>& values, std::string& why) override {
        std::error_code ec;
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
        std::filesystem::create_directories(folder_, ec);
        return writeFileAtomically(folder_ / document, data, why);
    }
    void removeDocument(const std::string& document) override {
        std::error_code ec;
        std::filesystem::remove(folder_ / document, ec);
    }
    bool renameDocument(const std::string& from, const std::string& to, std::string& why) override {
        std::error_code ec;
        std::filesystem::rename(folder_ / from, folder_ / to, ec);
        why = ec.message();
        return !ec;
    }
    std::string documentName(const std::string& document) const override {
        return (folder_ / document).string();
    }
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

Settings::Settings(std::optional<std::filesystem::path> folder,
                   std::function<void(const std::string&)> warningSink)
    : Settings(folder ? std::make_unique<FileStorage>(*folder) : nullptr, std::move(warningSink)) {}

Settings::Settings(std::unique_ptr<SettingsStorage> storage,
                   std::function<void(const std::string&)> warningSink)
    : storage_(std::move(storage)), warn_(std::move(warningSink)) {
    load(true);
}

std::optional<std::filesystem::path> Settings::defaultFolder() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "pyramid";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config" / "pyramid";
    return std::nullopt;
}

void Settings::warn(const std::string& message) const {
    if (warn_) {
        warn_(message);
    } else {
        std::fprintf(stderr, "pyramid: settings: %s\n", message.c_str());
    }
}

int Settings::getInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void Settings::setInt(const std::string& key, int value) {
    values_[key] = value;
    changes_[key] = value;
}

void Settings::erase(const std::string& key) {
    values_.erase(key);
    changes_[key] = std::nullopt;
}

void Settings::load(bool loud) {
    if (!storage_ || keepFile_) return;
    std::vector<SettingsStorage::Entry> entries;
    std::string why;
    switch (storage_->read(entries, why)) {
    case SettingsStorage::Status::Missing:
        entries.clear();
        break;
    case SettingsStorage::Status::Refused:
        // Writing would replace values that are there but could not be read.
        keepFile_ = true;
        warn("cannot read " + storage_->name() + " (" + why +
             "); using defaults, and leaving the file as it is");
        return;
    case SettingsStorage::Status::Read:
        break;
    }
    values_.clear();
    for (const auto& [where, key, value] : entries) {
        int v = 0;
        auto [end, err] = std::from_chars(value.data(), value.data() + value.size(), v);
        if (!isKey(key) || value.empty() || err != std::errc() ||
            end != value.data() + value.size()) {
            if (loud) warn(where + ": not a setting (key=integer), ignored");
            continue;
        }
        values_[key] = v;
    }
    for (const auto& [key, value] : changes_)
        if (value)
            values_[key] = *value;
        else
            values_.erase(key);
}

bool Settings::flush() {
    return update({});
}

bool Settings::update(const std::function<void()>& change) {
    // Within an update the outer one writes; in memory only, and while the file could
    // not be read (warned once, then), nothing is written.
    if (updating_ || !storage_ || keepFile_) {
        if (change) change();
        if (!storage_) changes_.clear();
        return !keepFile_;
    }
    FileLock lock = storage_->lockValues();
    load(false); // what other games wrote meanwhile
    updating_ = true;
    if (change) change();
    updating_ = false;
    if (keepFile_) return false; // it became unreadable meanwhile
    std::string why;
    if (!storage_->write(values_, why)) {
        if (!std::exchange(writeFailed_, true)) warn(why);
        return false;
    }
    writeFailed_ = false;
    changes_.clear();
    return true;
}

} // namespace engine
