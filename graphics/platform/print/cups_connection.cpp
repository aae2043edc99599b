// The bounded connection of cups_connection.h: httpConnect2 with a time limit, and
// a time-out callback that gives up and shortens every later wait.
#include "cups_connection.h"

#include <cstring>

namespace gravo::platform::print {

namespace {

constexpr int kWaitMs = static_cast<int>(std::chrono::milliseconds(kAnswerWait).count());
constexpr double kWaitSeconds = static_cast<double>(kAnswerWait.count());
// What a wait lasts after one has run out.
constexpr double kWaitAfterGivingUp = 0.001;

std::string serverName() {
    const std::string host = cupsServer();
    if (host.starts_with('/')) return host;  // a local socket
    return host + ":" + std::to_string(ippPort());
}

}  // namespace

CupsConnection::CupsConnection() : server_(serverName()) {
    http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kWaitMs,
                         nullptr);
    if (!http_) {
        const char* why = cupsLastErrorString();
        connectError_ = why ? why : "";
        return;
    }
    httpSetTimeout(http_, kWaitSeconds, onTimeout, this);
}

CupsConnection::~CupsConnection() {
    if (http_) httpClose(http_);
}

int CupsConnection::onTimeout(http_t* http, void* self) {
    static_cast<CupsConnection*>(self)->gaveUp_ = true;
    httpSetTimeout(http, kWaitAfterGivingUp, onTimeout, self);
    return 0;  // stop waiting
}

bool CupsConnection::broken() const {
    return !http_ || gaveUp_ || httpGetStatus(http_) == HTTP_STATUS_ERROR;
}

std::string CupsConnection::failure() const {
    const std::string system = "the printing system (" + server_ + ")";
    if (!http_)
        return system + " could not be reached" +
               (connectError_.empty() ? std::string() : ": " + connectError_);
    if (gaveUp_)
        return system + " did not answer within " + std::to_string(kAnswerWait.count()) + " s";
    const int error = httpError(http_);
    return system + " ended the connection without an answer" +
           (error ? " (" + std::string(std::strerror(error)) + ")" : std::string());
}

}  // namespace gravo::platform::print
