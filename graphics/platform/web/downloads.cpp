// Files written into the downloads folder become the user's downloads.
#include <string_view>

#include "platform/files/written_file.h"
#include "platform/web/page.h"

namespace gravo::platform {

void fileWritten(const std::string& path) {
    const std::string_view folder = kDownloadsFolder;
    if (path.size() > folder.size() + 1 && path.starts_with(folder) && path[folder.size()] == '/')
        web::page::download(path);
}

}  // namespace gravo::platform
