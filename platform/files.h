#pragma once
// Reading the small files a player or a script names (a stacked deck, the settings):
// only regular files, opened without waiting (a FIFO would block the open) and read up
// to a size limit (so /dev/zero or a huge file cannot fill the memory).

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

struct SmallFile {
    enum class Status {
        Read,    ///< `content` holds the whole file
        Missing, ///< there is no such file
        Refused, ///< it exists but cannot be read, or is no regular file, or too large
    };
    Status status = Status::Missing;
    std::string content;
    /// Why it was not read ("permission denied", "not a regular file", ...).
    std::string why;
};

SmallFile readSmallFile(const std::filesystem::path& path, std::size_t maxBytes);

} // namespace engine
