// Windows-written file names on POSIX systems: separators, then case, one part of the
// path at a time, only where the name as given does not exist.
#include "platform/files/file_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <vector>

namespace gravo::platform {

namespace {

bool exists(const std::string& path) {
    struct stat about {};
    return ::lstat(path.c_str(), &about) == 0;
}

bool sameButCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return i == a.size() && !b[i];
}

struct DirCloser {
    void operator()(DIR* dir) const noexcept { ::closedir(dir); }
};

// The one entry of folder whose name is part but for case; nullopt for none or two.
std::optional<std::string> entryButCase(const std::string& folder, const std::string& part) {
    const std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.empty() ? "." : folder.c_str()));
    if (!dir) return std::nullopt;
    std::optional<std::string> found;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (!sameButCase(part, entry->d_name)) continue;
        if (found) return std::nullopt;  // two candidates: no guess
        found = entry->d_name;
    }
    return found;
}

std::vector<std::string> partsOf(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

std::string joined(const std::string& folder, const std::string& part) {
    if (folder.empty()) return part;
    return folder.back() == '/' ? folder + part : folder + '/' + part;
}

enum class LastPart { MustExist, MayBeNew };

// The name with '/' separators found part by part; nullopt when a folder (or, for
// MustExist, the last part) is not found.
std::optional<std::string> found(const std::string& name, LastPart last) {
    std::string path = name;
    std::replace(path.begin(), path.end(), '\\', '/');
    const std::vector<std::string> parts = partsOf(path);
    std::string at = path.front() == '/' ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (part.empty()) continue;  // the root, or doubled separators
        const std::string next = joined(at, part);
        if (part == "." || part == ".." || exists(next)) {
            at = next;
            continue;
        }
        if (const auto entry = entryButCase(at, part)) {
            at = joined(at, *entry);
            continue;
        }
        if (i + 1 == parts.size() && last == LastPart::MayBeNew) return next;
        return std::nullopt;
    }
    return at;
}

}  // namespace

std::string existingFileName(const std::string& name) {
    if (name.empty() || exists(name)) return name;
    return found(name, LastPart::MustExist).value_or(name);
}

std::string fileNameToWrite(const std::string& name) {
    if (name.empty() || exists(name)) return name;
    return found(name, LastPart::MayBeNew).value_or(name);
}

}  // namespace gravo::platform
