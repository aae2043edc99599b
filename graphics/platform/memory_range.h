// Whether a range of addresses is memory of this process at all: a caller's array
// whose claimed length runs past what is mapped cannot hold that many items.
#pragma once

#include <cstddef>

namespace gravo::platform {

// True when every page of [start, start + bytes) is mapped in this process. Says
// nothing of what the memory holds; costs a system call.
bool isMapped(const void* start, std::size_t bytes);

}  // namespace gravo::platform
