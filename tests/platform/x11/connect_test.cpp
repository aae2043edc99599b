// Connecting to a display that accepts the connection and never answers: the
// attempt gives up after a few seconds, as for a display that cannot be reached.
// The "server" is a listening socket on the loopback that never says a word.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/x11/connection.h"

// The attempt that gave up stays on its own thread inside Xlib, unjoined: when the
// process exits, Xlib's and libXau's exit-time cleanup frees what that thread
// touched, which ThreadSanitizer cannot see ordered.
#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_suppressions() {
    return "mutex:libX11.so\nrace:libXau.so\nrace:XFreeThreads\n";
}
#endif

namespace gravo::platform::x11 {
namespace {

using namespace std::chrono_literals;

// A TCP listener on 127.0.0.1 at the port of some free display number; connections
// wait in its backlog, unanswered.
class SilentServer {
public:
    SilentServer() {
        for (int n = 180; n < 400 && display_ < 0; ++n) {
            fd_ = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in at{};
            at.sin_family = AF_INET;
            at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            at.sin_port = htons(static_cast<std::uint16_t>(6000 + n));
            if (bind(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 && listen(fd_, 16) == 0)
                display_ = n;
            else
                close(fd_);
        }
    }
    ~SilentServer() {
        if (display_ >= 0) close(fd_);
    }
    std::string name() const { return "127.0.0.1:" + std::to_string(display_); }
    bool ok() const { return display_ >= 0; }

private:
    int fd_ = -1;
    int display_ = -1;
};

TEST(Connect, ADisplayThatNeverAnswersCountsAsUnreachable) {
    alarm(30);  // a connection attempt without a time limit fails the test, not the run
    // The server stays silent for the life of the process, as such a display does:
    // the abandoned attempt's thread waits on it until the process ends, instead of
    // waking when the server closes and running on into the process's exit.
    static auto& server = *new SilentServer;
    ASSERT_TRUE(server.ok());
    setenv("DISPLAY", server.name().c_str(), 1);
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    const auto connection = Connection::open(error);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(connection, nullptr);
    EXPECT_EQ(error, "Cannot open display '" + server.name() + "'.");
    EXPECT_GE(took, 2s);
    EXPECT_LT(took, 10s);
}

}  // namespace
}  // namespace gravo::platform::x11
