// Where the companion's sounds go: the system's sound output (ALSA's default
// device on Linux, the wave mapper on Windows), or what a test puts in its place.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "pcm.h"

namespace gravo::compat::sound {

class PcmDevice {
public:
    virtual ~PcmDevice() = default;
    // Readies the device for this format; false, with the reason, when it cannot.
    virtual bool open(const PcmFormat& format, std::string& error) = 0;
    // Hands these samples (whole frames) to the device, waiting while it is full.
    virtual void write(std::span<const std::int16_t> samples) = 0;
    // Waits until everything written has been heard.
    virtual void drain() = 0;
    // Stops at once; what was not heard yet is dropped.
    virtual void drop() = 0;
};

using PcmDeviceFactory = std::function<std::unique_ptr<PcmDevice>()>;

// The system's sound output (a new, unopened device each call).
std::unique_ptr<PcmDevice> makeSystemDevice();

// The seam for tests: the devices sounds are played on from now on (null: the
// system's again).
void setDeviceFactory(PcmDeviceFactory factory);
std::unique_ptr<PcmDevice> makeDevice();

}  // namespace gravo::compat::sound
