// Whole files on Windows: a new file beside the old one (CREATE_NEW, so nothing of
// anyone else's is opened), written, flushed to the disk and moved over the old
// name with MoveFileEx, which replaces it in one step or not at all. A read-only
// file refuses the move, and so stays.
#include "platform/files/write_whole_file.h"

#include <windows.h>

#include <atomic>
#include <string>

#include "platform/win32/system_error_text.h"

namespace gravo::platform {

namespace {

FileWriteResult failed(DWORD error) {
    return {false, win32::systemErrorText(error)};
}

// File names are in the ANSI code page, as the programs of the interface pass them.
std::wstring wide(const std::string& path) {
    const int length = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
    if (length <= 0) return {};
    std::wstring out(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, out.data(), length);
    out.pop_back();  // the terminating zero
    return out;
}

// Every byte of every part; 0 or the system's error.
DWORD writeParts(HANDLE file, std::span<const FileBytesPart> parts) {
    for (const FileBytesPart part : parts) {
        std::size_t done = 0;
        while (done < part.size()) {
            const std::size_t left = part.size() - done;
            const DWORD chunk = left > 0x40000000u ? 0x40000000u : static_cast<DWORD>(left);
            DWORD written = 0;
            if (!WriteFile(file, part.data() + done, chunk, &written, nullptr))
                return GetLastError();
            if (written == 0) return ERROR_WRITE_FAULT;
            done += written;
        }
    }
    return 0;
}

// A device or a pipe (NUL, CON, \\.\pipe\...) takes the bytes as they come.
FileWriteResult writeInPlace(const std::wstring& path, std::span<const FileBytesPart> parts) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return failed(GetLastError());
    const DWORD error = writeParts(file, parts);
    CloseHandle(file);
    if (error != 0) return failed(error);
    return {true, {}};
}

// Whether an existing name is a device or a pipe rather than a file on a disk.
bool namesDevice(const std::wstring& path) {
    HANDLE probe =
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE) return false;
    const bool device = GetFileType(probe) != FILE_TYPE_DISK;
    CloseHandle(probe);
    return device;
}

// Where the name begins after its folder (0 for a bare name).
std::size_t nameStart(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/:");
    return slash == std::wstring::npos ? 0 : slash + 1;
}

HANDLE createTemporary(const std::wstring& path, std::wstring& made) {
    static std::atomic<unsigned> serial{0};
    const std::size_t start = nameStart(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        made = path.substr(0, start) + L"." + path.substr(start) + L"." +
               std::to_wstring(GetCurrentProcessId()) + L"." +
               std::to_wstring(serial.fetch_add(1)) + L".tmp";
        HANDLE file = CreateFileW(made.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
}

}  // namespace

FileWriteResult writeWholeFile(const std::string& path, std::span<const FileBytesPart> parts) {
    const std::wstring target = wide(path);
    if (target.empty()) return failed(ERROR_INVALID_NAME);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return {false, "it is a folder"};
        if (attributes & FILE_ATTRIBUTE_READONLY) return failed(ERROR_ACCESS_DENIED);
        if (namesDevice(target)) return writeInPlace(target, parts);
    }

    std::wstring temporary;
    HANDLE file = createTemporary(target, temporary);
    if (file == INVALID_HANDLE_VALUE) return failed(GetLastError());
    DWORD error = writeParts(file, parts);
    if (error == 0 && !FlushFileBuffers(file)) error = GetLastError();
    if (!CloseHandle(file) && error == 0) error = GetLastError();
    if (error == 0 && !MoveFileExW(temporary.c_str(), target.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = GetLastError();
    }
    if (error != 0) {
        DeleteFileW(temporary.c_str());
        return failed(error);
    }
    return {true, {}};
}

}  // namespace gravo::platform
