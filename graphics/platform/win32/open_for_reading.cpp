// Files to read on Windows: opened by the C runtime, kept only when the handle is a
// file on a disk (not a device such as CON or NUL, nor a pipe).
#include "platform/files/open_for_reading.h"

#include <sys/stat.h>

namespace gravo::platform {

std::optional<FileToRead> openForReading(const std::string& path) {
    UniqueStream stream(std::fopen(path.c_str(), "rb"));
    if (!stream) return std::nullopt;
    struct _stat64 about {};
    if (_fstat64(_fileno(stream.get()), &about) != 0 || (about.st_mode & _S_IFMT) != _S_IFREG)
        return std::nullopt;
    return FileToRead{std::move(stream), static_cast<std::uint64_t>(about.st_size)};
}

}  // namespace gravo::platform
