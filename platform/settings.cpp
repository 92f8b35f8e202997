/*
 * Keeps integer values in memory and merges them with what a storage holds. Setting or erasing a
 * key alters values_ at once and notes the change in changes_; update() then locks the storage,
 * reloads it, replays the noted changes, runs the caller's change and writes the whole map.
 * changes_ is emptied only after a successful write or when there is no storage, so a failed write
 * leaves its changes for the next one.
 */
#include "platform/settings.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {
bool isKey(const std::string& k) {
    if (k.empty() || k.size() > 64) return false;
    // The cast is needed because isalnum is undefined for a negative char, which a byte above 127
    // can be.
    for (char c : k)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'))
            return false;
    return true;
}
} // namespace

Settings::Settings(std::unique_ptr<SettingsStorage> storage,
                   std::function<void(const std::string&)> warningSink)
    : storage_(std::move(storage)), warn_(std::move(warningSink)) {
    load(true);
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
    // The empty entry makes the next load drop the key again if the file still holds it.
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
        // "12x" stops before the x and fails the end check, "99999999999" is out of range, and
        // "+5" fails as from_chars takes no plus sign.
        auto [end, err] = std::from_chars(value.data(), value.data() + value.size(), v);
        if (!isKey(key) || value.empty() || err != std::errc() ||
            end != value.data() + value.size()) {
            if (loud) warn(where + ": not a setting (key=integer), ignored");
            continue;
        }
        values_[key] = v;
    }
    // With a=1 and b=2 stored, a set to 5 and b erased, this leaves a=5 alone.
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
    // Held until the function returns, so it covers the reload, the change and the write.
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
