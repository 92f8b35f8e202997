/*
 * Keeps painted sprites in one file: a header with a version, an index of keys, sizes, offsets and
 * checksums, then the raw pixels at 4 bytes each. Opening reads just the index; pixels are read
 * from the still open file when a sprite is asked for, and checked against their checksum. Sprites
 * added during the run stay in memory until a save writes them, with the kept ones that still fit,
 * to a new file that replaces the old. A stale flag, set by a miss, a damaged entry or an
 * addition, decides whether a save writes at all.
 */
#include "platform/sdl/sprite_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine::sdl {

namespace {

constexpr char kMagic[8] = {'P', 'Y', 'R', 'S', 'P', 'R', 'T', '1'};
/// Bounds that no sprite of the game reaches: a file past them is corrupt.
constexpr uint32_t kMostSprites = 4096, kLongestText = 1024;
constexpr int kLargestSide = 4096;
/// The file keeps at most this much: the sprites of the first seconds of a few window
/// sizes (the title's and the table's deal take some 38 MB at 1080x1920).
constexpr std::size_t kMostBytes = 64u << 20;

/// A fast checksum of whole 8-byte words (every sprite is a whole number of them or
/// padded by the last word's bytes).
uint64_t checksum(const uint8_t* data, std::size_t size, uint64_t h = 0x9e3779b97f4a7c15u) {
    // The hash so far can be passed in as h, so data may be hashed in pieces with the same result
    // as in one go, provided each piece but the last is a multiple of 8 bytes long.
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, data + i, 8);
        h = (h ^ word) * 0x100000001b3u;
        h ^= h >> 29;
    }
    for (; i < size; ++i)
        h = (h ^ data[i]) * 0x100000001b3u;
    return h;
}

std::size_t bytesOf(int width, int height) {
    // The sides are widened before multiplying. The largest sprite allowed, 4096 by 4096, takes
    // 67108864 bytes, which is exactly kMostBytes.
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

bool readAt(int fd, void* out, std::size_t size, uint64_t& at) {
    auto* bytes = static_cast<uint8_t*>(out);
    // pread may return fewer bytes than asked for, so the loop goes on from where it stopped. The
    // end of the file counts as a failure. The position lives in `at`, which ends just past the
    // bytes read, so calls can be chained.
    while (size > 0) {
        ssize_t n = pread(fd, bytes, size, static_cast<off_t>(at));
        if (n <= 0) return false;
        bytes += n, at += static_cast<uint64_t>(n), size -= static_cast<std::size_t>(n);
    }
    return true;
}

template <typename T> bool readValue(int fd, T& value, uint64_t& at) {
    return readAt(fd, &value, sizeof value, at);
}

bool readText(int fd, std::string& text, uint64_t& at) {
    uint32_t length = 0;
    // The length is checked before the resize, so a damaged file cannot ask for a huge string.
    if (!readValue(fd, length, at) || length > kLongestText) return false;
    text.resize(length);
    return readAt(fd, text.data(), length, at);
}

template <typename T> void put(std::vector<uint8_t>& out, const T& value) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof value);
}

