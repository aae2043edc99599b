// The console calls from C++: keys from the current window when one is open, else
// from standard input (a pipe, or a terminal with the escape sequences of special
// keys), and the terminal's screen through escape sequences.
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#endif

#include <string>

#include <conio.h>
#include <dos.h>

#include "graphics.h"
#include "support/headless_window.h"

namespace gravo::test {
namespace {

#if !defined(_WIN32)  // standard input from POSIX pipes and terminals
// Standard input replaced by another descriptor for the test's length.
class StdinFrom {
public:
    explicit StdinFrom(int fd) : saved_(::dup(STDIN_FILENO)) { ::dup2(fd, STDIN_FILENO); }
    ~StdinFrom() {
        ::dup2(saved_, STDIN_FILENO);
        ::close(saved_);
    }
    StdinFrom(const StdinFrom&) = delete;
    StdinFrom& operator=(const StdinFrom&) = delete;

private:
    int saved_;
};

TEST(ConioTerminal, PipedBytesInOrderThenTheEnd) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    StdinFrom in(fds[0]);
    EXPECT_EQ(kbhit(), 0);
    ASSERT_EQ(::write(fds[1], "a\xe9", 2), 2);
    EXPECT_EQ(kbhit(), 1);
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(getch(), -23);  // 0xE9 as a signed byte, as a window gives it
    ::close(fds[1]);
    EXPECT_EQ(getch(), -1);
    ::close(fds[0]);
}

// The usual "while (kbhit()) getch();" in a child whose standard input has ended
// or is closed: it must end, with kbhit 0 and getch -1 after it. The child's alarm
// ends a loop that never would.
TEST(ConioTerminal, AtTheEndOfTheInputKbhitIsZeroAndGetchMinusOne) {
    enum class Input { DevNull, EndedPipe, PipeEndingAfterTwoBytes, Closed };
    for (const Input input :
         {Input::DevNull, Input::EndedPipe, Input::PipeEndingAfterTwoBytes, Input::Closed}) {
        SCOPED_TRACE(static_cast<int>(input));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(20);
            int fds[2] = {-1, -1};
            switch (input) {
                case Input::DevNull:
                    ::dup2(::open("/dev/null", O_RDONLY), STDIN_FILENO);
                    break;
                case Input::EndedPipe:
                case Input::PipeEndingAfterTwoBytes:
                    if (::pipe(fds) != 0) ::_exit(10);
                    if (input == Input::PipeEndingAfterTwoBytes && ::write(fds[1], "ab", 2) != 2)
                        ::_exit(11);
                    ::close(fds[1]);
                    ::dup2(fds[0], STDIN_FILENO);
                    break;
                case Input::Closed:
                    ::close(STDIN_FILENO);
                    break;
            }
            int drained = 0;
            while (kbhit()) {
                if (getch() < 0) ::_exit(4);  // a key was promised
                ++drained;
            }
            const int expectedBytes = input == Input::PipeEndingAfterTwoBytes ? 2 : 0;
            if (drained != expectedBytes) ::_exit(1);
            if (kbhit() != 0) ::_exit(2);
            if (getch() != -1 || getch() != -1) ::_exit(3);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the child was ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

TEST(ConioTerminal, SpecialKeysOnATerminalReadAsZeroAndTheWindowsCode) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    StdinFrom in(slave);
    EXPECT_EQ(kbhit(), 0);
    const std::string typed = "\x1b[Ax\x1b[3~\x1bOP\x1b[1;5C\x1b[Zq";
    ASSERT_EQ(::write(master, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    const int expected[] = {0, 72, 'x', 0,   83,  0,  59,
                            0, 77, 27,  '[', 'Z', 'q'};  // an unknown sequence stays as it came
    for (int e : expected) EXPECT_EQ(getch(), e);
    ASSERT_EQ(::write(master, "\x1b", 1), 1);  // the Escape key alone
    EXPECT_EQ(getch(), 27);
    EXPECT_EQ(kbhit(), 0);
    // The terminal is back in line mode, with echo, between calls.
    termios mode{};
    ASSERT_EQ(::tcgetattr(slave, &mode), 0);
    EXPECT_TRUE(mode.c_lflag & ICANON);
    EXPECT_TRUE(mode.c_lflag & ECHO);
    ::close(slave);
    ::close(master);
}

#endif

TEST(ConioTerminal, ScreenCallsWriteEscapeSequences) {
    testing::internal::CaptureStdout();
    clrscr();
    gotoxy(5, 3);
    cputs("hi");
    cprintf(" %d", 42);
    putch('!');
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\x1b[2J\x1b[H\x1b[3;5Hhi 42!");
    sound(880);  // silent, and nothing to see
    nosound();
    delay(0);
}

// What a run of calls writes to standard output.
template <typename Calls>
std::string written(Calls calls) {
    testing::internal::CaptureStdout();
    calls();
    return testing::internal::GetCapturedStdout();
}

TEST(ConioTerminal, TextAttributesAsTheTerminalsColorSequences) {
    struct Case {
        const char* what;
        void (*calls)();
        const char* expected;
    };
    const Case cases[] = {
        {"foreground", [] { textcolor(RED); }, "\x1b[0;31m"},
        {"bright and blinking", [] { textcolor(YELLOW + BLINK); }, "\x1b[0;93;5m"},
        {"background alone", [] { textbackground(BLUE); }, "\x1b[0;44m"},
        {"background's low three bits", [] { textbackground(LIGHTCYAN); }, "\x1b[0;46m"},
        {"both, in turn", [] { textcolor(GREEN); textbackground(BROWN); },
         "\x1b[0;32m\x1b[0;32;43m"},
        {"one byte", [] { textattr(0x80 | (MAGENTA << 4) | LIGHTGRAY); }, "\x1b[0;37;45;5m"},
        {"high and low video of a color", [] { textcolor(CYAN); highvideo(); lowvideo(); },
         "\x1b[0;36m\x1b[0;96m\x1b[0;36m"},
        {"high video of the terminal's own", [] { highvideo(); lowvideo(); }, "\x1b[0;1m\x1b[0m"},
        {"a color replaces bold", [] { highvideo(); textcolor(WHITE); }, "\x1b[0;1m\x1b[0;97m"},
    };
    for (const Case& c : cases) {
        normvideo();
        EXPECT_EQ(written(c.calls), c.expected) << c.what;
    }
    textcolor(DARKGRAY);
    textbackground(WHITE);
    EXPECT_EQ(written([] { normvideo(); }), "\x1b[0m");
}

TEST(ConioTerminal, LineCallsKeepTheCursorWhereItIs) {
    EXPECT_EQ(written([] { clreol(); }), "\x1b[K");
    EXPECT_EQ(written([] { delline(); }), "\x1b" "7\x1b[M\x1b" "8");
    EXPECT_EQ(written([] { insline(); }), "\x1b" "7\x1b[L\x1b" "8");
}

TEST(ConioTerminal, WherexAndWhereyFollowTheCompanionsOutput) {
    struct Step {
        const char* what;
        void (*calls)();
        int x, y;
    };
    // Standard output is captured, not a terminal: 80 columns and no bottom row.
    const Step steps[] = {
        {"gotoxy", [] { gotoxy(5, 3); }, 5, 3},
        {"text", [] { cputs("abc"); }, 8, 3},
        {"a line end", [] { putch('\n'); }, 1, 4},
        {"formatted, with a carriage return", [] { cprintf("%d\r%s", 12345, "xy"); }, 3, 4},
        {"backspaces stop at the left", [] { cputs("\b\b\b\b"); }, 1, 4},
        {"a tab", [] { cputs("ab\t"); }, 9, 4},
        {"a character of two bytes moves one", [] { cputs("\xc3\xa9"); }, 10, 4},
        {"the last column wraps", [] { gotoxy(79, 2); cputs("abc"); }, 2, 3},
        {"line calls do not move it", [] { clreol(); delline(); insline(); }, 2, 3},
        {"gotoxy below 1", [] { gotoxy(0, -4); }, 1, 1},
        {"clrscr", [] { gotoxy(9, 9); clrscr(); }, 1, 1},
    };
    for (const Step& s : steps) {
        written(s.calls);
        EXPECT_EQ(wherex(), s.x) << s.what;
        EXPECT_EQ(wherey(), s.y) << s.what;
    }
}

class ConioWindow : public HeadlessWindowTest {};

TEST_F(ConioWindow, WithAWindowOpenKeysComeFromIt) {
    EXPECT_EQ(kbhit(), 0);
    typeChar(handle(), 'g');
    pressKey(handle(), platform::vk::Up);
    settle();
    EXPECT_EQ(kbhit(), 1);
    EXPECT_EQ(getch(), 'g');
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), 72);
    EXPECT_EQ(kbhit(), 0);
}

}  // namespace
}  // namespace gravo::test
