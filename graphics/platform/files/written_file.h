// A whole file has just been written (write_whole_file.h). Where the system hands such
// files on, it does so now: in the browser, a file in the downloads folder is offered
// to the user as a download. Elsewhere nothing happens.
#pragma once

#include <string>

namespace gravo::platform {

// The folder whose files the browser offers as downloads (the save dialog's answers).
inline constexpr const char* kDownloadsFolder = "/downloads";

void fileWritten(const std::string& path);

}  // namespace gravo::platform