void putText(std::vector<uint8_t>& out, const std::string& text) {
    put(out, static_cast<uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

} // namespace

std::optional<std::filesystem::path> SpriteCache::defaultFile() {
    // A variable that is set but empty counts as missing. With neither of them there is no default
    // place, and the caller gets nullopt.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "pyramid" / "sprites";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".cache" / "pyramid" / "sprites";
    return std::nullopt;
}

SpriteCache::SpriteCache(std::filesystem::path file, std::string version)
    : file_(std::move(file)), version_(std::move(version)) {
    fd_ = open(file_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        stale_ = true;
        return;
    }
    struct stat info {};
    // Anything but a regular file gets size 0, so every index entry fails the bounds check below.
    uint64_t size = fstat(fd_, &info) == 0 && S_ISREG(info.st_mode) ? info.st_size : 0;
    uint64_t at = 0;
    char magic[sizeof kMagic];
    std::string written, key;
    uint32_t count = 0;
    // The order of the reads must match what save writes, and each step runs only if the one
    // before it succeeded. A different version string rejects the whole file.
    bool ok = readAt(fd_, magic, sizeof magic, at) &&
              std::memcmp(magic, kMagic, sizeof magic) == 0 && readText(fd_, version, at) &&
              version == version_ && readValue(fd_, count, at) && count <= kMostSprites;
    for (uint32_t i = 0; ok && i < count; ++i) {
        Entry e;
        // The offset is compared with the size first, because size - e.offset is unsigned and
        // would wrap to a huge number for an offset past the end.
        ok = readText(fd_, key, at) && readValue(fd_, e.width, at) &&
             readValue(fd_, e.height, at) && readValue(fd_, e.offset, at) &&
             readValue(fd_, e.checksum, at) && e.width > 0 && e.height > 0 &&
             e.width <= kLargestSide && e.height <= kLargestSide && e.offset <= size &&
             bytesOf(e.width, e.height) <= size - e.offset;
        if (ok) kept_[key] = e;
    }
    if (!ok) {
        // Another version's file, or a damaged one: none of it is used.
        kept_.clear();
        stale_ = true;
    }
}

SpriteCache::~SpriteCache() {
    if (fd_ >= 0) close(fd_);
}

bool SpriteCache::readPixels(const Entry& entry, std::vector<uint8_t>& out) const {
    out.resize(bytesOf(entry.width, entry.height));
    uint64_t at = entry.offset;
    return fd_ >= 0 && readAt(fd_, out.data(), out.size(), at) &&
           checksum(out.data(), out.size()) == entry.checksum;
}

std::optional<std::pair<int, int>> SpriteCache::sizeOf(const std::string& key) const {
    auto it = kept_.find(key);
    if (it == kept_.end()) return std::nullopt;
    return std::make_pair(it->second.width, it->second.height);
}

bool SpriteCache::read(const std::string& key, int width, int height, uint8_t* pixels, int pitch) {
    auto it = kept_.find(key);
    // A sprite kept under this key in another size counts as a miss, and marks the cache stale so
    // that the next save writes the file anew.
    if (it == kept_.end() || it->second.width != width || it->second.height != height) {
        stale_ = true;
        return false;
    }
    const Entry& e = it->second;
    std::size_t row = static_cast<std::size_t>(width) * 4;
    uint64_t at = e.offset, sum = 0x9e3779b97f4a7c15u;
    bool ok = fd_ >= 0;
    // Without gaps between rows the file is read straight into the caller's pixels, so these may
    // already be overwritten when the checksum fails; after false the caller has to fill them
    // itself.
    if (ok && static_cast<std::size_t>(pitch) == row) {
        ok = readAt(fd_, pixels, row * height, at);
        sum = checksum(pixels, row * height);
    } else {
        // Rows apart in the texture: checked as the same bytes in a row.
        std::vector<uint8_t> all;
        ok = ok && readPixels(e, all);
        for (int y = 0; ok && y < height; ++y)
            std::memcpy(pixels + static_cast<std::size_t>(y) * pitch, all.data() + y * row, row);
        // readPixels has already compared the checksum, and a failure there is carried by ok.
        sum = e.checksum;
    }
    if (!ok || sum != e.checksum) {
        // A damaged entry is forgotten, so later reads miss at once and save does not copy it.
        kept_.erase(it);
        stale_ = true;
        return false;
    }
    return true;
}

bool SpriteCache::readPart(const std::string& key, int width, int height, int x, int y,
                           int partWidth, int partHeight, uint8_t* pixels, int pitch) {
    auto it = kept_.find(key);
    if (it == kept_.end() || it->second.width != width || it->second.height != height) {
        stale_ = true;
        return false;
    }
    // Read a few rows at a time, an even number so that each run of rows is a whole
    // number of the checksum's words.
    constexpr int kRows = 32;
    const Entry& e = it->second;
    std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<uint8_t> rows(row * kRows);
    uint64_t at = e.offset, sum = 0x9e3779b97f4a7c15u;
    bool ok = fd_ >= 0;
    // The whole sprite is read even for a small part, since the checksum covers all of it. At
    // width 3 a run of 32 rows is 384 bytes, or 48 words, so the hash can go on from run to run.
    for (int top = 0; ok && top < height; top += kRows) {
        int n = std::min(kRows, height - top);
        ok = readAt(fd_, rows.data(), row * n, at);
        sum = checksum(rows.data(), row * n, sum);
        // Copies the rows shared by this run and the part: for y 30 and partHeight 10, the first
        // run gives rows 30 and 31, the second 32 to 39.
        for (int r = std::max(top, y); ok && r < std::min(top + n, y + partHeight); ++r)
            std::memcpy(pixels + static_cast<std::size_t>(r - y) * pitch,
                        rows.data() + (r - top) * row + static_cast<std::size_t>(x) * 4,
                        static_cast<std::size_t>(partWidth) * 4);
    }
    if (!ok || sum != e.checksum) {
        kept_.erase(it);
        stale_ = true;
        return false;
    }
    return true;
}

void SpriteCache::add(const std::string& key, int width, int height, const uint8_t* pixels,
                      int pitch) {
    std::size_t row = static_cast<std::size_t>(width) * 4, bytes = bytesOf(width, height);
    // A sprite that breaks a limit or whose key was already added is dropped silently; the first
    // one added under a key stays.
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide ||
        key.size() > kLongestText || addedBytes_ + bytes > kMostBytes || added_.count(key))
        return;
    std::vector<uint8_t> copy(bytes);
    for (int y = 0; y < height; ++y)
        std::memcpy(copy.data() + y * row, pixels + static_cast<std::size_t>(y) * pitch, row);
    // The rows are now packed without gaps, as in the file, so the checksum matches what a later
    // read computes. The offset stays 0 until save lays out the file.
    Entry e{width, height, 0, checksum(copy.data(), copy.size())};
    added_[key] = {e, std::move(copy)};
    addedBytes_ += bytes;
    stale_ = true;
}

