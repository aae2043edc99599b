// Files to read on POSIX systems: opened without waiting (O_NONBLOCK), kept only
// when the descriptor is a regular file, then switched back to blocking reads.
#include "platform/files/open_for_reading.h"

#include "platform/files/file_names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gravo::platform {

std::optional<FileToRead> openForReading(const std::string& name) {
    const std::string path = existingFileName(name);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat about {};
    const int flags = ::fcntl(fd, F_GETFL);
    std::FILE* stream = nullptr;
    if (::fstat(fd, &about) == 0 && S_ISREG(about.st_mode) && flags >= 0 &&
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0) {
        stream = ::fdopen(fd, "rb");
    }
    if (!stream) {
        ::close(fd);
        return std::nullopt;
    }
    return FileToRead{UniqueStream(stream), static_cast<std::uint64_t>(about.st_size)};
}

}  // namespace gravo::platform
