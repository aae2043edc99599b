// Collecting the figures and printing the ratio table.
#include "ratio_reporter.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "targets.h"

namespace gravo::bench {

namespace {

double medianOf(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t mid = v.size() / 2;
    return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

std::string twoDecimals(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.error_occurred) continue;
        const auto counter = run.counters.find("items_per_second");
        if (counter == run.counters.end()) continue;
        const std::string name = run.run_name.function_name;
        const std::size_t slash = name.find('/');
        if (slash == std::string::npos) continue;
        Figures& f = figures_[name.substr(0, slash)][name.substr(slash + 1)];
        if (run.run_type == Run::RT_Iteration) {
            f.perRun.push_back(counter->second.value);
        } else if (run.aggregate_name == "median") {
            f.median = counter->second.value;
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    printRatios(GetOutputStream());
}

double RatioReporter::itemsPerSecond(const std::string& workload,
                                     const std::string& implementation) const {
    const auto w = figures_.find(workload);
    if (w == figures_.end()) return 0;
    const auto i = w->second.find(implementation);
    if (i == w->second.end()) return 0;
    return i->second.median > 0 ? i->second.median : medianOf(i->second.perRun);
}

void RatioReporter::printRatios(std::ostream& out) const {
    out << "\nRatios of items per second, measured in this run (medians when repeated)\n";
    out << padded("workload", 14) << padded("subject / reference", 44) << padded("ratio", 10)
        << "goal\n";
    int missed = 0;
    for (const auto& [workload, implementations] : figures_) {
        for (const auto& [subject, unused] : implementations) {
            for (const auto& [reference, alsoUnused] : implementations) {
                const Target* goal = nullptr;
                for (const Target& t : kTargets) {
                    if (t.workload == workload && t.subject == subject && t.reference == reference)
                        goal = &t;
                }
                // Every figure against the layer, and the goals.
                if (subject == reference || (subject != "gravo" && !goal)) continue;
                const double a = itemsPerSecond(workload, subject);
                const double b = itemsPerSecond(workload, reference);
                if (a <= 0 || b <= 0) continue;
                const double ratio = a / b;
                std::string verdict;
                if (goal) {
                    const bool met = ratio >= goal->minimum;
                    missed += met ? 0 : 1;
                    verdict = ">= " + twoDecimals(goal->minimum) + (met ? "  met" : "  MISSED");
                }
                out << padded(workload, 14) << padded(subject + " / " + reference, 44)
                    << padded(twoDecimals(ratio), 10) << verdict << '\n';
            }
        }
    }
    out << (missed ? std::to_string(missed) + " goal(s) missed\n"
                   : "all goals measured here met\n");
}

}  // namespace gravo::bench
