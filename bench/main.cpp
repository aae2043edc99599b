// The benchmark program: Google Benchmark's usual flags, the console output, and the
// ratio table at the end (ratio_reporter.h). --benchmark_out writes JSON as usual.
// On a shared machine, quote medians of one run with the repetitions interleaved,
// so that a busy moment does not fall on one implementation alone:
//   gravo_bench --benchmark_min_time=0.2 --benchmark_repetitions=5
//               --benchmark_enable_random_interleaving=true
//               --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <string>

#include "platform/backend.h"
#include "ratio_reporter.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // A process draws in one kind of window. Its windows are headless unless the run
    // is of the X11 end-to-end benchmarks alone, whatever order the benchmarks come in.
    if (benchmark::GetBenchmarkFilter().rfind("e2e/", 0) != 0)
        gravo::platform::chooseBackend(gravo::platform::kHeadlessBackend);
    gravo::bench::RatioReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
