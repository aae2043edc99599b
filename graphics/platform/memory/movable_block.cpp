// Movable blocks on the C++ heap. A resize moves the bytes to a new allocation,
// which is why it is refused while an address is handed out.
#include "movable_block.h"

#include <cstring>
#include <new>

namespace gravo::platform {

namespace {

thread_local MovableMemoryFaults faults;

// Counts one operation against its budget: false when it is to fail.
bool allowed(int& budget) {
    if (budget < 0) return true;
    if (budget == 0) return false;
    --budget;
    return true;
}

// At least one byte, so that an empty block still has an address to hand out.
std::unique_ptr<std::uint8_t[]> newBytes(std::size_t size, BlockFill fill) {
    const std::size_t bytes = size == 0 ? 1 : size;
    std::unique_ptr<std::uint8_t[]> p(fill == BlockFill::Zeroed
                                          ? new (std::nothrow) std::uint8_t[bytes]()
                                          : new (std::nothrow) std::uint8_t[bytes]);
    return p;
}

}  // namespace

void injectMovableMemoryFaults(MovableMemoryFaults f) { faults = f; }

std::optional<MovableBlock> MovableBlock::allocate(std::size_t size, BlockFill fill) {
    if (!allowed(faults.allocationsBeforeFailure)) return std::nullopt;
    auto bytes = newBytes(size, fill);
    if (!bytes) return std::nullopt;
    return MovableBlock(std::move(bytes), size);
}

std::uint8_t* MovableBlock::lock() {
    if (!allowed(faults.locksBeforeFailure)) return nullptr;
    ++locks_;
    return bytes_.get();
}

void MovableBlock::unlock() {
    if (locks_ > 0) --locks_;
}

bool MovableBlock::resize(std::size_t size, BlockFill fill) {
    if (locked() || !allowed(faults.resizesBeforeFailure)) return false;
    if (size == size_) return true;
    auto bytes = newBytes(size, BlockFill::Uninitialized);
    if (!bytes) return false;
    const std::size_t kept = size < size_ ? size : size_;
    std::memcpy(bytes.get(), bytes_.get(), kept);
    if (size > kept && fill == BlockFill::Zeroed) std::memset(bytes.get() + kept, 0, size - kept);
    bytes_ = std::move(bytes);
    size_ = size;
    return true;
}

}  // namespace gravo::platform
