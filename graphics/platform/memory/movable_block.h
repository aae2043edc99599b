// Movable memory: an owning handle of a resizable run of bytes whose address is
// valid only while the block is locked. Locks nest; the block may be resized only
// when no lock is held, so an address handed out by lock() never moves under its
// user. Allocation and resizing report running out of memory instead of throwing.
//
// Not thread-safe: one owner uses a block at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace gravo::platform {

// Whether new bytes (of an allocation, or added by a resize) start at zero.
enum class BlockFill { Zeroed, Uninitialized };

class MovableBlock {
public:
    // nullopt when the memory cannot be had.
    static std::optional<MovableBlock> allocate(std::size_t size, BlockFill fill);

    MovableBlock(MovableBlock&&) noexcept = default;
    MovableBlock& operator=(MovableBlock&&) noexcept = default;

    // The address of the first byte, valid until the matching unlock(); null when
    // the block cannot be locked. Each successful lock needs one unlock.
    std::uint8_t* lock();
    void unlock();  // nothing when not locked
    bool locked() const { return locks_ > 0; }
    int lockCount() const { return locks_; }

    std::size_t size() const { return size_; }

    // Changes the size, keeping the bytes both sizes share. Refused (false, block
    // unchanged) while the block is locked or when the memory cannot be had.
    bool resize(std::size_t size, BlockFill fill);

private:
    MovableBlock(std::unique_ptr<std::uint8_t[]> bytes, std::size_t size)
        : bytes_(std::move(bytes)), size_(size) {}

    std::unique_ptr<std::uint8_t[]> bytes_;
    std::size_t size_ = 0;
    int locks_ = 0;
};

// Test hook: the calling thread's next movable-memory operations of a kind fail
// after the given number of successes (-1: never). Reset with the default value.
struct MovableMemoryFaults {
    int allocationsBeforeFailure = -1;
    int resizesBeforeFailure = -1;
    int locksBeforeFailure = -1;
};
void injectMovableMemoryFaults(MovableMemoryFaults faults);

}  // namespace gravo::platform
