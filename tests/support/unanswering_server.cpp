// The failing server of unanswering_server.h: one thread that accepts, and holds
// each client (Silent) or reads it until it falls quiet and closes it (HangsUp).
#include "unanswering_server.h"

#include <arpa/inet.h>
#include <cups/cups.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace gravo::test {

namespace {

// A client that has sent nothing for this long is waiting for an answer.
constexpr int kQuietMs = 200;

void readUntilQuiet(int client) {
    char buffer[65536];
    for (;;) {
        pollfd fd{client, POLLIN, 0};
        if (::poll(&fd, 1, kQuietMs) <= 0) return;
        if (::read(client, buffer, sizeof buffer) <= 0) return;
    }
}

}  // namespace

UnansweringServer::UnansweringServer(Behaviour behaviour) : behaviour_(behaviour) {
    if (::pipe(stopFds_) != 0) return;
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(s, 16) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        if (s >= 0) ::close(s);
        return;
    }
    listener_ = s;
    address_ = "127.0.0.1:" + std::to_string(ntohs(a.sin_port));
    cupsSetServer(address_.c_str());
    thread_ = std::thread([this] { serve(); });
}

UnansweringServer::~UnansweringServer() {
    if (thread_.joinable()) {
        if (::write(stopFds_[1], "x", 1) != 1) ::shutdown(listener_, SHUT_RDWR);
        thread_.join();
    }
    for (int fd : held_) ::close(fd);
    for (int fd : {listener_, stopFds_[0], stopFds_[1]})
        if (fd >= 0) ::close(fd);
    cupsSetServer(nullptr);  // back to the server libcups finds itself
}

void UnansweringServer::serve() {
    for (;;) {
        pollfd fds[2] = {{listener_, POLLIN, 0}, {stopFds_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 || fds[1].revents) return;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        ++connections_;
        if (behaviour_ == Behaviour::Silent) {
            held_.push_back(client);
        } else {
            readUntilQuiet(client);
            ::close(client);
        }
    }
}

}  // namespace gravo::test
