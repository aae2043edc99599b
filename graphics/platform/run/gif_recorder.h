// The pictures of a run as one animated GIF, each frame shown until the program
// time of the next (the last for a second). Frames are written as they come, so
// a long run needs memory for one frame only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gdi/bitmap.h"

namespace gravo::platform::run {

class GifRecorder {
public:
    explicit GifRecorder(std::string path);
    ~GifRecorder();
    GifRecorder(const GifRecorder&) = delete;
    GifRecorder& operator=(const GifRecorder&) = delete;

    // A frame taken at this program time. Frames of another size than the first
    // are left out.
    void add(const gdi::Bitmap& frame, std::uint64_t programMs);
    // Writes the last frame and ends the file (also done by the destructor).
    void close();

private:
    struct File;
    std::string path_;
    std::unique_ptr<File> file_;
};

}  // namespace gravo::platform::run
