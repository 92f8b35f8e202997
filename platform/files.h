#pragma once
// Reading the small files a player or a script names (a stacked deck, the settings):
// only regular files, opened without waiting (a FIFO would block the open) and read up
// to a size limit (so /dev/zero or a huge file cannot fill the memory). Writing them
// whole, and locks that keep two processes sharing a folder out of each other's way.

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
/// in the same folder (".NAME-XXXXXX", locked while it is written), synced, renamed over
/// the old one, and the folder synced. Returns false with `why` set when it could not be
/// written (past a file size limit too): the old file is then untouched and the
/// temporary file gone.
bool writeFileAtomically(const std::filesystem::path& path, const std::string& data,
                         std::string& why);

/// Removes the temporary files of writes in `folder` that a killed run left behind:
/// those no live process holds locked.
void removeLeftoverWrites(const std::filesystem::path& folder);

/// A lock that other processes honour (flock) on a lock file, held until it ends.
class FileLock {
  public:
    /// No lock.
    FileLock() = default;
    /// Locks `path`, making the file when it is missing; waits while another process
    /// holds it when `wait`, else gives up at once.
    FileLock(const std::filesystem::path& path, bool wait);
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;

    bool held() const { return fd_ >= 0; }
    /// Not held because another process holds it (rather than for want of the file).
    bool heldElsewhere() const { return heldElsewhere_; }

  private:
    int fd_ = -1;
    bool heldElsewhere_ = false;
};

} // namespace engine
