// printimage when nothing gets printed: no default printer, a CUPS server that is
// stopped, hung or dies mid-job. Each returns 0 with one line on standard error that
// says why, within a few seconds (the bound below only guards against a hang).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <memory>
#include <string>

#include "graphics.h"
#include "image/print_settings.h"
#include "platform/print/printers.h"
#include "support/headless_window.h"
#include "support/private_cups.h"
#include "support/unanswering_server.h"

namespace gravo::test {
namespace {

namespace pr = platform::print;
using namespace std::chrono_literals;

// Far above the few seconds a failing server may cost (libcups alone waits a minute).
constexpr auto kHangGuard = 30s;

struct Outcome {
    int result = -1;
    std::string err;
    std::chrono::steady_clock::duration took{};
};

Outcome printTheScreen() {
    ::testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    Outcome o;
    o.result = printimage(nullptr, 2.0, 0.75, 0.75, 0, 0, INT_MAX, INT_MAX, false, nullptr);
    o.took = std::chrono::steady_clock::now() - start;
    o.err = ::testing::internal::GetCapturedStderr();
    return o;
}

// Nothing printed, said in one line that holds what (after the line that says a
// remembered printer is printed on without a dialog, where there is one).
void expectFailure(const Outcome& o, const std::string& what, int lines = 1) {
    EXPECT_EQ(o.result, 0);
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), lines) << o.err;
    EXPECT_NE(o.err.find(what), std::string::npos) << o.err;
    EXPECT_EQ(o.err.find("successful"), std::string::npos) << o.err;
    EXPECT_LT(o.took, kHangGuard);
}

class PrintFailures : public HeadlessWindowTest {
protected:
    void TearDown() override {
        HeadlessWindowTest::TearDown();
        image::pd_Printer.forget();
    }
};

class PrivateCupsFailures : public PrintFailures {
protected:
    void SetUp() override {
        cups_ = std::make_unique<PrivateCups>();
        ASSERT_TRUE(cups_->running()) << cups_->error();
        PrintFailures::SetUp();
        ASSERT_TRUE(cups_->addPrinter("P", cups_->writePpd("P", 300, 300))) << cups_->error();
    }
    void TearDown() override {
        PrintFailures::TearDown();
        cups_.reset();
    }
    std::unique_ptr<PrivateCups> cups_;
};

TEST_F(PrivateCupsFailures, PrintersButNoDefaultOneSaySo) {
    ASSERT_TRUE(cups_->addPrinter("Q", cups_->writePpd("Q", 300, 300))) << cups_->error();
    expectFailure(printTheScreen(), "2 printers but no default one");
    EXPECT_TRUE(cups_->jobs().empty());
}

// Stopped before the first call (the default printer is asked for), and after a
// page has been printed (the remembered printer's properties and the job are).
TEST_F(PrivateCupsFailures, AStoppedServerIsGivenUpOn) {
    ASSERT_TRUE(cups_->setDefault("P"));
    cups_->pause();
    expectFailure(printTheScreen(), "did not answer within 5 s");
    EXPECT_EQ(image::pd_Printer.printer(), "");
    cups_->resume();

    const Outcome printed = printTheScreen();
    ASSERT_EQ(printed.result, 1) << printed.err;
    ASSERT_TRUE(cups_->waitUntilIdle());
    cups_->pause();
    expectFailure(printTheScreen(), "printing on P failed: the printing system", 2);
    cups_->resume();
    EXPECT_EQ(cups_->jobs().size(), 1u);
}

// A hung server and one that hangs up mid-exchange, for the first call (the default
// printer) and for a job sent to a printer already known.
TEST_F(PrintFailures, AServerThatDoesNotAnswerIsGivenUpOn) {
    using B = UnansweringServer::Behaviour;
    for (const auto& [behaviour, words] : {std::pair{B::Silent, "did not answer within 5 s"},
                                           {B::HangsUp, "ended the connection without an answer"}}) {
        SCOPED_TRACE(words);
        UnansweringServer server(behaviour);
        ASSERT_TRUE(server.running());
        const Outcome o = printTheScreen();
        expectFailure(o, words);
        EXPECT_NE(o.err.find(server.address()), std::string::npos) << o.err;

        const auto start = std::chrono::steady_clock::now();
        const pr::JobResult job = pr::printDocument("ipp://localhost/printers/P", "Windows GRAVO",
                                                    pr::kPdfFormat, std::string(100000, 'x'));
        EXPECT_LT(std::chrono::steady_clock::now() - start, kHangGuard);
        EXPECT_FALSE(job.accepted());
        EXPECT_NE(job.error.find(words), std::string::npos) << job.error;
        EXPECT_GE(server.connections(), 2);
    }
}

}  // namespace
}  // namespace gravo::test
