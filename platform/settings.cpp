#include "platform/settings.h"

#include "platform/files.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <sstream>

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
} // namespace

Settings::Settings(std::optional<std::filesystem::path> folder,
                   std::function<void(const std::string&)> warningSink)
    : folder_(std::move(folder)), warn_(std::move(warningSink)) {
    load();
}

std::optional<std::filesystem::path> Settings::defaultFolder() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "pyramid";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config" / "pyramid";
    return std::nullopt;
}

std::optional<std::filesystem::path> Settings::file() const {
    if (!folder_) return std::nullopt;
    return *folder_ / kFileName;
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

void Settings::load() {
    auto path = file();
    if (!path) return;
    SmallFile read = readSmallFile(*path, kMaxFileBytes);
    if (read.status == SmallFile::Status::Missing) return;
    if (read.status == SmallFile::Status::Refused) {
        // Writing would replace values that are there but could not be read.
        keepFile_ = true;
        warn("cannot read " + path->string() + " (" + read.why +
             "); using defaults, and leaving the file as it is");
        return;
    }
    std::istringstream in(read.content);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        auto eq = t.find('=');
        std::string key = eq == std::string::npos ? "" : trim(t.substr(0, eq));
        std::string value = eq == std::string::npos ? "" : trim(t.substr(eq + 1));
        int v = 0;
        auto [end, err] = std::from_chars(value.data(), value.data() + value.size(), v);
        if (!isKey(key) || value.empty() || err != std::errc() ||
            end != value.data() + value.size()) {
            warn(path->string() + ":" + std::to_string(lineNo) +
                 ": not a setting (key=integer), ignored");
            continue;
        }
        values_[key] = v;
    }
}

bool Settings::flush() {
    auto path = file();
    if (!path) return true;
    if (keepFile_) return false; // warned once, when it could not be read
    std::error_code ec;
    std::filesystem::create_directories(*folder_, ec);
    if (ec) {
        warn("cannot create " + folder_->string() + ": " + ec.message() + "; settings not saved");
        return false;
    }
    std::ostringstream text;
    text << "# pyramid settings\n";
    for (auto& [k, v] : values_)
        text << k << '=' << v << '\n';
    std::string why;
    if (!writeFileAtomically(*path, text.str(), why)) {
        warn(why);
        return false;
    }
    return true;
}

} // namespace engine
