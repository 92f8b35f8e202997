#include "platform/web/web_settings.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <sstream>

namespace engine::web {

namespace {

constexpr const char* kPrefix = "pyramid.";

// clang-format off
/// "KEY\tVALUE\n" for each stored setting, or "!" and why localStorage cannot be read.
EM_JS(char*, js_read_settings, (const char* prefix), {
    const p = UTF8ToString(prefix);
    try {
        let text = "";
        for (let i = 0; i < localStorage.length; i++) {
            const k = localStorage.key(i);
            if (k.startsWith(p)) text += k.slice(p.length) + '\t' + localStorage.getItem(k) + '\n';
        }
        return allocateUTF8(text);
    } catch (e) {
        return allocateUTF8('!' + e.message);
    }
});
/// Stores "KEY\tVALUE\n" lines in place of every stored setting; "" or why it could not.
EM_JS(char*, js_write_settings, (const char* prefix, const char* lines), {
    const p = UTF8ToString(prefix);
    try {
        const keep = new Map(UTF8ToString(lines).split('\n').filter(l => l)
                             .map(l => l.split('\t')));
        const stale = [];
        for (let i = 0; i < localStorage.length; i++) {
            const k = localStorage.key(i);
            if (k.startsWith(p) && !keep.has(k.slice(p.length))) stale.push(k);
        }
        stale.forEach(k => localStorage.removeItem(k));
        keep.forEach((v, k) => localStorage.setItem(p + k, v));
        return allocateUTF8("");
    } catch (e) {
        return allocateUTF8(e.message);
    }
});
// clang-format on

std::string taken(char* text) {
    std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    return text;
}

} // namespace

LocalStorage::Status LocalStorage::read(std::vector<Entry>& entries, std::string& why) {
    std::string text = taken(js_read_settings(kPrefix));
    if (!text.empty() && text[0] == '!') {
        why = text.substr(1);
        return Status::Refused;
    }
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        auto tab = line.find('\t');
        std::string key = line.substr(0, tab);
        entries.push_back({"localStorage " + std::string(kPrefix) + key, key,
                           tab == std::string::npos ? "" : line.substr(tab + 1)});
    }
    return entries.empty() ? Status::Missing : Status::Read;
}

bool LocalStorage::write(const std::map<std::string, int>& values, std::string& why) {
    std::string lines;
    for (const auto& [key, value] : values)
        lines += key + "\t" + std::to_string(value) + "\n";
    why = taken(js_write_settings(kPrefix, lines.c_str()));
    if (why.empty()) return true;
    why = "cannot write " + name() + ": " + why;
    return false;
}

} // namespace engine::web
