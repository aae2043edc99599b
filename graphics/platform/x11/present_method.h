// How a window's pictures reach the X server. Free of X headers, so that tests can
// name it next to gtest (whose names Xlib's macros would clobber).
#pragma once

namespace gravo::platform::x11 {

enum class PresentMethod {
    SharedMemory,  // MIT-SHM: the server reads the picture from memory we share
    PutImage,      // plain image transfer through the connection
};

}  // namespace gravo::platform::x11
