// Movable blocks: zero-filled or not, lock and unlock, resizing only while
// unlocked, and the injected failures of each operation.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/memory/movable_block.h"

// Under the sanitizers an impossible allocation must fail as it does without them
// (a null result), not end the test.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
// Each sanitizer runtime looks up its own hook by name, so the setting is given once for each,
// with C linkage to keep the names plain.
extern "C" const char* __tsan_default_options() { return "allocator_may_return_null=1"; }

namespace gravo::platform {
namespace {

class MovableBlockTest : public ::testing::Test {
protected:
    // The injected faults outlive the test that set them. Resetting them here, even after a failed
    // assertion, keeps later tests from failing in their allocations.
    void TearDown() override { injectMovableMemoryFaults({}); }
};

TEST_F(MovableBlockTest, ZeroFilledBlockLocksToZeroBytesAndUnlocksInPairs) {
    auto block = MovableBlock::allocate(64, BlockFill::Zeroed);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->size(), 64u);
    std::uint8_t* first = block->lock();
    ASSERT_NE(first, nullptr);
    for (std::size_t i = 0; i < 64; ++i) ASSERT_EQ(first[i], 0) << i;
    EXPECT_EQ(block->lock(), first);  // locks nest and give the same address
    EXPECT_EQ(block->lockCount(), 2);
    block->unlock();
    // Two locks were taken, so the block stays locked until the second unlock.
    EXPECT_TRUE(block->locked());
    block->unlock();
    EXPECT_FALSE(block->locked());
    block->unlock();  // one unlock too many changes nothing
    EXPECT_EQ(block->lockCount(), 0);
}

TEST_F(MovableBlockTest, ResizeIsRefusedWhileLockedAndKeepsBytesWhenUnlocked) {
    auto block = MovableBlock::allocate(4, BlockFill::Uninitialized);
    ASSERT_TRUE(block);
    std::memcpy(block->lock(), "abcd", 4);
    // The pointer from the lock above is still in use, and a resize may move the bytes, so it must
    // be refused without changing the size.
    EXPECT_FALSE(block->resize(100, BlockFill::Zeroed));
    EXPECT_EQ(block->size(), 4u);
    block->unlock();
    ASSERT_TRUE(block->resize(100, BlockFill::Zeroed));
    EXPECT_EQ(block->size(), 100u);
    const std::uint8_t* bytes = block->lock();
    EXPECT_EQ(std::memcmp(bytes, "abcd", 4), 0);
    // Only the 96 added bytes are filled with zeros; the first four keep their content.
    for (std::size_t i = 4; i < 100; ++i) ASSERT_EQ(bytes[i], 0) << i;
    block->unlock();
    ASSERT_TRUE(block->resize(2, BlockFill::Zeroed));
    EXPECT_EQ(std::memcmp(block->lock(), "ab", 2), 0);
    block->unlock();
}

TEST_F(MovableBlockTest, EmptyBlockStillHasAnAddress) {
    auto block = MovableBlock::allocate(0, BlockFill::Zeroed);
    ASSERT_TRUE(block);
    // A null result from lock() means failure, so a block of size 0 needs a real address to be
    // told apart from that.
    EXPECT_NE(block->lock(), nullptr);
    block->unlock();
}

TEST_F(MovableBlockTest, MemoryThatCannotBeHadIsAFailureNotAnException) {
    EXPECT_FALSE(MovableBlock::allocate(SIZE_MAX / 2, BlockFill::Uninitialized));
    auto block = MovableBlock::allocate(8, BlockFill::Zeroed);
    ASSERT_TRUE(block);
    EXPECT_FALSE(block->resize(SIZE_MAX / 2, BlockFill::Uninitialized));
    // A failed resize leaves the old block in place with its old size.
    EXPECT_EQ(block->size(), 8u);
}

TEST_F(MovableBlockTest, InjectedFaultsFailTheOperationAfterTheGivenSuccesses) {
    // The number counts successes: with 1, the first allocation works and the second fails.
    injectMovableMemoryFaults({.allocationsBeforeFailure = 1});
    EXPECT_TRUE(MovableBlock::allocate(8, BlockFill::Zeroed));
    EXPECT_FALSE(MovableBlock::allocate(8, BlockFill::Zeroed));

    // Each call replaces the earlier settings as a whole, so the allocation below works again and
    // only the resize fails.
    injectMovableMemoryFaults({.resizesBeforeFailure = 0});
    auto block = MovableBlock::allocate(8, BlockFill::Zeroed);
    ASSERT_TRUE(block);
    EXPECT_FALSE(block->resize(16, BlockFill::Zeroed));
    EXPECT_EQ(block->size(), 8u);

    injectMovableMemoryFaults({.locksBeforeFailure = 0});
    EXPECT_EQ(block->lock(), nullptr);
    // A lock that failed must not be counted, or the block would stay locked with no pointer to
    // show for it.
    EXPECT_FALSE(block->locked());
}

}  // namespace
}  // namespace gravo::platform
