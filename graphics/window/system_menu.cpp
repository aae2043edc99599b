// The commands of the library's window menu entries. Saving and printing belong to
// the image-file and printing layer, which is not in the library yet: until it is,
// the entries are listed and their commands reach this point, where they do nothing.
#include "window/system_menu.h"

namespace gravo {

void runSystemMenuCommand(platform::WindowHandle /*hwnd*/, int /*id*/) {}

}  // namespace gravo
