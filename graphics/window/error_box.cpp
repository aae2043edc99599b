// showerrorbox: a message box captioned "Error" with the given text, or with the
// calling thread's last error when there is none; GRAVO__messagebox: a box with
// buttons, for programs that ask a question.
#include "graphics.h"
#include "platform/last_error.h"
#include "platform/message_box.h"

namespace {

namespace p = gravo::platform;

// The window system's style bits and answer numbers.
constexpr unsigned kButtonsMask = 0x0F, kOkCancel = 0x01, kYesNo = 0x04;
constexpr unsigned kIconMask = 0xF0, kIconError = 0x10, kIconQuestion = 0x20,
                   kIconWarning = 0x30, kIconInformation = 0x40;
constexpr int kIdOk = 1, kIdCancel = 2, kIdYes = 6, kIdNo = 7;

p::MessageButtons buttonsOf(unsigned style) {
    switch (style & kButtonsMask) {
        case kOkCancel:
            return p::MessageButtons::OkCancel;
        case kYesNo:
            return p::MessageButtons::YesNo;
        default:
            return p::MessageButtons::Ok;
    }
}

p::MessageIcon iconOf(unsigned style) {
    switch (style & kIconMask) {
        case kIconError:
            return p::MessageIcon::Error;
        case kIconQuestion:
            return p::MessageIcon::Question;
        case kIconWarning:
            return p::MessageIcon::Warning;
        case kIconInformation:
            return p::MessageIcon::Information;
        default:
            return p::MessageIcon::Plain;
    }
}

int answerNumber(p::MessageAnswer answer) {
    switch (answer) {
        case p::MessageAnswer::Cancel:
            return kIdCancel;
        case p::MessageAnswer::Yes:
            return kIdYes;
        case p::MessageAnswer::No:
            return kIdNo;
        case p::MessageAnswer::Ok:
            break;
    }
    return kIdOk;
}

}  // namespace

void showerrorbox(const char* msg) {
    const std::string text = msg ? std::string(msg) : p::lastError();
    p::messageBox(text, "Error", p::MessageIcon::Error);
}

int GRAVO__messagebox(const char* text, const char* caption, unsigned style) {
    // Without a caption the box is captioned "Error", as the window system does.
    return answerNumber(p::messageBox(text ? text : "", caption ? caption : "Error", iconOf(style),
                                      buttonsOf(style)));
}
