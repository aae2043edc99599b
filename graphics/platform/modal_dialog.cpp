// The modal loop: the work runs on a helper thread, which posts a null message to
// wake the window's thread when it has ended; that thread takes and dispatches
// messages until then.
#include "modal_dialog.h"

#include <atomic>
#include <thread>

#include "window.h"

namespace gravo::platform {

bool runModal(WindowHandle owner, const std::function<void()>& work) {
    if (!owner || !owner->isOwnerThread()) {
        work();
        return false;
    }
    std::atomic<bool> finished{false};
    std::thread helper([&] {
        work();
        finished.store(true, std::memory_order_release);
        // The window exists until this thread is joined below: its owner is here.
        owner->post(wm::Null, 0, 0);
    });
    bool ownerClosed = false;
    Message m;
    while (!finished.load(std::memory_order_acquire)) {
        if (!owner->getMessage(m)) {
            ownerClosed = true;
            break;
        }
        owner->translate(m);
        owner->dispatch(m);
    }
    helper.join();
    if (ownerClosed) owner->postQuit(static_cast<int>(m.wParam));
    return ownerClosed;
}

ModalDialogResult runModalDialog(WindowHandle owner, const std::vector<std::string>& arguments) {
    ModalDialogResult result;
    result.ownerClosed = runModal(owner, [&] { result.dialog = runDialogTool(arguments); });
    return result;
}

}  // namespace gravo::platform
