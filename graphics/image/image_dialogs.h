// The open and save dialogs of the image-file operations: their filters, and the
// extension rule for a name chosen in the save dialog.
#pragma once

#include <optional>
#include <string>

namespace gravo {

// The file the user chose to read a picture from, or nullopt when cancelled.
std::optional<std::string> askPictureToOpen();
// The file the user chose to save to, with the extension rule applied, or nullopt.
std::optional<std::string> askBitmapToSave();

// A chosen name of at most 3 characters, or of at most 255 whose fourth character
// from the end is not a dot, gets ".BMP"; any other is used as it is.
std::string withBitmapExtension(std::string chosen);

}  // namespace gravo
