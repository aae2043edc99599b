// The browser backend: windows as canvases of the page, message boxes in the page,
// and the fixed system metrics of the headless backend, so that a program's windows
// have the same client sizes (and pixels) as everywhere else.
#include <memory>

#include "platform/backend.h"
#include "platform/memory_screen.h"
#include "platform/modal_dialog.h"
#include "platform/web/page.h"
#include "platform/web/window.h"

namespace gravo::platform {

namespace {

// Gives the words that page.h lists for Question::icon. Plain has no word and yields an empty
// string.
const char* iconName(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Error:
            return "error";
        case MessageIcon::Warning:
            return "warning";
        case MessageIcon::Information:
            return "information";
        case MessageIcon::Question:
            return "question";
        case MessageIcon::Plain:
            break;
    }
    return "";
}

// These names are both what the page is asked to offer and what it sends back, so a name added
// here also needs a case in answerNamed.
std::vector<std::string> buttonNames(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::OkCancel:
            return {"ok", "cancel"};
        case MessageButtons::YesNo:
            return {"yes", "no"};
        case MessageButtons::Ok:
            break;
    }
    return {"ok"};
}

// Turns the page's word back into an answer. The page also says "cancel" when it goes away, which
// a box with only an OK button cannot return as Cancel; that case, like an unknown word, falls
// through to declined(buttons).
MessageAnswer answerNamed(const std::string& name, MessageButtons buttons) {
    if (name == "ok") return MessageAnswer::Ok;
    if (name == "yes") return MessageAnswer::Yes;
    if (name == "no") return MessageAnswer::No;
    if (name == "cancel" && buttons != MessageButtons::Ok) return MessageAnswer::Cancel;
    return declined(buttons);
}

// Holds no state of its own: metrics are built afresh on each call, and a window receives what it
// needs through its constructor.
class WebBackend final : public Backend {
public:
    const char* name() const override { return "web"; }
    bool hasDisplay() override { return true; }
    SystemMetrics metrics() override { return SystemMetrics{}; }

    // Blocks the calling thread until the question is settled. The page works only with words, so
    // icon and buttons are translated on the way out and the answer on the way back.
    std::optional<MessageAnswer> showMessageBox(std::string_view text, std::string_view caption,
                                                MessageIcon icon,
                                                MessageButtons buttons) override {
        web::page::Question question;
        question.kind = "message";
        question.caption = caption;
        question.text = text;
        question.icon = iconName(icon);
        question.answers = buttonNames(buttons);
        std::string answer;
        // True means the calling thread's window went while the question was open, as in
        // chooseFile. The answer is then not looked at and the box counts as declined.
        if (runModal(Window::ofCallingThread(), [&] { answer = web::page::ask(question); }))
            return declined(buttons);
        return answerNamed(answer, buttons);
    }

    std::unique_ptr<Window> createWindow(const WindowClass& windowClass,
                                         const WindowParams& params) override {
        // One set of metrics serves both the picture memory and the window, so the two are sized
        // by the same values.
        const SystemMetrics m = metrics();
        auto pictures = memoryScreenFor(params, m);
        // Without picture memory there is no window, so callers must be ready for a null result.
        if (!pictures) return nullptr;
        // The surface and the screen are moved into the window, so pictures must not be used after
        // this.
        return std::make_unique<web::WebWindow>(windowClass, params, m, std::move(pictures->surface),
                                                std::move(pictures->screen));
    }
};

}  // namespace

// WebBackend is local to this file, so other code obtains one through this function and owns the
// result.
std::unique_ptr<Backend> makeWebBackend() {
    return std::make_unique<WebBackend>();
}

}  // namespace gravo::platform
