/*
 * Reads a regular file whole up to a limit, and replaces a file in one step. The reader opens
 * first and judges the open descriptor, not the path, so the checks and the read concern the same
 * file. The writer fills and syncs a temporary file before renaming it over the target. Both retry
 * a read or write that a signal interrupted.
 */
#include "platform/files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {
SmallFile refused(std::string why) {
    return {SmallFile::Status::Refused, "", std::move(why)};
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
    std::string tmp = (folder / ("." + path.filename().string() + "-XXXXXX")).string();
    // Fills in the X's inside `tmp`, which from here on holds the real name.
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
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
    // Synced before the rename, or a crash could leave the new name on incomplete data.
    ok = ok && ::fsync(fd) == 0;
    // `close` stands first so that it runs even after a failure.
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        why = "cannot write " + path.string() + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened is no failure: the new file is already in place.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace engine
