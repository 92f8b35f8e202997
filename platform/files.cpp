#include "platform/files.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace engine {

namespace {
SmallFile refused(std::string why) {
    return {SmallFile::Status::Refused, "", std::move(why)};
}

/// The ending mkostemp gives a temporary file's name.
constexpr std::size_t kUniqueChars = 6;

/// Whether `name` is that of a temporary file of writeFileAtomically: ".NAME-XXXXXX".
bool isWriteInProgress(const std::string& name) {
    if (name.size() < kUniqueChars + 3 || name[0] != '.') return false;
    std::size_t dash = name.size() - kUniqueChars - 1;
    if (name[dash] != '-') return false;
    for (std::size_t i = dash + 1; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

/// A new temporary file for a write of `path`, locked (a cleaner at another start
/// removes only files it can lock), or -1 with errno set.
int newTemporaryFile(const std::filesystem::path& path, std::string& name) {
    for (;;) {
        name = (path.parent_path() / ("." + path.filename().string() + "-XXXXXX")).string();
        int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) return -1;
        // Where there are no locks (some network file systems) it is written unlocked.
        if (::flock(fd, LOCK_EX) != 0) return fd;
        // A cleaner that locked it between its making and this lock has removed it.
        struct stat info {};
        if (::fstat(fd, &info) != 0 || info.st_nlink > 0) return fd;
        ::close(fd);
    }
}

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder, not a file";
    if (S_ISFIFO(mode)) return "a pipe, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a regular file";
    return "not a regular file";
}
} // namespace

SmallFile readSmallFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // `O_NOCTTY` keeps a terminal named as the file from becoming the controlling one, and
    // `O_CLOEXEC` keeps the descriptor out of programs started meanwhile.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Not there: no such file, or a part of the path is no folder.
        if (errno == ENOENT || errno == ENOTDIR)
            return {SmallFile::Status::Missing, "", std::strerror(errno)};
        return refused(std::strerror(errno));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return refused(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return refused(kindOf(info.st_mode));
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<std::size_t>(info.st_size) > maxBytes) return refused(tooLarge);

    // One byte of room over the limit reveals growth after `fstat`: with a limit of 100, reading
    // 101 bytes is refused and exactly 100 accepted.
    std::string content(maxBytes + 1, '\0');
    std::size_t done = 0;
    while (done < content.size()) {
        ssize_t n = ::read(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return refused(std::strerror(errno));
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (done > maxBytes) return refused(tooLarge); // it grew while being read
    content.resize(done);
    return {SmallFile::Status::Read, std::move(content), ""};
}

bool writeFileAtomically(const std::filesystem::path& path, const std::string& data,
                         std::string& why) {
    std::filesystem::path folder = path.parent_path();
    // Another process writing the same folder at the same time never writes into this
    // temporary file, and each rename puts a whole file in place.
    std::string tmp;
    int fd = newTemporaryFile(path, tmp);
    if (fd < 0) {
        why = "cannot write in " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    bool ok = true;
    for (std::size_t done = 0; ok && done < data.size();) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ok && ::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        why = "cannot write " + path.string() + ": " + std::strerror(errno);
        ::unlink(tmp.c_str()); // while still locked: no cleaner takes it for a leftover
    }
    ::close(fd);
    if (!ok) return false;
    // Make the rename itself durable.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void removeLeftoverWrites(const std::filesystem::path& folder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        if (!isWriteInProgress(name) || !entry.is_regular_file(ec)) continue;
        int fd = ::open(entry.path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        // A live writer holds its file locked until it is renamed or removed.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(entry.path().c_str());
        ::close(fd);
    }
}

FileLock::FileLock(const std::filesystem::path& path, bool wait) {
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) return;
    int result;
    while ((result = ::flock(fd_, LOCK_EX | (wait ? 0 : LOCK_NB))) != 0 && errno == EINTR) {
    }
    if (result == 0) return;
    heldElsewhere_ = errno == EWOULDBLOCK;
    ::close(fd_);
    fd_ = -1;
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);
}

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), heldElsewhere_(other.heldElsewhere_) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        heldElsewhere_ = other.heldElsewhere_;
    }
    return *this;
}

} // namespace engine
