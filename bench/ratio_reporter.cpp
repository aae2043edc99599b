// Collecting the figures and printing the ratio table.
#include "ratio_reporter.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "targets.h"

namespace gravo::bench {

namespace {

// Takes its own copy, since sorting would otherwise reorder the caller's figures. An even count
// gives the mean of the middle two: 1, 2, 4, 10 gives 3. Empty input gives 0, which the ratio code
// reads as no figure.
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

// Text already as wide as the column comes back whole, so a long name pushes the later columns
// right instead of being cut.
std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

}  // namespace

// Adds to what earlier calls collected. Runs skipped here only miss the ratio table: the base
// class still prints them.
void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.error_occurred) continue;
        const auto counter = run.counters.find("items_per_second");
        if (counter == run.counters.end()) continue;
        // The implementation is the last part of the name (workloads may have parts).
        const std::string name = run.run_name.function_name;
        // run/game_1000_frames/gravo_run splits into run/game_1000_frames and gravo_run. The
        // function name leaves out suffixes such as /real_time, which would otherwise be taken for
        // the implementation.
        const std::size_t slash = name.rfind('/');
        if (slash == std::string::npos) continue;
        const std::string workload = name.substr(0, slash);
        // Repetitions pile up in perRun, while the library's median is kept apart. Other
        // aggregates (mean, stddev) are dropped, so they never count as repetitions.
        auto keep = [&](const std::string& implementation, double value) {
            Figures& f = figures_[workload][implementation];
            if (run.run_type == Run::RT_Iteration) {
                f.perRun.push_back(value);
            } else if (run.aggregate_name == "median") {
                f.median = value;
            }
        };
        keep(name.substr(slash + 1), counter->second.value);
        // A loop that presents reports how many of its frames were shown.
        const auto shown = run.counters.find("shown_per_second");
        if (shown != run.counters.end()) keep("shown", shown->second.value);
    }
    ConsoleReporter::ReportRuns(runs);
}

// The budgets go in before printing, because the table reads them as ordinary figures.
void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    addFrameBudgets();
    printRatios(GetOutputStream());
}

// For the end-to-end frame loops: what drawing a frame and then presenting it would
// give in series (drawing+xshm), and the most frames that could be shown
// (min_loop_xshm), so that the goals are ratios like the others.
void RatioReporter::addFrameBudgets() {
    // Only the inner maps grow here, so the walk over the workloads stays valid.
    for (auto& [workload, implementations] : figures_) {
        const double drawing = itemsPerSecond(workload, "drawing");
        const double present = itemsPerSecond(workload, "xshm");
        const double loop = itemsPerSecond(workload, "loop");
        // Times add up, not rates: 300 drawn/s and 600 presented/s give 1 / (1/300 + 1/600) = 200
        // frames/s. The test for zero also keeps the divisions defined.
        if (drawing > 0 && present > 0)
            implementations["drawing+xshm"].median = 1 / (1 / drawing + 1 / present);
        if (loop > 0 && present > 0)
            implementations["min_loop_xshm"].median = std::min(loop, present);
    }
}

// Looks up with find, so asking for an absent figure adds no empty entry. The library's median
// comes first, then one worked out from the repetitions; 0 means nothing was measured.
double RatioReporter::itemsPerSecond(const std::string& workload,
                                     const std::string& implementation) const {
    const auto w = figures_.find(workload);
    if (w == figures_.end()) return 0;
    const auto i = w->second.find(implementation);
    if (i == w->second.end()) return 0;
    return i->second.median > 0 ? i->second.median : medianOf(i->second.perRun);
}

// The subject's slowest repetition; nothing (no verdict) when the repetitions
// were not reported.
double RatioReporter::slowestRepetition(const std::string& workload,
                                        const std::string& implementation) const {
    const auto w = figures_.find(workload);
    if (w == figures_.end()) return 0;
    const auto i = w->second.find(implementation);
    if (i == w->second.end() || i->second.perRun.empty()) return 0;
    // The figures are rates, so the smallest belongs to the slowest repetition.
    return *std::min_element(i->second.perRun.begin(), i->second.perRun.end());
}

void RatioReporter::printRatios(std::ostream& out) const {
    out << "\nRatios of items per second, measured in this run (medians when repeated)\n";
    out << padded("workload", 26) << padded("subject / reference", 52) << padded("ratio", 10)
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
                // Only the subject is held to its slowest repetition; the reference stays a
                // median. Subject runs of 90, 100 and 110 against 100 give 0.90.
                bool worst = goal && goal->reading == Reading::EveryRepetition;
                double a = worst ? slowestRepetition(workload, subject) : 0;
                if (a <= 0) {  // not repeated, or the repetitions not reported
                    worst = false;
                    a = itemsPerSecond(workload, subject);
                }
                const double b = itemsPerSecond(workload, reference);
                // A pair lacking either figure gets no row and does not count as missed.
                if (a <= 0 || b <= 0) continue;
                const double ratio = a / b;
                std::string verdict;
                if (goal) {
                    // Compares the unrounded ratio: 0.796 against a goal of 0.8 prints as 0.80 and
                    // is still missed.
                    const bool met = ratio >= goal->minimum;
                    missed += met ? 0 : 1;
                    verdict = ">= " + twoDecimals(goal->minimum) + (met ? "  met" : "  MISSED");
                    if (worst) verdict += "  (slowest repetition)";
                }
                out << padded(workload, 26) << padded(subject + " / " + reference, 52)
                    << padded(twoDecimals(ratio), 10) << verdict << '\n';
            }
        }
    }
    out << (missed ? std::to_string(missed) + " goal(s) missed\n"
                   : "all goals measured here met\n");
}

}  // namespace gravo::bench
