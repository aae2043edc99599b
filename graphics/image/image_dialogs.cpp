// The image dialogs' filters: the six kinds the library has always read (in both
// cases, since the desktop's file names are case-sensitive) and PNG; bitmap files
// and PNG for saving.
#include "image/image_dialogs.h"

#include <array>

#include "platform/file_dialog.h"

namespace gravo {

namespace {

namespace p = platform;

p::FileFilter openFilter() {
    return {"Image files (*.bmp, *.gif, *.jpg, *.ico, *.emf, *.wmf)",
            {"*.BMP", "*.GIF", "*.JPG", "*.ICO", "*.EMF", "*.WMF", "*.bmp", "*.gif", "*.jpg",
             "*.ico", "*.emf", "*.wmf"}};
}

p::FileFilter pngFilter() {
    return {"PNG files (*.png)", {"*.png", "*.PNG"}};
}

}  // namespace

std::optional<std::string> askPictureToOpen() {
    const std::array filters{openFilter(), pngFilter()};
    return p::chooseFile(p::FileDialogKind::Open, filters);
}

std::optional<std::string> askBitmapToSave() {
    const std::array filters{p::FileFilter{"Bitmap files (*.bmp)", {"*.BMP", "*.bmp"}},
                             pngFilter()};
    auto chosen = p::chooseFile(p::FileDialogKind::Save, filters);
    if (!chosen) return std::nullopt;
    return withBitmapExtension(std::move(*chosen));
}

std::string withBitmapExtension(std::string chosen) {
    const std::size_t n = chosen.size();
    if (n <= 3 || (n <= 255 && chosen[n - 4] != '.')) chosen += ".BMP";
    return chosen;
}

}  // namespace gravo
