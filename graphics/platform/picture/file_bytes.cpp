// Reading a whole file: opened only if it exists and is a regular file, sized once,
// read to the end; a file that changes length meanwhile is a failed read.
#include "platform/picture/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

namespace gravo::platform {

namespace {

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::string& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY)) {}
    ~ReadOnlyFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

}  // namespace

FileBytes readFileBytes(const std::string& path, std::uint64_t limit) {
    FileBytes result;
    ReadOnlyFile file(path);
    if (file.fd() < 0) return result;
    struct stat info {};
    if (::fstat(file.fd(), &info) != 0) {
        result.status = FileBytes::Status::CannotSize;
        return result;
    }
    if (!S_ISREG(info.st_mode)) return result;  // a folder or a device is no picture file
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > limit) {
        result.status = FileBytes::Status::TooLarge;
        return result;
    }
    try {
        result.bytes.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        result.status = FileBytes::Status::TooLarge;
        return result;
    }
    std::size_t done = 0;
    while (done < result.bytes.size()) {
        const ssize_t n = ::read(file.fd(), result.bytes.data() + done, result.bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    if (done != result.bytes.size()) {
        result.bytes.clear();
        result.status = FileBytes::Status::ReadFailed;
        return result;
    }
    result.status = FileBytes::Status::Ok;
    return result;
}

}  // namespace gravo::platform
