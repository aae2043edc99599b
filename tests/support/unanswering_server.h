// A printing system that fails: a TCP server on a free port of 127.0.0.1 that takes
// connections and never answers (a hung server), or reads what a client sends and
// then hangs up without an answer (a server that dies mid-exchange). While it lives,
// libcups on the thread that made it talks to it.
#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace gravo::test {

class UnansweringServer {
public:
    enum class Behaviour { Silent, HangsUp };

    explicit UnansweringServer(Behaviour behaviour);
    ~UnansweringServer();
    UnansweringServer(const UnansweringServer&) = delete;
    UnansweringServer& operator=(const UnansweringServer&) = delete;

    bool running() const { return listener_ >= 0; }
    const std::string& address() const { return address_; }  // 127.0.0.1:port
    int connections() const { return connections_; }

private:
    void serve();

    Behaviour behaviour_;
    int listener_ = -1;
    int stopFds_[2] = {-1, -1};
    std::string address_;
    std::atomic<int> connections_{0};
    std::vector<int> held_;  // the silent server's clients, closed at the end
    std::thread thread_;
};

}  // namespace gravo::test
