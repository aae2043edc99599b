/*
 * Keeps one atomic count for the whole process, raised and read without a mutex.
 */
#include "input_moments.h"

#include <atomic>

namespace gravo::platform {
namespace {
std::atomic<std::uint64_t> moments{0};
}  // namespace

std::uint64_t inputMoments() {
    return moments.load(std::memory_order_acquire);
}

void countInputMoment() {
    moments.fetch_add(1, std::memory_order_acq_rel);
}

}  // namespace gravo::platform
