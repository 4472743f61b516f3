#pragma once
// What the page benchmarks share: the median of their runs and their two flags.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace gb::bench {

inline double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// --latency-ms N (the sample site's delay per answer) and --runs N.
struct LatencyAndRuns {
  int latencyMs = 50;
  int runs = 3;
};

inline LatencyAndRuns parseLatencyAndRuns(int argc, char** argv) {
  LatencyAndRuns parsed;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--latency-ms") parsed.latencyMs = std::atoi(argv[i + 1]);
    else if (flag == "--runs") parsed.runs = std::max(1, std::atoi(argv[i + 1]));
  }
  return parsed;
}

}  // namespace gb::bench
