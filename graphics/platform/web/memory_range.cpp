// Mapped address ranges in WebAssembly: the program's one linear memory, from 0 to its
// current size.
#include <cstdint>

#include "platform/memory_range.h"

namespace gravo::platform {

bool isMapped(const void* start, std::size_t bytes) {
    constexpr std::uintptr_t kPage = 65536;
    const auto begin = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t size = __builtin_wasm_memory_size(0) * kPage;
    return begin <= size && bytes <= size - begin;
}

}  // namespace gravo::platform
