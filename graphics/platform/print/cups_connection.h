// A connection to the CUPS server that gives up: connecting, and every wait for an
// answer, lasts at most kAnswerWait. A server that accepts the connection and never
// answers (hung, or stopped) then costs a few seconds, not the minute libcups' own
// connection waits. Once a wait has run out, every later wait on the connection ends
// at once, so a libcups call that makes several requests gives up as soon as one has.
//
// One per call into the printing system, on the thread that makes the call.
#pragma once

#include <cups/cups.h>

#include <chrono>
#include <string>

namespace gravo::platform::print {

inline constexpr std::chrono::seconds kAnswerWait{5};

class CupsConnection {
public:
    CupsConnection();  // the server libcups finds (CUPS_SERVER, client.conf, the local one)
    ~CupsConnection();
    CupsConnection(const CupsConnection&) = delete;
    CupsConnection& operator=(const CupsConnection&) = delete;

    explicit operator bool() const { return http_ != nullptr; }
    http_t* get() const { return http_; }
    // Whether the connection failed: never made, a wait ran out, or the server ended
    // it. An answer the server gave, refusal or not, leaves it whole.
    bool broken() const;
    // How it failed, in words for the user: that the server could not be reached,
    // did not answer in time, or ended the connection without an answer.
    std::string failure() const;

private:
    static int onTimeout(http_t* http, void* self);

    std::string server_;  // as the user would name it: host:port, or the socket's path
    http_t* http_ = nullptr;
    std::string connectError_;
    bool gaveUp_ = false;
};

}  // namespace gravo::platform::print
