/*
 * Stores settings and documents as localStorage items under two separate prefixes. The EM_JS
 * functions catch JavaScript exceptions and return text in which a first character or an empty
 * string tells the outcome; the LocalStorage methods turn that into a status and a reason. Each
 * returned text is allocated on the C heap and goes through taken(), which frees it.
 */
#include "platform/web/web_settings.h"

#include "platform/text_split.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace engine::web {

namespace {

// The two prefixes must not begin alike to the end: js_write_settings removes each unlisted key
// that starts with the first, and the different last character keeps documents out of its reach.
constexpr const char* kPrefix = "pyramid.";
constexpr const char* kDocumentPrefix = "pyramid/";

// clang-format off
/// "KEY\tVALUE\n" for each stored setting, or "!" and why localStorage cannot be read.
EM_JS(char*, js_read_settings, (const char* prefix), {
    const p = UTF8ToString(prefix);
    try {
        let text = "";
        // With the prefix cut off, an item "pyramid.sound" holding 1 becomes the line "sound",
        // tab, "1".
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
        // Collected first and removed afterwards, because removing an item while walking by index
        // would shift the others and skip some.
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
/// The item's text with "+" before it, "-" when there is none, or "!" and why it failed.
EM_JS(char*, js_get_item, (const char* key), {
    try {
        const v = localStorage.getItem(UTF8ToString(key));
        // The leading "+" tells an item with empty text, returned as "+", from a missing one,
        // returned as "-".
        return allocateUTF8(v === null ? "-" : "+" + v);
    } catch (e) {
        return allocateUTF8("!" + e.message);
    }
});
/// Sets (or with no value removes) an item; "" or why it failed.
EM_JS(char*, js_set_item, (const char* key, const char* value), {
    try {
        // A null pointer arrives as 0 and removes the item; an empty C string has an address, so
        // it is stored as empty text.
        if (value)
            localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        else
            localStorage.removeItem(UTF8ToString(key));
        return allocateUTF8("");
    } catch (e) {
        return allocateUTF8(e.message);
    }
});
// clang-format on

std::string taken(char* text) {
    // The returned string is built from the text before owned goes out of scope and frees it.
    std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    return text;
}

std::string documentKey(const std::string& document) {
    return kDocumentPrefix + document;
}

} // namespace

LocalStorage::Status LocalStorage::read(std::vector<Entry>& entries, std::string& why) {
    std::string text = taken(js_read_settings(kPrefix));
    if (!text.empty() && text[0] == '!') {
        why = text.substr(1);
        return Status::Refused;
    }
    Lines in(text);
    for (std::string line; in.next(line);) {
        // Without a tab, tab is npos: the whole line becomes the key and the value is empty.
        auto tab = line.find('\t');
        std::string key = line.substr(0, tab);
        entries.push_back({"localStorage " + std::string(kPrefix) + key, key,
                           tab == std::string::npos ? "" : line.substr(tab + 1)});
    }
    // Entries are appended, so Missing is reported only if the caller's vector was empty to begin
    // with.
    return entries.empty() ? Status::Missing : Status::Read;
}

bool LocalStorage::write(const std::map<std::string, int>& values, std::string& why) {
    std::string lines;
    for (const auto& [key, value] : values)
        lines += key + "\t" + std::to_string(value) + "\n";
    // Replaces the whole stored set: a setting absent from values is removed, not kept.
    why = taken(js_write_settings(kPrefix, lines.c_str()));
    if (why.empty()) return true;
    why = "cannot write " + name() + ": " + why;
    return false;
}

SmallFile LocalStorage::readDocument(const std::string& document, std::size_t maxBytes) {
    std::string item = taken(js_get_item(documentKey(document).c_str()));
    if (item[0] == '-') return {SmallFile::Status::Missing, "", "no such item"};
    if (item[0] == '!') return {SmallFile::Status::Refused, "", item.substr(1)};
    // The marker is not counted: "+abc" is 4 bytes long but 3 of content, so a limit of 3 accepts
    // it. The count is of UTF-8 bytes.
    if (item.size() - 1 > maxBytes)
        return {SmallFile::Status::Refused, "",
                "larger than " + std::to_string(maxBytes) + " bytes"};
    return {SmallFile::Status::Read, item.substr(1), ""};
}

bool LocalStorage::writeDocument(const std::string& document, const std::string& data,
                                 std::string& why) {
    why = taken(js_set_item(documentKey(document).c_str(), data.c_str()));
    if (why.empty()) return true;
    why = "cannot write " + documentName(document) + ": " + why;
    return false;
}

void LocalStorage::removeDocument(const std::string& document) {
    // The reason for a failure is dropped here, but taken() is still needed to free it.
    taken(js_set_item(documentKey(document).c_str(), nullptr));
}

bool LocalStorage::renameDocument(const std::string& from, const std::string& to,
                                  std::string& why) {
    // The limit is so large that size never refuses the document.
    SmallFile item = readDocument(from, std::string::npos - 1);
    if (item.status != SmallFile::Status::Read) {
        why = item.why;
        return false;
    }
    // The copy is written before the original is removed, so a failed write leaves the document
    // under its old name. An item already at the new name is overwritten.
    if (!writeDocument(to, item.content, why)) return false;
    removeDocument(from);
    return true;
}

std::string LocalStorage::documentName(const std::string& document) const {
    return "localStorage " + documentKey(document);
}

} // namespace engine::web
