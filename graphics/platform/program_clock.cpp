// Program time on the wall clock, or on a virtual clock that jumps.
#include "program_clock.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "run/session.h"

namespace gravo::platform {

namespace {

using Steady = std::chrono::steady_clock;

struct Clock {
    bool isVirtual = false;
    Steady::time_point start = Steady::now();
    std::atomic<std::uint64_t> virtualNow{0};
};

// Never destroyed: threads still running at exit may read it.
Clock& clock() {
    static Clock& c = *new Clock;
    return c;
}

std::atomic<bool> started{false};

Clock& startedClock() {
    // The run's settings decide the clock's kind before it first runs.
    if (!started.load(std::memory_order_acquire)) run::start();
    return clock();
}

}  // namespace

void startProgramClock(bool virtualClock) {
    Clock& c = clock();
    c.isVirtual = virtualClock;
    c.start = Steady::now();
    started.store(true, std::memory_order_release);
}

bool programClockIsVirtual() {
    return startedClock().isVirtual;
}

std::uint64_t programTime() {
    Clock& c = startedClock();
    if (c.isVirtual) return c.virtualNow.load();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - c.start).count());
}

void sleepProgramUntil(std::uint64_t time) {
    Clock& c = startedClock();
    if (c.isVirtual) {
        std::uint64_t now = c.virtualNow.load();
        while (now < time && !c.virtualNow.compare_exchange_weak(now, time)) {
        }
        return;
    }
    std::this_thread::sleep_until(c.start + std::chrono::milliseconds(time));
}

void sleepProgram(std::uint32_t ms) {
    Clock& c = startedClock();
    if (ms == 0) {
        std::this_thread::yield();
    } else if (c.isVirtual) {
        c.virtualNow.fetch_add(ms);
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    run::timePassed();
}

}  // namespace gravo::platform
