// The one place picture files are read: the whole file into memory, refused when it
// is larger than a limit, with the reason when it cannot be had.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gravo::platform {

inline constexpr std::uint64_t kMaxPictureFileBytes = std::uint64_t{256} << 20;

struct FileBytes {
    enum class Status {
        Ok,
        CannotOpen,  // missing, not a regular file, no permission
        TooLarge,  // over the limit, or the memory for it could not be had
        ReadFailed,
    };
    Status status = Status::CannotOpen;
    std::vector<std::uint8_t> bytes;
};

FileBytes readFileBytes(const std::string& path, std::uint64_t limit = kMaxPictureFileBytes);

}  // namespace gravo::platform
