// draw_mutex's lock: recursive, timed, and fair to a thread that waits while
// another takes and releases it in a tight loop (a painter beside a drawing loop).
#include "platform/recursive_timed_mutex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace gravo::platform {
namespace {

using namespace std::chrono_literals;

TEST(RecursiveTimedMutex, HolderTakesItAgainAndOthersWaitForTheLastUnlock) {
    RecursiveTimedMutex m;
    m.lock();
    ASSERT_TRUE(m.try_lock());
    ASSERT_TRUE(m.try_lock_for(1ms));
    std::thread other([&] {
        EXPECT_FALSE(m.try_lock());
        EXPECT_FALSE(m.try_lock_for(20ms));
    });
    other.join();
    m.unlock();
    m.unlock();
    std::thread still([&] { EXPECT_FALSE(m.try_lock()); });
    still.join();
    m.unlock();
    std::thread free([&] {
        ASSERT_TRUE(m.try_lock());
        m.unlock();
    });
    free.join();
}

// A waiter that gave up leaves the queue: the next unlock does not hand the mutex
// to nobody.
TEST(RecursiveTimedMutex, AWaiterThatTimedOutIsNotServed) {
    RecursiveTimedMutex m;
    m.lock();
    std::thread quitter([&] { EXPECT_FALSE(m.try_lock_for(10ms)); });
    quitter.join();
    m.unlock();
    std::thread next([&] {
        ASSERT_TRUE(m.try_lock_for(1s));
        m.unlock();
    });
    next.join();
}

// Once a thread waits, the looping holder releases at most once more before the
// waiter has it: the loop queues behind the waiter instead of taking it back.
TEST(RecursiveTimedMutex, AWaitingThreadIsServedAtTheNextRelease) {
    RecursiveTimedMutex m;
    std::atomic<bool> stop{false};
    std::atomic<long> rounds{0};
    std::atomic<bool> holding{false};
    std::thread loop([&] {
        while (!stop.load()) {
            m.lock();
            holding.store(true);
            rounds.fetch_add(1);
            holding.store(false);
            m.unlock();
        }
    });
    std::vector<long> waited;
    for (int i = 0; i < 200; ++i) {
        // Ask while the loop holds it, so that this thread certainly queues.
        while (!holding.load()) std::this_thread::yield();
        const long before = rounds.load();
        ASSERT_TRUE(m.try_lock_for(5s));
        waited.push_back(rounds.load() - before);
        m.unlock();
    }
    stop.store(true);
    loop.join();
    // A thread may be preempted between reading the count and queueing, so look at
    // the typical wait, not the worst. The loop takes and gives back a free mutex
    // with one atomic operation each, so it runs a few rounds while the waiter
    // queues; once queued, the next release is the waiter's. A waiter passed over
    // would wait as many rounds as the loop cares to run.
    std::nth_element(waited.begin(), waited.begin() + 100, waited.end());
    EXPECT_LE(waited[100], 16) << "rounds of the loop before a waiting thread got the mutex";
}

}  // namespace
}  // namespace gravo::platform
