#pragma once
// Painted sprites kept in a file between runs, so that the window shows its first frame
// without painting it again. The file is only ever a shortcut: it is read only when it
// was written for the same version of the art, each sprite's pixels are checked against
// their checksum before use, and anything missing, stale or corrupt is painted afresh
// and the file written anew.
//
// Usage:
//   SpriteCache cache(SpriteCache::defaultFile(), "1.0/art-hash");
//   if (!cache.read(key, w, h, pixels, pitch)) { paint(pixels); cache.add(key, w, h, pixels,
//   pitch); } cache.save(error);                     // as the window closes

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine::sdl {

class SpriteCache {
  public:
    /// `$XDG_CACHE_HOME/pyramid/sprites`, else `~/.cache/pyramid/sprites`.
    static std::optional<std::filesystem::path> defaultFile();

    /// Reads the file's index when the file was written for `version`.
    SpriteCache(std::filesystem::path file, std::string version);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    /// The size of the sprite kept under `key`, if any.
    std::optional<std::pair<int, int>> sizeOf(const std::string& key) const;
    /// Fills `pixels` (rows of `pitch` bytes, 4 bytes a pixel) with the sprite kept under
    /// `key`; false, and the file to be written anew, when it is not there, has another
    /// size or its pixels fail their checksum.
    bool read(const std::string& key, int width, int height, uint8_t* pixels, int pitch);
    /// Fills `pixels` with the part `x, y, partWidth, partHeight` of the sprite kept under
    /// `key`, as `read` does with all of it (the whole sprite is checked).
    bool readPart(const std::string& key, int width, int height, int x, int y, int partWidth,
                  int partHeight, uint8_t* pixels, int pitch);
    /// Keeps the pixels of a sprite painted this run for the next `save`.
    void add(const std::string& key, int width, int height, const uint8_t* pixels, int pitch);
    /// Writes the file afresh (a temporary file renamed over it) when a sprite was added
    /// or found wanting: the sprites added, then those kept that are still intact. True
    /// when there was nothing to write or it was written; else false with a message.
    bool save(std::string& error);

  private:
    struct Entry {
        int width = 0, height = 0;
        uint64_t offset = 0; ///< of the pixels in the file
        uint64_t checksum = 0;
    };
    bool readPixels(const Entry& entry, std::vector<uint8_t>& out) const;

    int fd_ = -1; ///< the file read, while open
    std::filesystem::path file_;
    std::string version_;
    std::map<std::string, Entry> kept_; ///< in the file
    std::map<std::string, std::pair<Entry, std::vector<uint8_t>>> added_;
    std::size_t addedBytes_ = 0;
    bool stale_ = false;
};

} // namespace engine::sdl
