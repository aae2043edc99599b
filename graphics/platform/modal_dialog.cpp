// The modal loop: the tool runs on a helper thread, which posts a null message to
// wake the window's thread when it has ended; that thread takes and dispatches
// messages until then.
#include "modal_dialog.h"

#include <atomic>
#include <thread>

#include "window.h"

namespace gravo::platform {

ModalDialogResult runModalDialog(WindowHandle owner, const std::vector<std::string>& arguments) {
    ModalDialogResult result;
    if (!owner || !owner->isOwnerThread()) {
        result.dialog = runDialogTool(arguments);
        return result;
    }
    std::atomic<bool> finished{false};
    std::thread helper([&] {
        result.dialog = runDialogTool(arguments);
        finished.store(true, std::memory_order_release);
        // The window exists until this thread is joined below: its owner is here.
        owner->post(wm::Null, 0, 0);
    });
    Message m;
    while (!finished.load(std::memory_order_acquire)) {
        if (!owner->getMessage(m)) {
            result.ownerClosed = true;
            break;
        }
        owner->translate(m);
        owner->dispatch(m);
    }
    helper.join();
    if (result.ownerClosed) owner->postQuit(static_cast<int>(m.wParam));
    return result;
}

}  // namespace gravo::platform
