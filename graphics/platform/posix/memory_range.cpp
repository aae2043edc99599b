// Mapped address ranges, asked of the kernel: mincore fails with ENOMEM for a
// range that holds an unmapped page, without touching the memory.
#include "platform/memory_range.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace gravo::platform {

bool isMapped(const void* start, std::size_t bytes) {
    if (bytes == 0) return true;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(start);
    if (begin + bytes < begin) return false;  // wraps around the address space
    const std::uintptr_t end = begin + bytes;
    // mincore also reports residency, one byte per page: asked in pieces, so that
    // a huge range needs no huge answer.
    constexpr std::uintptr_t kPagesAtOnce = 4096;
    std::vector<unsigned char> resident(kPagesAtOnce);
    for (std::uintptr_t at = begin / page * page; at < end; at += kPagesAtOnce * page) {
        const std::uintptr_t length = std::min(end - at, kPagesAtOnce * page);
        if (mincore(reinterpret_cast<void*>(at), length, resident.data()) != 0) return false;
    }
    return true;
}

}  // namespace gravo::platform
