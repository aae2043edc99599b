// Reading a whole file: a regular file only (platform/files/open_for_reading.h),
// sized when opened, read to the end; a file that is shorter than its size by then
// is a failed read.
#include "platform/picture/file_bytes.h"

#include <new>

#include "platform/files/open_for_reading.h"

namespace gravo::platform {

FileBytes readFileBytes(const std::string& path, std::uint64_t limit) {
    FileBytes result;
    const auto file = openForReading(path);
    if (!file) return result;  // missing, a folder, a FIFO, a device
    if (file->size > limit) {
        result.status = FileBytes::Status::TooLarge;
        return result;
    }
    try {
        result.bytes.resize(static_cast<std::size_t>(file->size));
    } catch (const std::bad_alloc&) {
        result.status = FileBytes::Status::TooLarge;
        return result;
    }
    if (std::fread(result.bytes.data(), 1, result.bytes.size(), file->stream.get()) !=
        result.bytes.size()) {
        result.bytes.clear();
        result.status = FileBytes::Status::ReadFailed;
        return result;
    }
    result.status = FileBytes::Status::Ok;
    return result;
}

}  // namespace gravo::platform
