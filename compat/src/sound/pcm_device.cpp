// The device seam: the system's output unless a test has put its own in its place.
#include "pcm_device.h"

#include <mutex>

namespace gravo::compat::sound {

namespace {
std::mutex factoryMutex;
PcmDeviceFactory factory;
}  // namespace

void setDeviceFactory(PcmDeviceFactory f) {
    std::lock_guard lock(factoryMutex);
    factory = std::move(f);
}

std::unique_ptr<PcmDevice> makeDevice() {
    std::lock_guard lock(factoryMutex);
    return factory ? factory() : makeSystemDevice();
}

}  // namespace gravo::compat::sound
