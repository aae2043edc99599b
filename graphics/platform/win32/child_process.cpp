// Child processes on Windows: CreateProcess with a command line quoted so that
// the child's runtime splits it back into the same arguments, and an environment
// block with the given variables set.
#include <windows.h>

#include <cstring>
#include <map>

#include "platform/child_process.h"
#include "platform/win32/system_error_text.h"

namespace gravo::platform {

namespace {

// The runtime's rule: backslashes are literal unless they precede a quote; an
// argument with blanks or quotes (or none at all) is put in quotes.
std::string quoted(const std::string& argument) {
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos)
        return argument;
    std::string out = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') out.append(backslashes * 2 + 1, '\\');
        else out.append(backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, '\\');
    return out + "\"";
}

// Names are case-blind on Windows; the block is sorted by name.
struct CaseBlind {
    bool operator()(const std::string& a, const std::string& b) const {
        return _stricmp(a.c_str(), b.c_str()) < 0;
    }
};

std::string environmentBlock(const Environment& variables) {
    std::map<std::string, std::string, CaseBlind> entries;
    if (char* all = GetEnvironmentStringsA()) {
        for (const char* e = all; *e; e += std::strlen(e) + 1) {
            const std::string entry = e;
            const std::size_t eq = entry.find('=', 1);  // "=C:" entries start with '='
            if (eq != std::string::npos) entries[entry.substr(0, eq)] = entry.substr(eq + 1);
        }
        FreeEnvironmentStringsA(all);
    }
    for (const auto& [name, value] : variables) entries[name] = value;
    std::string block;
    for (const auto& [name, value] : entries) {
        block += name + "=" + value;
        block += '\0';
    }
    block += '\0';
    return block;
}

}  // namespace

ChildOutcome runChild(const std::vector<std::string>& arguments, const Environment& variables,
                      std::chrono::milliseconds timeout) {
    ChildOutcome o;
    if (arguments.empty()) {
        o.error = "no program given";
        return o;
    }
    std::string commandLine;
    for (const std::string& a : arguments) commandLine += (commandLine.empty() ? "" : " ") + quoted(a);
    std::string block = environmentBlock(variables);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, block.data(),
                        nullptr, &startup, &process)) {
        o.error = win32::systemErrorText(GetLastError());
        return o;
    }
    CloseHandle(process.hThread);
    const DWORD waited = WaitForSingleObject(process.hProcess, static_cast<DWORD>(timeout.count()));
    if (waited == WAIT_TIMEOUT) {
        TerminateProcess(process.hProcess, 124);
        WaitForSingleObject(process.hProcess, INFINITE);
        o.end = ChildOutcome::End::TimedOut;
    } else {
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        // An exception that ended the process (an access violation...) leaves its
        // code, which has the two top bits set.
        if ((code & 0xC0000000u) == 0xC0000000u) {
            o.end = ChildOutcome::End::Signalled;
            o.signal = static_cast<int>(code & 0xFFFF);
        } else {
            o.end = ChildOutcome::End::Exited;
            o.status = static_cast<int>(code);
        }
    }
    CloseHandle(process.hProcess);
    return o;
}

std::vector<std::string> ownCommandLine() {
    return {};
}

}  // namespace gravo::platform
