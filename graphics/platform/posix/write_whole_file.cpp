// Whole files on POSIX systems: a new file beside the old one (created exclusively,
// so nothing of anyone else's is opened), written, its data flushed to the disk
// (fdatasync) and renamed over the old name. A crash before the rename reaches the
// disk leaves the old file, after it the whole new one.
#include "platform/files/write_whole_file.h"
#include "platform/files/written_file.h"

#include "platform/files/file_names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <system_error>

namespace gravo::platform {

namespace {

FileWriteResult failed(int error) {
    return {false, std::system_category().message(error)};
}

// Every byte of every part, through short writes and interruptions; 0 or errno.
int writeParts(int fd, std::span<const FileBytesPart> parts) {
    for (const FileBytesPart part : parts) {
        std::size_t done = 0;
        while (done < part.size()) {
            const ssize_t n = ::write(fd, part.data() + done, part.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            if (n == 0) return EIO;
            done += static_cast<std::size_t>(n);
        }
    }
    return 0;
}

// A device or a FIFO takes the bytes as they come; it has no old content to keep.
FileWriteResult writeInPlace(const std::string& path, std::span<const FileBytesPart> parts) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return failed(errno);
    const int error = writeParts(fd, parts);
    if (::close(fd) != 0 && error == 0 && errno != EINTR) return failed(errno);
    if (error != 0) return failed(error);
    return {true, {}};
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A new file in the folder, made by this call alone (O_EXCL); -1 with errno set.
int createTemporary(const std::string& folder, const std::string& name, std::string& made) {
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        made = folder + "/." + name + "." + std::to_string(::getpid()) + "." +
               std::to_string(serial.fetch_add(1)) + ".tmp";
        // 0666 under the umask: what a newly created file of that name would get.
        const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

FileWriteResult writeWholeFile(const std::string& name, std::span<const FileBytesPart> parts) {
    if (name.empty()) return failed(ENOENT);
    const std::string path = fileNameToWrite(name);
    std::string target = path;
    struct stat old {};
    const bool replacing = ::stat(path.c_str(), &old) == 0;
    if (replacing) {
        if (S_ISDIR(old.st_mode)) return failed(EISDIR);
        if (!S_ISREG(old.st_mode)) return writeInPlace(path, parts);
        // Renaming needs only the folder's permission; a file the caller may not
        // write is not the caller's to replace.
        if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return failed(errno);
        // Through a symbolic link the file it names is replaced, not the link.
        if (char* resolved = ::realpath(path.c_str(), nullptr)) {
            target = resolved;
            std::free(resolved);
        }
    } else if (errno != ENOENT) {
        return failed(errno);
    }

    const std::string folder = folderOf(target);
    std::string temporary;
    const int fd = createTemporary(folder, nameOf(target), temporary);
    if (fd < 0) return failed(errno);
    if (replacing) {
        // The new file keeps the old one's owner (where allowed) and permissions.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
            // Not ours to give away: the new file stays the caller's.
        }
        ::fchmod(fd, old.st_mode & 07777);
    }
    int error = writeParts(fd, parts);
    if (error == 0 && ::fdatasync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return failed(error);
    }
    fileWritten(target);
    return {true, {}};
}

}  // namespace gravo::platform
