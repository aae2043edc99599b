// showerrorbox: a message box captioned "Error" with the given text, or with the
// calling thread's last error when there is none.
#include "graphics.h"
#include "platform/last_error.h"
#include "platform/message_box.h"

void showerrorbox(const char* msg) {
    const std::string text = msg ? std::string(msg) : gravo::platform::lastError();
    gravo::platform::messageBox(text, "Error", gravo::platform::MessageIcon::Error);
}
