// The browser backend: windows as canvases of the page, message boxes in the page,
// and the fixed system metrics of the headless backend, so that a program's windows
// have the same client sizes (and pixels) as everywhere else.
#include <memory>

#include "platform/backend.h"
#include "platform/last_error.h"
#include "platform/modal_dialog.h"
#include "platform/web/page.h"
#include "platform/web/window.h"

namespace gravo::platform {

namespace {

// Canvases larger than this in either direction are refused, as the other backends
// refuse windows a window system with 16-bit coordinates could not make.
constexpr int kMaxWindowSide = 32767;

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

MessageAnswer answerNamed(const std::string& name, MessageButtons buttons) {
    if (name == "ok") return MessageAnswer::Ok;
    if (name == "yes") return MessageAnswer::Yes;
    if (name == "no") return MessageAnswer::No;
    if (name == "cancel" && buttons != MessageButtons::Ok) return MessageAnswer::Cancel;
    return declined(buttons);
}

class WebBackend final : public Backend {
public:
    const char* name() const override { return "web"; }
    bool hasDisplay() override { return true; }
    SystemMetrics metrics() override { return SystemMetrics{}; }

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
        if (runModal(Window::ofCallingThread(), [&] { answer = web::page::ask(question); }))
            return declined(buttons);
        return answerNamed(answer, buttons);
    }

    std::unique_ptr<Window> createWindow(const WindowClass& windowClass,
                                         const WindowParams& params) override {
        if (params.size.width < 0 || params.size.height < 0 || params.size.width > kMaxWindowSide ||
            params.size.height > kMaxWindowSide) {
            setLastError(kErrorInvalidParameter);
            return nullptr;
        }
        const SystemMetrics m = metrics();
        const gdi::Size client = clientSizeOf(params, m);
        auto surface = gdi::Bitmap::create(client.width, client.height);
        auto screen = gdi::Bitmap::create(client.width, client.height);
        if (!surface || !screen) {
            setLastError(kErrorNotEnoughMemory);
            return nullptr;
        }
        return std::make_unique<web::WebWindow>(windowClass, params, m, std::move(*surface),
                                                std::move(*screen));
    }
};

}  // namespace

std::unique_ptr<Backend> makeWebBackend() {
    return std::make_unique<WebBackend>();
}

}  // namespace gravo::platform
