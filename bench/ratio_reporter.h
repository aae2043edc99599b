// A console reporter that also collects items per second by <workload>/<implementation>
// and, at the end, prints each workload's ratios against the drawing layer and the
// goals of targets.h. Medians when the run is repeated. Does not run anything.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace gravo::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Figures {
        std::vector<double> perRun;
        double median = 0;  // reported by the library when repetitions are aggregated
    };
    double itemsPerSecond(const std::string& workload, const std::string& implementation) const;
    double slowestRepetition(const std::string& workload, const std::string& implementation) const;
    void addFrameBudgets();
    void printRatios(std::ostream& out) const;

    std::map<std::string, std::map<std::string, Figures>> figures_;  // workload, implementation
};

}  // namespace gravo::bench
