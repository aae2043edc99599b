// The lines the library writes on standard error (message boxes without a desktop,
// dropped drawing calls, settings it cannot use), kept for a run's summary.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gravo::platform {

// Writes the line and a newline to standard error, flushed, and keeps it.
void writeLibraryLine(std::string_view line);
// Every line written so far, in order.
std::vector<std::string> libraryLines();

}  // namespace gravo::platform
