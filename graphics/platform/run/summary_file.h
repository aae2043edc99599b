// The summary of a run: one JSON object whose members are written one a line, so
// that gravo-run can add what only it knows (how the process ended) to the
// library's summary without a JSON reader.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/json_text.h"

namespace gravo::platform::run {

// Member names and their JSON values, in order.
using SummaryMembers = std::vector<std::pair<std::string, std::string>>;

// The members in the order a summary lists them.
inline constexpr const char* kSummaryOrder[] = {
    "program", "args",   "ended",  "status", "signal", "program_ms",        "wall_ms", "windows",
    "pictures", "events", "errors", "stderr", "no_window_message"};

std::string jsonStrings(const std::vector<std::string>& texts);

// Writes the object (members in kSummaryOrder, then any others) to a new file put
// in the place of the old one, so a reader never sees half a summary.
bool writeSummary(const std::string& path, const SummaryMembers& members);
// The members of a summary this module wrote; none when it cannot be read.
std::optional<SummaryMembers> readSummary(const std::string& path);
// Sets a member, replacing one of that name.
void setMember(SummaryMembers& members, std::string name, std::string value);

}  // namespace gravo::platform::run
