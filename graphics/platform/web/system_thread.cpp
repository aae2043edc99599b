// In the browser the page's thread carries out the other threads' file and page
// calls.
#include <emscripten/threading.h>

#include "platform/system_thread.h"

namespace gravo::platform {

bool callingThreadServesOthers() {
    return emscripten_is_main_browser_thread() != 0;
}

}  // namespace gravo::platform
