// Opening a file the library reads: regular files only. A folder, a FIFO or a device
// is refused before anything waits on it (opening a FIFO alone would wait for a writer).
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace gravo::platform {

struct StreamCloser {
    void operator()(std::FILE* stream) const noexcept { std::fclose(stream); }
};
using UniqueStream = std::unique_ptr<std::FILE, StreamCloser>;

struct FileToRead {
    UniqueStream stream;     // binary, at the start
    std::uint64_t size = 0;  // when it was opened
};

// nullopt: missing, not a regular file, or not readable by the caller.
std::optional<FileToRead> openForReading(const std::string& path);

}  // namespace gravo::platform
