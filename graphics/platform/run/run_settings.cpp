// Reading the run's settings from the environment.
#include "run_settings.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/library_output.h"

namespace gravo::platform::run {

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

void complain(const std::string& line) {
    writeLibraryLine("GRAVO: " + line);
}

std::optional<std::uint32_t> millisecondsOf(std::string_view text) {
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void appendScript(Script& into, std::variant<Script, ScriptError> parsed, const std::string& where) {
    if (auto* error = std::get_if<ScriptError>(&parsed)) {
        complain(where + ":" + std::to_string(error->line) + ": " + error->expected +
                 " (the script is not played)");
        return;
    }
    for (auto& e : std::get<Script>(parsed)) into.push_back(std::move(e));
}

}  // namespace

std::variant<CaptureMoments, std::string> parseCaptureMoments(std::string_view list) {
    CaptureMoments m;
    const char* expected = "a list of input, swap, every=MS and exit, separated by commas";
    for (std::size_t start = 0;;) {
        const std::size_t comma = list.find(',', start);
        const std::string_view item = list.substr(start, comma - start);
        if (item == "input") {
            m.input = true;
        } else if (item == "swap") {
            m.swap = true;
        } else if (item == "exit") {
            m.exit = true;
        } else if (item.starts_with("every=")) {
            const auto ms = millisecondsOf(item.substr(6));
            if (!ms || *ms == 0) return std::string(expected) + " (every= takes a number above 0)";
            m.everyMs = *ms;
        } else {
            return std::string(expected) + ", not '" + std::string(item) + "'";
        }
        if (comma == std::string_view::npos) return m;
        start = comma + 1;
    }
}

std::optional<std::string> readTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

RunSettings readRunSettings() {
    RunSettings s;
    const std::string scriptPath = variable(kScriptVariable);
    const std::string keys = variable(kKeysVariable);
    s.captureDir = variable(kCaptureDirVariable);
    s.gifPath = variable(kGifVariable);
    s.summaryPath = variable(kSummaryVariable);
    const std::string clock = variable(kClockVariable);
    const std::string idle = variable(kIdleVariable);
    const std::string captureOn = variable(kCaptureOnVariable);
    s.scripted = !scriptPath.empty() || !keys.empty() || !s.captureDir.empty() ||
                 !s.gifPath.empty() || !s.summaryPath.empty() || !clock.empty() || !idle.empty();

    if (!scriptPath.empty()) {
        if (const auto text = readTextFile(scriptPath))
            appendScript(s.script, parseScript(*text), scriptPath);
        else
            complain(std::string(kScriptVariable) + "=" + scriptPath + " cannot be read");
    }
    if (!keys.empty()) appendScript(s.script, parseKeys(keys), kKeysVariable);

    if (clock == "virtual")
        s.virtualClock = true;
    else if (!clock.empty() && clock != "real")
        complain(std::string(kClockVariable) + "=" + clock + ": expected virtual or real");
    if (!idle.empty()) {
        if (const auto ms = millisecondsOf(idle))
            s.idleMs = *ms;
        else
            complain(std::string(kIdleVariable) + "=" + idle + ": expected milliseconds");
    }
    if (!captureOn.empty()) {
        auto parsed = parseCaptureMoments(captureOn);
        if (auto* m = std::get_if<CaptureMoments>(&parsed))
            s.captureOn = *m;
        else
            complain(std::string(kCaptureOnVariable) + "=" + captureOn + ": expected " +
                     std::get<std::string>(parsed));
    }
    return s;
}

}  // namespace gravo::platform::run
