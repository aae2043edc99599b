// Reading a whole file: a regular file only, sized once, read to the end; a file
// that is shorter than its size by then is a failed read.
#include "platform/picture/file_bytes.h"

#include <filesystem>
#include <fstream>
#include <new>

namespace gravo::platform {

FileBytes readFileBytes(const std::string& path, std::uint64_t limit) {
    namespace fs = std::filesystem;
    FileBytes result;
    std::error_code error;
    const fs::path file(path);
    if (!fs::is_regular_file(file, error)) return result;  // missing, a folder, a device
    std::ifstream in(file, std::ios::binary);
    if (!in) return result;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error) {
        result.status = FileBytes::Status::CannotSize;
        return result;
    }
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
    in.read(reinterpret_cast<char*>(result.bytes.data()), static_cast<std::streamsize>(size));
    if (static_cast<std::uintmax_t>(in.gcount()) != size) {
        result.bytes.clear();
        result.status = FileBytes::Status::ReadFailed;
        return result;
    }
    result.status = FileBytes::Status::Ok;
    return result;
}

}  // namespace gravo::platform
