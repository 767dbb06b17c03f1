#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

// Prints the runs as the console does and keeps each benchmark's real time per iteration in
// milliseconds: under --benchmark_repetitions the median of its repetitions, else its one run.
// A benchmark is named by its function (with its capture) and its arguments, e.g. "BM_Delete/10".
class TimeCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // The median comes after the repetitions it sums up; mean, deviation and the
            // rest are no time of one run.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            if (run.error_occurred)
                continue;
            m_millis[nameOf(run)] =
                run.GetAdjustedRealTime() * 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // 0 when the benchmark did not run.
    double millis(const std::string& name) const {
        const auto found = m_millis.find(name);
        return found == m_millis.end() ? 0.0 : found->second;
    }

    double ratio(const std::string& name, const std::string& base) const {
        const double below = millis(base);
        return below > 0 ? millis(name) / below : 0.0;
    }

private:
    static std::string nameOf(const Run& run) {
        return run.run_name.args.empty() ? run.run_name.function_name
                                         : run.run_name.function_name + '/' + run.run_name.args;
    }

    std::map<std::string, double> m_millis;
};
