// A desktop keeps written files where they were written.
#include "platform/files/written_file.h"

namespace gravo::platform {

void fileWritten(const std::string& /*path*/) {}

}  // namespace gravo::platform
