// Benchmark runs in milliseconds, reported as their median with the fastest and the slowest.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

inline void MedianWithRange(benchmark::internal::Benchmark* runs, int repetitions = 7) {
    runs->Unit(benchmark::kMillisecond)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly()
        ->ComputeStatistics(
            "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics(
            "max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}
