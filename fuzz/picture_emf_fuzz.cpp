// Fuzz target: the EMF reader, and its picture drawn.
#include "picture_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return gravo::fuzz::fuzzPicture(gravo::platform::PictureKind::Emf,
                                    [](auto bytes) { return gravo::platform::readEmf(bytes); }, data, size);
}
