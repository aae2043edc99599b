// The open and save dialogs of the system (GetOpenFileNameA, GetSaveFileNameA): the
// filters as the system lists them, the 261-character name, an existing file to
// open, a question before replacing one. The dialog runs on a helper thread while
// the owner window goes on painting and answering; the system disables the owner
// for as long as the dialog is open.
#include <windows.h>
#include <commdlg.h>

#include <string>

#include "platform/backend.h"
#include "platform/file_dialog.h"
#include "platform/modal_dialog.h"
#include "platform/win32/window.h"

namespace gravo::platform {

namespace {

// "description\0pattern;pattern\0...\0\0", the system's filter list.
std::string systemFilter(std::span<const FileFilter> filters) {
    std::string out;
    for (const FileFilter& f : filters) {
        out += f.description;
        out += '\0';
        for (std::size_t i = 0; i < f.patterns.size(); ++i) {
            if (i) out += ';';
            out += f.patterns[i];
        }
        out += '\0';
    }
    out += '\0';
    return out;
}

}  // namespace

std::optional<std::string> chooseFile(FileDialogKind kind, std::span<const FileFilter> filters) {
    if (!backend().hasDisplay()) {
        fileDialogCancelledBecause("there is no display to show it on");
        return std::nullopt;
    }
    Window* owner = Window::ofCallingThread();
    auto* ownerWindow = dynamic_cast<win32::Win32Window*>(owner);
    const std::string filter = systemFilter(filters);
    char name[kFileNameCapacity] = {};
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = ownerWindow ? ownerWindow->hwnd() : nullptr;
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = name;
    ofn.nMaxFile = sizeof name;
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (kind == FileDialogKind::Open)
        ofn.Flags |= OFN_FILEMUSTEXIST;
    else
        ofn.Flags |= OFN_OVERWRITEPROMPT | OFN_NOREADONLYRETURN;

    BOOL chosen = FALSE;
    DWORD failure = 0;
    const bool ownerClosed = runModal(owner, [&] {
        chosen = kind == FileDialogKind::Open ? GetOpenFileNameA(&ofn) : GetSaveFileNameA(&ofn);
        if (!chosen) failure = CommDlgExtendedError();
    });
    if (ownerClosed) return std::nullopt;
    if (!chosen) {
        // 0: the user cancelled, nothing to say.
        if (failure) fileDialogCancelledBecause("the system's dialog failed with code " + std::to_string(failure));
        return std::nullopt;
    }
    std::string path = name;
    if (const auto why = refusedAnswer(kind, path)) {
        fileDialogCancelledBecause(*why);
        return std::nullopt;
    }
    return path;
}

}  // namespace gravo::platform
