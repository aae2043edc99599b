// Fuzz target: the WMF reader, and its picture drawn.
#include "picture_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return gravo::fuzz::fuzzPicture(gravo::platform::PictureKind::Wmf,
                                    [](auto bytes) { return gravo::platform::readWmf(bytes); }, data, size);
}
