// Writing and reading run summaries.
#include "summary_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "run_settings.h"

namespace gravo::platform::run {

// Joins texts that jsonString has already quoted, so {"a", "b"} becomes ["a", "b"] and an empty
// vector becomes []. The result is a finished JSON value, the form setMember expects.
std::string jsonStrings(const std::vector<std::string>& texts) {
    std::string out = "[";
    for (std::size_t i = 0; i < texts.size(); ++i) out += (i ? ", " : "") + jsonString(texts[i]);
    return out + "]";
}

// The value must already be JSON text, because writeSummary puts it out without quoting it. A
// replaced member keeps its place in the list.
void setMember(SummaryMembers& members, std::string name, std::string value) {
    for (auto& [n, v] : members)
        if (n == name) {
            v = std::move(value);
            return;
        }
    members.emplace_back(std::move(name), std::move(value));
}

bool writeSummary(const std::string& path, const SummaryMembers& members) {
    SummaryMembers ordered;
    // The wanted names drive the outer loop, so the members' own order does not matter here:
    // events followed by program comes out as program, events. Names without a member are skipped.
    for (const char* name : kSummaryOrder)
        for (const auto& m : members)
            if (m.first == name) ordered.push_back(m);
    // The comparison is by text, not by pointer, because m.first is a std::string. Members with
    // names outside the list keep their relative order.
    for (const auto& m : members)
        if (std::find(std::begin(kSummaryOrder), std::end(kSummaryOrder), m.first) == std::end(kSummaryOrder))
            ordered.push_back(m);
    const std::string temporary = path + ".partial";
    {
        // This block ends before the rename so that the stream is closed by then.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << "{\n";
        for (std::size_t i = 0; i < ordered.size(); ++i)
            out << "  " << jsonString(ordered[i].first) << ": " << ordered[i].second
                << (i + 1 < ordered.size() ? ",\n" : "\n");
        out << "}\n";
        // Buffered output may fail only when it is flushed, so this check comes before the old
        // summary is replaced.
        if (!out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) std::filesystem::remove(temporary, error);
    return !error;
}

// Relies on the layout writeSummary produces, one member a line with two leading spaces, and skips
// lines that do not fit it, such as the braces. A readable file without members gives an empty
// list, not nullopt.
std::optional<SummaryMembers> readSummary(const std::string& path) {
    const auto text = readTextFile(path);
    if (!text) return std::nullopt;
    SummaryMembers members;
    std::string_view rest = *text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        // "  "name": value," : the name has no quote or backslash of its own.
        if (!line.starts_with("  \"")) continue;
        // The search starts after the two spaces and the opening quote. In a line reading status
        // with value 0, the closing quote is at 9, so the name is the 6 characters from 3 and the
        // value starts at 12.
        const std::size_t close = line.find("\": ", 3);
        if (close == std::string_view::npos) continue;
        std::string_view value = line.substr(close + 3);
        // The comma separates members and is not part of the value; writeSummary adds its own.
        if (value.ends_with(',')) value.remove_suffix(1);
        members.emplace_back(std::string(line.substr(3, close - 3)), std::string(value));
    }
    return members;
}

}  // namespace gravo::platform::run
