// The scripted run: settings, player, pictures and summary of one process.
#include "session.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "gif_recorder.h"
#include "platform/backend.h"
#include "platform/child_process.h"
#include "platform/library_output.h"
#include "platform/messages.h"
#include "platform/picture/png_writer.h"
#include "platform/input_moments.h"
#include "platform/system_thread.h"
#include "platform/program_clock.h"
#include "run_settings.h"
#include "summary_file.h"

namespace gravo::platform::run {

namespace {

using namespace std::chrono_literals;
using Kind = ScriptEvent::Kind;

// How long the player waits for a window's thread to take an event, and a
// picture for the window's thread to make it: a thread that takes longer is stuck
// and the run goes on without it.
constexpr auto kWindowWait = 5000ms;
// A loop that polls input this often without its time passing is busy waiting
// (while (!kbhit()) {}): on the virtual clock each further poll takes a millisecond,
// as the wall clock's would, so the script's waits and the idle end come.
constexpr int kBusyPolls = 1000;

enum class Moment { Poll, Wait, Time };
enum class Step { Played, WaitingForTime, WaitingForInput, UsedUp };

struct LiveWindow {
    Window* window;
    int index;  // in creation order, from 0
};

struct WindowFacts {
    std::string title;
    int width;
    int height;
};

struct ErrorCount {
    int code;
    std::string text;
    int count;
};

class Session {
public:
    void begin();
    bool active() const { return active_.load(std::memory_order_acquire); }

    void windowCreated(Window& w);
    void windowDestroyed(Window& w);
    void inputPolled(Window* w);
    bool waitingForInput(Window* w);
    void pageShown(Window* w);
    void timePassed();
    void interfaceError(int code, std::string_view text);
    void noWindowMessage();
    void closedByCloseBox();
    void finish();

private:
    // Player (player_ held).
    Step play(Moment moment);
    void deliver(const ScriptEvent& e);
    void consume();
    void checkIdle();
    void captureEvery();
    [[noreturn]] void end(const char* reason);

    // Windows (live_ held while looking them up).
    Window* useTarget();
    void releaseTarget();
    void setTarget(Window* w);

    void capture(const std::string& reason);
    void writeSummaryFile();

    RunSettings settings_;
    std::atomic<bool> active_{false};
    std::chrono::steady_clock::time_point wallStart_;

    std::mutex player_;  // the script's course, one program thread at a time
    std::size_t next_ = 0;
    std::optional<std::uint64_t> waitUntil_;
    std::uint64_t lastInputAt_ = 0;
    std::uint64_t nextEvery_ = 0;
    std::optional<gdi::Point> pointerAt_;
    int pollsWithoutTime_ = 0;

    std::mutex live_;  // the windows that exist, and the one the player uses
    std::condition_variable released_;
    std::vector<LiveWindow> windows_;
    Window* target_ = nullptr;
    Window* inUse_ = nullptr;  // being played into: it is not destroyed meanwhile
    int windowsMade_ = 0;

    std::mutex data_;  // what the summary says
    std::vector<WindowFacts> facts_;
    std::vector<std::string> pictures_;
    std::vector<ErrorCount> errors_;
    std::size_t events_ = 0;
    bool noWindowMessage_ = false;
    const char* ended_ = nullptr;  // by the run itself: script, idle, close

