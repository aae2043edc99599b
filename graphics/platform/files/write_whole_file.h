// Writing a whole file so that a failure never costs the file it would replace: the
// bytes go to a new file in the same folder, which takes the name only once it is
// complete and flushed; until then, and after any failure, the old file stays as it
// was and the new one is gone. Nothing is removed that the call did not create.
//
// A name that is taken by a folder, or by a file the caller may not write, is
// refused untouched. A device or a FIFO (/dev/stdout, /dev/full) cannot be replaced:
// it is written in place.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace gravo::platform {

struct FileWriteResult {
    bool written = false;
    std::string failure;  // why not, in the system's words, when not written

    explicit operator bool() const { return written; }
};

using FileBytesPart = std::span<const std::uint8_t>;

// The file's bytes are the parts one after the other.
FileWriteResult writeWholeFile(const std::string& path, std::span<const FileBytesPart> parts);

}  // namespace gravo::platform
