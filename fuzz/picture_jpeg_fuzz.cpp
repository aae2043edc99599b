// Fuzz target: the JPEG reader, and its picture drawn.
#include "picture_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return gravo::fuzz::fuzzPicture(gravo::platform::PictureKind::Jpeg,
                                    [](auto bytes) { return gravo::platform::readJpeg(bytes); }, data, size);
}
