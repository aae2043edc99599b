// The Win32 backend: the system's metrics and screen, message boxes, and windows.
#include <windows.h>

#include <memory>
#include <optional>

#include "platform/backend.h"
#include "platform/last_error.h"
#include "window.h"

namespace gravo::platform {

namespace {

// Answers the backend's requests with direct calls to the system. Metrics are read anew at each
// request, and createWindow reads them too, so a window starts with the values of that moment. A
// message box blocks its caller until answered, and a window that cannot be created leaves its
// reason in the last error.
class Win32Backend final : public Backend {
public:
    const char* name() const override { return "win32"; }
    bool hasDisplay() override { return true; }

    SystemMetrics metrics() override {
        SystemMetrics m;
        m.captionHeight = GetSystemMetrics(SM_CYCAPTION);
        m.dialogFrameX = GetSystemMetrics(SM_CXDLGFRAME);
        m.dialogFrameY = GetSystemMetrics(SM_CYDLGFRAME);
        m.screenWidth = GetSystemMetrics(SM_CXSCREEN);
        m.screenHeight = GetSystemMetrics(SM_CYSCREEN);
        m.doubleClickMs = static_cast<int>(GetDoubleClickTime());
        m.doubleClickWidth = GetSystemMetrics(SM_CXDOUBLECLK);
        m.doubleClickHeight = GetSystemMetrics(SM_CYDOUBLECLK);
        return m;
    }

    std::optional<MessageAnswer> showMessageBox(std::string_view text, std::string_view caption,
                                                MessageIcon icon,
                                                MessageButtons buttons) override {
        // An icon not listed here gives 0, a box without an icon; buttons not listed below give a
        // lone OK. A YesNo question thus becomes MB_YESNO | MB_ICONQUESTION and comes back as
        // IDYES or IDNO.
        const UINT kind = icon == MessageIcon::Error         ? MB_ICONERROR
                          : icon == MessageIcon::Warning     ? MB_ICONWARNING
                          : icon == MessageIcon::Information ? MB_ICONINFORMATION
                          : icon == MessageIcon::Question    ? MB_ICONQUESTION
                                                             : 0;
        const UINT shown = buttons == MessageButtons::OkCancel ? MB_OKCANCEL
                           : buttons == MessageButtons::YesNo  ? MB_YESNO
                                                               : MB_OK;
        // The views need not end in a null, so both are copied into strings, which live until the
        // call returns. The box has no owner window; MB_TASKMODAL is what keeps the thread's other
        // top-level windows from taking input meanwhile.
        switch (MessageBoxA(nullptr, std::string(text).c_str(), std::string(caption).c_str(),
                            shown | kind | MB_TASKMODAL)) {
            case IDOK:
                return MessageAnswer::Ok;
            case IDYES:
                return MessageAnswer::Yes;
            case IDNO:
                return MessageAnswer::No;
            case IDCANCEL:
                return MessageAnswer::Cancel;
            default:  // the box could not be shown
                return declined(buttons);
        }
    }

    std::unique_ptr<Window> createWindow(const WindowClass& windowClass,
                                         const WindowParams& params) override {
        std::string error;
        // create fills error when it returns no window; the caller gets the null pointer and finds
        // the reason through the last error.
        auto window = win32::Win32Window::create(windowClass, params, metrics(), error);
        if (!window) setLastError(error);
        return window;
    }
};

}  // namespace

std::unique_ptr<Backend> makeWin32Backend() {
    return std::make_unique<Win32Backend>();
}

}  // namespace gravo::platform
