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

/// Replaces `path` by a file holding `data`, so that a reader, or the next start after a
/// crash, finds the old file or the new one whole: a temporary file of this write's own
/// in the same folder, synced, renamed over the old one, and the folder synced. Returns
/// false with `why` set when it could not be written (the old file is then untouched).
bool writeFileAtomically(const std::filesystem::path& path, const std::string& data,
                         std::string& why);

} // namespace engine