bool SpriteCache::save(std::string& error) {
    if (!stale_) return true;
    // What goes in: the sprites added, then those kept, within the file's bound.
    std::vector<std::pair<std::string, std::pair<Entry, std::vector<uint8_t>>>> sprites;
    std::size_t bytes = 0;
    // Added sprites go first, so when space runs out it is the older ones that are left out. Their
    // pixels are moved, not copied.
    for (auto& [key, sprite] : added_) {
        bytes += sprite.second.size();
        sprites.emplace_back(key, std::move(sprite));
    }
    added_.clear();
    addedBytes_ = 0;
    for (const auto& [key, entry] : kept_) {
        std::vector<uint8_t> pixels;
        bool fits = bytes + bytesOf(entry.width, entry.height) <= kMostBytes &&
                    sprites.size() < kMostSprites;
        // A key already taken from the added sprites wins over the kept one, and a kept sprite
        // whose pixels fail their checksum is left behind.
        if (!fits ||
            !std::none_of(sprites.begin(), sprites.end(),
                          [&](const auto& s) { return s.first == key; }) ||
            !readPixels(entry, pixels))
            continue;
        bytes += pixels.size();
        sprites.emplace_back(key, std::make_pair(entry, std::move(pixels)));
    }
    std::vector<uint8_t> head(kMagic, kMagic + sizeof kMagic);
    putText(head, version_);
    put(head, static_cast<uint32_t>(sprites.size()));
    // Offsets count from the start of the file, so the index's full size must be known before the
    // first is written. With a 5-byte version the header takes 21 bytes; two sprites with 10-byte
    // keys add 38 each, so the first pixels start at 97, and after a 10 by 10 sprite the next
    // start at 497.
    std::size_t indexBytes = head.size();
    for (const auto& [key, sprite] : sprites)
        indexBytes += 4 + key.size() + 2 * sizeof(int) + 2 * sizeof(uint64_t);
    uint64_t offset = indexBytes;
    for (auto& [key, sprite] : sprites) {
        sprite.first.offset = offset;
        offset += sprite.second.size();
        putText(head, key);
        put(head, sprite.first.width);
        put(head, sprite.first.height);
        put(head, sprite.first.offset);
        put(head, sprite.first.checksum);
    }

    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::filesystem::path temporary = file_;
    // The new file is written beside the old one and renamed over it only when complete, so a
    // failed write leaves the old file as it was. The descriptor opened at the start still reads
    // the old data, so the kept offsets stay valid.
    temporary += ".new";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    bool ok = out && std::fwrite(head.data(), 1, head.size(), out) == head.size();
    for (const auto& [key, sprite] : sprites)
        ok = ok && std::fwrite(sprite.second.data(), 1, sprite.second.size(), out) ==
                       sprite.second.size();
    // The file is closed even after a failed write, and a failing close counts too, since buffered
    // bytes may be written only then.
    ok = out && std::fclose(out) == 0 && ok;
    if (ok) std::filesystem::rename(temporary, file_, ec);
    if (!ok || ec) {
        std::filesystem::remove(temporary, ec);
        error = "cannot write the sprite cache " + file_.string();
        return false;
    }
    stale_ = false;
    return true;
}

} // namespace engine::sdl