    std::mutex pictureFiles_;  // numbering and writing pictures, the GIF, the summary
    unsigned pictureNumber_ = 0;
    std::optional<GifRecorder> gif_;
};

// Never destroyed: the threads of a process that is ending may still play into it.
Session& session() {
    static Session& s = *new Session;
    return s;
}

bool onWindowThread() {
    return Window::ofCallingThread() != nullptr;
}

void finishAtExit() {
    session().finish();
}

// ---- start ----

void Session::begin() {
    settings_ = readRunSettings();
    wallStart_ = std::chrono::steady_clock::now();
    startProgramClock(settings_.scripted && settings_.virtualClock);
    if (!settings_.scripted) return;
    if (!settings_.gifPath.empty()) gif_.emplace(settings_.gifPath);
    if (settings_.captureOn.everyMs) nextEvery_ = settings_.captureOn.everyMs;
    active_.store(true, std::memory_order_release);
    std::atexit(finishAtExit);
    writeSummaryFile();
}

// ---- windows ----

void Session::windowCreated(Window& w) {
    // Nobody sees a headless window: it paints when its picture is taken, which
    // spares a run the copies of frames nobody looks at and makes every picture
    // the whole of what was drawn by then.
    if (chosenBackend() == kHeadlessBackend) w.holdPaints();
    {
        std::lock_guard lock(live_);
        windows_.push_back({&w, windowsMade_++});
        target_ = &w;
    }
    {
        std::lock_guard lock(data_);
        facts_.push_back({w.title(), w.clientSize().width, w.clientSize().height});
    }
    writeSummaryFile();
}

void Session::windowDestroyed(Window& w) {
    std::unique_lock lock(live_);
    released_.wait(lock, [&] { return inUse_ != &w; });
    std::erase_if(windows_, [&](const LiveWindow& l) { return l.window == &w; });
    if (target_ == &w) target_ = windows_.empty() ? nullptr : windows_.back().window;
}

void Session::setTarget(Window* w) {
    std::lock_guard lock(live_);
    if (std::any_of(windows_.begin(), windows_.end(), [&](const LiveWindow& l) { return l.window == w; }))
        target_ = w;
}

// The window to play into, kept from being destroyed until releaseTarget.
Window* Session::useTarget() {
    std::lock_guard lock(live_);
    inUse_ = target_;
    return inUse_;
}

void Session::releaseTarget() {
    {
        std::lock_guard lock(live_);
        inUse_ = nullptr;
    }
    released_.notify_all();
}

// ---- the player ----

void Session::consume() {
    ++next_;
    std::lock_guard lock(data_);
    ++events_;
}

Step Session::play(Moment moment) {
    const Script& script = settings_.script;
    bool played = false;
    while (next_ < script.size()) {
        const ScriptEvent& e = script[next_];
        if (e.kind == Kind::WaitMs) {
            if (!waitUntil_) waitUntil_ = programTime() + e.ms;
            if (programTime() < *waitUntil_) return played ? Step::Played : Step::WaitingForTime;
            waitUntil_.reset();
            consume();
            continue;
        }
        if (e.kind == Kind::WaitInput) {
            // Only a later look at the input ends it, not the one that played up to it.
            if (moment == Moment::Time || played)
                return played ? Step::Played : Step::WaitingForInput;
            consume();
            if (moment == Moment::Poll && settings_.captureOn.input) capture("input");
            continue;
        }
        consume();
        if (e.kind == Kind::Capture) {
            capture(e.name);
            continue;
        }
        deliver(e);
        lastInputAt_ = programTime();
        played = true;
    }
    return played ? Step::Played : Step::UsedUp;
}

void Session::deliver(const ScriptEvent& e) {
    Window* w = useTarget();
    if (!w) {
        releaseTarget();
        return;
    }
    const auto time = static_cast<std::uint32_t>(programTime());
    const gdi::Point origin = w->clientOrigin();
    auto pointer = [&](PointerEvent::Kind kind) {
        PointerEvent p;
        p.kind = kind;
        p.button = e.button;
        p.wheelNotches = e.notches;
        p.screen = {origin.x + e.at.x, origin.y + e.at.y};
        p.time = time;
        w->pointerInput(p);
    };
    // A person's pointer gets there before it presses.
    auto moveThere = [&] {
        if (pointerAt_ != e.at) pointer(PointerEvent::Kind::Move);
        pointerAt_ = e.at;
    };
    auto key = [&](const ScriptKey& k, bool down) {
        KeyEvent event;
        event.virtualKey = k.virtualKey;
        event.down = down;
        event.extended = k.extended;
        if (down) event.character = k.character;
        w->keyInput(event);
    };
    switch (e.kind) {
        case Kind::Key:
        case Kind::Type:
            for (const ScriptKey& k : e.keys) {
                key(k, true);
                key(k, false);
            }
            break;
        case Kind::KeyDown:
            key(e.keys.front(), true);
            break;
        case Kind::KeyUp:
            key(e.keys.front(), false);
            break;
        case Kind::Click:
        case Kind::DoubleClick:
            moveThere();
            for (int i = e.kind == Kind::Click ? 1 : 2; i > 0; --i) {
                pointer(PointerEvent::Kind::Press);
                pointer(PointerEvent::Kind::Release);
            }
            break;
        case Kind::Press:
            moveThere();
            pointer(PointerEvent::Kind::Press);
            break;
        case Kind::Release:
            moveThere();
            pointer(PointerEvent::Kind::Release);
            break;
        case Kind::Move:
            moveThere();
            break;
        case Kind::Wheel:
            moveThere();
            pointer(PointerEvent::Kind::Wheel);
            break;
        case Kind::Close:
            w->post(wm::SysCommand, sc::Close, 0);
            break;
        case Kind::WaitMs:
        case Kind::WaitInput:
        case Kind::Capture:
            break;
    }
    w->waitForIdle(kWindowWait);
    releaseTarget();
}

void Session::checkIdle() {
    if (next_ < settings_.script.size()) return;
    if (programTime() - lastInputAt_ >= settings_.idleMs) end("idle");
}

void Session::captureEvery() {
    const std::uint32_t every = settings_.captureOn.everyMs;
    if (!every) return;
    const std::uint64_t now = programTime();
    if (now < nextEvery_) return;
    capture("every");
    nextEvery_ = (now / every + 1) * every;
}

void Session::end(const char* reason) {
    {
        std::lock_guard lock(data_);
        ended_ = reason;
    }
    std::exit(0);
}

void Session::inputPolled(Window* w) {
    std::lock_guard lock(player_);
    setTarget(w);
    if (++pollsWithoutTime_ > kBusyPolls && programClockIsVirtual()) {
        sleepProgramUntil(programTime() + 1);
        captureEvery();
    }
    if (play(Moment::Poll) == Step::UsedUp) checkIdle();
}

bool Session::waitingForInput(Window* w) {
    std::lock_guard lock(player_);
    setTarget(w);
    if (settings_.captureOn.input) capture("input");
    for (;;) {
        switch (play(Moment::Wait)) {
            case Step::Played:
                return true;
            case Step::WaitingForTime:
                // Nobody else moves program time while the program waits.
                sleepProgramUntil(*waitUntil_);
                captureEvery();
                break;
            case Step::WaitingForInput:  // cannot happen: this wait ends it
                return true;
            case Step::UsedUp:
                end("script");
        }
    }
}

void Session::pageShown(Window* w) {
    if (!settings_.captureOn.swap) return;
    std::lock_guard lock(player_);
    setTarget(w);
    capture("swap");
}

void Session::timePassed() {
    std::lock_guard lock(player_);
    pollsWithoutTime_ = 0;
    captureEvery();
    play(Moment::Time);
    checkIdle();
}

// ---- pictures ----

void Session::capture(const std::string& reason) {
    if (settings_.captureDir.empty()) return;
    const std::uint64_t ms = programTime();
    std::vector<std::pair<Window::OwnerTask, int>> tasks;
    std::vector<LiveWindow> windows;
    {
        std::lock_guard lock(live_);
        windows = windows_;
    }
    for (const LiveWindow& l : windows) {
        Window::OwnerTask task;
        // A window's own thread (ending the process by its close box) takes its
        // picture itself; another is kept from being destroyed until it is queued.
        // The browser's page thread, which runs the program's exit, takes them all
        // itself: the window threads' calls into the system wait for it.
        const bool own = l.window->isOwnerThread();
        const bool here = own || callingThreadServesOthers();
        {
            std::unique_lock lock(live_);
            if (std::none_of(windows_.begin(), windows_.end(),
                                     [&](const LiveWindow& x) { return x.window == l.window; }))
                continue;
            if (!here) {
                released_.wait(lock, [&] { return inUse_ == nullptr; });
                inUse_ = l.window;
            }
        }
        if (!here) l.window->waitForIdle(kWindowWait);
        const int index = l.index;
        const auto take = [this, w = l.window, here, index, ms, reason] {
            // The owner thread ending the process may be in the middle of a message:
            // it shows what it has painted.
            if (!here) w->update();
            const auto picture = w->shownPicture();
            if (!picture) return;
            std::lock_guard files(pictureFiles_);
            char number[16];
            std::snprintf(number, sizeof number, "%04u", ++pictureNumber_);
            std::string name = std::string(number) + "-" + std::to_string(ms) + "-" + reason;
            if (index > 0) name += "-w" + std::to_string(index);
            name += ".png";
            if (!writePng(*picture, settings_.captureDir + "/" + name)) {
                writeLibraryLine("GRAVO: cannot write the picture " + settings_.captureDir + "/" +
                                 name);
                return;
            }
            if (gif_ && index == 0) gif_->add(*picture, ms);
            std::lock_guard lock(data_);
            pictures_.push_back(name);
        };
        if (here && !own) {
            take();
            continue;
        }
        task = l.window->queueOnOwner(take);
        if (!own) releaseTarget();
        tasks.emplace_back(std::move(task), index);
    }
    for (const auto& [task, index] : tasks) task.wait(kWindowWait);
    writeSummaryFile();
}

// ---- summary ----

void Session::interfaceError(int code, std::string_view text) {
    std::lock_guard lock(data_);
    for (ErrorCount& e : errors_)
        if (e.code == code) {
            ++e.count;
            return;
        }
    errors_.push_back({code, std::string(text), 1});
}

void Session::noWindowMessage() {
    {
        std::lock_guard lock(data_);
        noWindowMessage_ = true;
    }
    writeSummaryFile();
}

void Session::closedByCloseBox() {
    std::lock_guard lock(data_);
    ended_ = "close";
}

void Session::writeSummaryFile() {
    if (settings_.summaryPath.empty()) return;
    SummaryMembers m;
    const std::vector<std::string> command = ownCommandLine();
    m.emplace_back("program", command.empty() ? "null" : jsonString(command.front()));
    m.emplace_back("args", jsonStrings(command.empty() ? command
                                                       : std::vector<std::string>(
                                                             command.begin() + 1, command.end())));
    {
        std::lock_guard lock(data_);
        m.emplace_back("ended", jsonString(ended_ ? ended_ : "exit"));
        m.emplace_back("status", ended_ ? "0" : "null");
        m.emplace_back("signal", "null");
        m.emplace_back("program_ms", std::to_string(programTime()));
        const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - wallStart_);
        m.emplace_back("wall_ms", std::to_string(static_cast<std::uint64_t>(wall.count())));
        std::string windows = "[";
        for (std::size_t i = 0; i < facts_.size(); ++i)
            windows += std::string(i ? ", " : "") + "{\"title\": " + jsonString(facts_[i].title) +
                       ", \"width\": " + std::to_string(facts_[i].width) +
                       ", \"height\": " + std::to_string(facts_[i].height) + "}";
        m.emplace_back("windows", windows + "]");
        m.emplace_back("pictures", jsonStrings(pictures_));
        m.emplace_back("events", std::to_string(events_));
        std::string errors = "[";
        for (std::size_t i = 0; i < errors_.size(); ++i)
            errors += std::string(i ? ", " : "") + "{\"code\": " + std::to_string(errors_[i].code) +
                      ", \"text\": " + jsonString(errors_[i].text) +
                      ", \"count\": " + std::to_string(errors_[i].count) + "}";
        m.emplace_back("errors", errors + "]");
        m.emplace_back("no_window_message", noWindowMessage_ ? "true" : "false");
    }
    m.emplace_back("stderr", jsonStrings(libraryLines()));
    std::lock_guard files(pictureFiles_);
    writeSummary(settings_.summaryPath, m);
}

void Session::finish() {
    if (settings_.captureOn.exit) capture("exit");
    {
        std::lock_guard files(pictureFiles_);
        if (gif_) gif_->close();
    }
    writeSummaryFile();
}

std::once_flag started;

}  // namespace

void start() {
    std::call_once(started, [] { session().begin(); });
}

void windowCreated(Window& window) {
    start();
    if (session().active()) session().windowCreated(window);
}

void windowDestroyed(Window& window) {
    if (session().active()) session().windowDestroyed(window);
}

void inputPolled(Window* window) {
    start();
    if (!onWindowThread()) countInputMoment();
    if (session().active() && !onWindowThread()) session().inputPolled(window);
}

bool waitingForInput(Window* window) {
    start();
    if (!onWindowThread()) countInputMoment();
    return session().active() && !onWindowThread() && session().waitingForInput(window);
}

void pageShown(Window* window) {
    if (session().active() && !onWindowThread()) session().pageShown(window);
}

void timePassed() {
    if (session().active() && !onWindowThread()) session().timePassed();
}

void interfaceError(int code, std::string_view text) {
    if (session().active()) session().interfaceError(code, text);
}

void noWindowMessage() {
    start();
    if (session().active()) session().noWindowMessage();
}

void closedByCloseBox() {
    if (session().active()) session().closedByCloseBox();
}

}  // namespace gravo::platform::run
