#pragma once
// The settings store: integer values by key, kept in a small text file.
//
// The file holds one `key=value` line per setting. Every flush writes a temporary file
// of its own, syncs it and renames it over the old one, so a reader never sees a
// half-written file, even with several games writing the same folder. A flush applies
// the changes made since the last one to the file as it is then, key by key, under a
// lock beside it, so two games playing in one folder keep each other's changes. A missing or
// corrupt file reads as defaults; lines that are not a key and an integer are skipped
// with a warning. A file that is there but cannot be read (no permission, a folder, a
// pipe, too large) reads as defaults with one warning and is never written over: the
// values then live in memory only.
//
// The file is the store's default storage; a web page keeps the same keys and values in
// its localStorage instead (platform/web/web_settings.h).

#include "platform/files.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Where the settings' values are kept.
class SettingsStorage {
  public:
    /// One stored value, as text; `where` names its place in messages ("FILE:LINE").
    struct Entry {
        std::string where, key, value;
    };
    enum class Status { Read, Missing, Refused };
    virtual ~SettingsStorage() = default;
    /// The stored entries in order; `why` tells what is wrong when Refused.
    virtual Status read(std::vector<Entry>& entries, std::string& why) = 0;
    /// Replaces what is stored by `values`; false with `why` set when it cannot.
    virtual bool write(const std::map<std::string, int>& values, std::string& why) = 0;
    /// The storage, as messages name it.
    virtual std::string name() const = 0;
    /// Keeps other processes from changing the values until the lock ends, so that a
    /// read, a change and a write are one step (none where no other process writes).
    virtual FileLock lockValues() { return {}; }

    // Documents kept beside the settings, such as the game in progress: each read and
    // written whole, so that a crash leaves the old one or the new one.
    virtual SmallFile readDocument(const std::string& document, std::size_t maxBytes) = 0;
    virtual bool writeDocument(const std::string& document, const std::string& data,
                               std::string& why) = 0;
    virtual void removeDocument(const std::string& document) = 0;
    /// Moves a document to another name; false with `why` set when it cannot.
    virtual bool renameDocument(const std::string& from, const std::string& to,
                                std::string& why) = 0;
    /// A document, as messages name it.
    virtual std::string documentName(const std::string& document) const = 0;
    /// Holds `document` for this process while the storage lasts, so that no other
    /// process writes it meanwhile: false when another process held it at the first
    /// call, and ever after (its document is not to be written over once it is gone).
    virtual bool holdDocument(const std::string& /*document*/) { return true; }
};

class Settings {
  public:
    /// A store in memory only.
    Settings() : Settings(std::unique_ptr<SettingsStorage>()) {}
    /// A store on `folder`/settings; with no folder it lives in memory only. Warnings,
    /// those of reading the file included, go to `warningSink` (standard error if none).
    explicit Settings(std::optional<std::filesystem::path> folder,
                      std::function<void(const std::string&)> warningSink = {});
    /// A store on other storage (none: in memory only).
    explicit Settings(std::unique_ptr<SettingsStorage> storage,
                      std::function<void(const std::string&)> warningSink = {});

    /// The per-user config folder: $XDG_CONFIG_HOME/pyramid, else ~/.config/pyramid.
    static std::optional<std::filesystem::path> defaultFolder();

    int getInt(const std::string& key, int defaultValue) const;
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    void setInt(const std::string& key, int value);
    void erase(const std::string& key);
    /// Writes the changes since the last write into the file as it is now; returns false
    /// when it could not be written (with one warning until a write succeeds again), and
    /// without writing when the file could not be read.
    bool flush();
    /// Runs `change` (reads, then sets and erases) on the values as they are in the file
    /// now, and writes them, with no other process writing in between: a count goes up by
    /// one however many games count at once.
    bool update(const std::function<void()>& change);

    const std::map<std::string, int>& values() const { return values_; }
    /// Where the values are kept, and documents beside them; none in memory only.
    SettingsStorage* storage() const { return storage_.get(); }
    /// Where warnings go (standard error unless replaced).
    void setWarningSink(std::function<void(const std::string&)> sink) { warn_ = std::move(sink); }

  private:
    /// Takes the stored values, with the changes not yet written on top; warns of bad
    /// lines when `loud`.
    void load(bool loud);
    void warn(const std::string& message) const;

    std::unique_ptr<SettingsStorage> storage_;
    std::map<std::string, int> values_;
    /// The changes since the last write: a value, or none for a key erased.
    std::map<std::string, std::optional<int>> changes_;
    bool keepFile_ = false;    ///< the file exists but could not be read
    bool writeFailed_ = false; ///< the last write failed, and said so
    bool updating_ = false;    ///< within an update's change: no lock or write of its own
    std::function<void(const std::string&)> warn_;
};

} // namespace engine
