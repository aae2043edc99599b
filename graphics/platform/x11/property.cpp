// Window properties of 32-bit items.
#include "platform/x11/property.h"

namespace gravo::platform::x11 {

// Fetches the property in one request and copies its items into a vector the caller owns. A
// missing property, another type or format, or a failed request gives an empty vector. Xlib's
// buffer is freed whenever one was returned, even if its contents were rejected.
std::vector<unsigned long> readProperty(Display* display, ::Window window, Atom property, Atom type,
                                        long maxItems) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(display, window, property, 0, maxItems, False, type, &actualType,
                           &format, &count, &after, &data) == Success &&
        data && format == 32 && actualType == type) {
        // Xlib hands 32-bit items over as longs.
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        items.assign(values, values + count);
    }
    if (data) XFree(data);
    return items;
}

}  // namespace gravo::platform::x11
