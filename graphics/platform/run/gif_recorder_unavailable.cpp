// Builds without giflib write no animation, and say so once.
#include "gif_recorder.h"

#include "platform/library_output.h"

namespace gravo::platform::run {

struct GifRecorder::File {};

GifRecorder::GifRecorder(std::string path) : path_(std::move(path)) {}
GifRecorder::~GifRecorder() = default;

void GifRecorder::add(const gdi::Bitmap&, std::uint64_t) {
    if (path_.empty()) return;
    writeLibraryLine("GRAVO: this build writes no GIF files: " + path_ + " is not written");
    path_.clear();
}

void GifRecorder::close() {}

}  // namespace gravo::platform::run
