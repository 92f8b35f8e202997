#pragma once
// The settings store: integer values by key, kept in a small text file.
//
// The file holds one `key=value` line per setting. Every flush writes a temporary file
// of its own, syncs it and renames it over the old one, so a reader never sees a
// half-written file, even with several games writing the same folder. A missing or
// corrupt file reads as defaults; lines that are not a key and an integer are skipped
// with a warning. A file that is there but cannot be read (no permission, a folder, a
// pipe, too large) reads as defaults with one warning and is never written over: the
// values then live in memory only.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {

class Settings {
  public:
    /// A store on `folder`/settings; with no folder it lives in memory only. Warnings,
    /// those of reading the file included, go to `warningSink` (standard error if none).
    explicit Settings(std::optional<std::filesystem::path> folder = std::nullopt,
                      std::function<void(const std::string&)> warningSink = {});

    /// The per-user config folder: $XDG_CONFIG_HOME/pyramid, else ~/.config/pyramid.
    static std::optional<std::filesystem::path> defaultFolder();

    int getInt(const std::string& key, int defaultValue) const;
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    void setInt(const std::string& key, int value) { values_[key] = value; }
    void erase(const std::string& key) { values_.erase(key); }
    /// Writes the file; returns false (after a warning) when it could not be written,
    /// and without writing when the file could not be read.
    bool flush();

    const std::map<std::string, int>& values() const { return values_; }
    std::optional<std::filesystem::path> file() const;
    /// Where warnings go (standard error unless replaced).
    void setWarningSink(std::function<void(const std::string&)> sink) { warn_ = std::move(sink); }

  private:
    void load();
    void warn(const std::string& message) const;

    std::optional<std::filesystem::path> folder_;
    std::map<std::string, int> values_;
    bool keepFile_ = false; ///< the file exists but could not be read
    std::function<void(const std::string&)> warn_;
};

} // namespace engine
