/*
 * Looks up a Windows error code's message, substituting the bare number when the lookup fails.
 */
#include "platform/win32/system_error_text.h"

#include <windows.h>

namespace gravo::platform::win32 {

std::string systemErrorText(unsigned long code) {
    char* text = nullptr;
    const DWORD n = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    // Zero means no message, so code 5 would give "Error 5."
    std::string out = n ? std::string(text, n) : "Error " + std::to_string(code) + ".";
    // The system allocated this buffer; free it only after copying.
    if (text) LocalFree(text);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

}  // namespace gravo::platform::win32
