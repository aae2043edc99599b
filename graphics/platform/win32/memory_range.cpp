// Mapped address ranges on Windows: VirtualQuery walks the regions the range
// spans; every one must be committed memory.
#include "platform/memory_range.h"

#include <windows.h>

#include <cstdint>

namespace gravo::platform {

bool isMapped(const void* start, std::size_t bytes) {
    if (bytes == 0) return true;
    const auto begin = reinterpret_cast<std::uintptr_t>(start);
    if (begin + bytes < begin) return false;  // wraps around the address space
    const std::uintptr_t end = begin + bytes;
    for (std::uintptr_t at = begin; at < end;) {
        MEMORY_BASIC_INFORMATION region{};
        if (VirtualQuery(reinterpret_cast<const void*>(at), &region, sizeof region) == 0)
            return false;
        if (region.State != MEM_COMMIT) return false;
        at = reinterpret_cast<std::uintptr_t>(region.BaseAddress) + region.RegionSize;
    }
    return true;
}

}  // namespace gravo::platform
