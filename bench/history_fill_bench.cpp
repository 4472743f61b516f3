// How long a record-list page's fill takes on a big history file: the file
// read, the newest 40 chosen in the exchange's order, their records made and
// the other sections cut from the file in one rewrite — what the history
// page does before it paints its eight tiles. Files of 5,000 and 50,000
// sections (another tool's, or years of use) with GBK names and many equal
// times; the file is written afresh before each run, outside the timing.
// Also the choice of the newest 40 alone, beside the all-pairs exchange on
// the smaller file.
//
//   history_fill_bench [--runs N]
//
// Goal: 50,000 sections filled in under 1 s, and about 10 times the time of
// 5,000 (linear). Prints medians. A figure, not a test: nothing is asserted.
//
// Last figures (2 cores shared with other builds, runs 3): 5,000 sections
// 148 ms, 50,000 sections (8.9 MB) 544 ms: goal met. The newest 40 alone take
// 0.46 ms and 4.66 ms (10.1x); the fill's 3.7x is below 10x because a fixed
// part, the flushed rewrite of the file, weighs more on the small file. The
// all-pairs exchange takes 52 ms on 5,000 sections, so about 5 s on 50,000.
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
// <thread> brings the clocks; the full <chrono> does not compile with a GBK
// execution character set.
#include <thread>
#include <vector>

#include "bench_figures.h"
#include "catalogue/list_file.h"
#include "catalogue/record_files.h"
#include "pages/exchange_sort.h"
#include "pages/list_page_records.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

using gb::bench::median;

// A history of n sections as recordPlay writes them, times spread over a
// year with every tenth one a repeat of another's (ties).
std::string historyBytes(std::size_t n) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> lead(0xB0, 0xD7), trail(0xA1, 0xFE);
  gb::ListFile file;
  std::vector<std::int64_t> times;
  for (std::size_t k = 0; k < n; ++k) {
    const std::string id = std::to_string(100000 + k);
    std::string name;
    for (int c = 0; c < 4; ++c) name += {static_cast<char>(lead(random)), static_cast<char>(trail(random))};
    std::int64_t time = k % 10 == 9 && !times.empty() ? times[random() % times.size()]
                                                      : 1700000000 + static_cast<std::int64_t>(random() % 31536000);
    times.push_back(time);
    file.setValue(id, "名称", name);
    file.setValue(id, "图标", "http://pic.test/img/" + id + "_75.jpg");
    file.setValue(id, "图片", "http://pic.test/img/" + id + "_300.jpg");
    file.setValue(id, "星级", "4");
    file.setValue(id, "地址", "http://pic.test/flash/" + id + ".swf");
    file.setValue(id, "最后", std::to_string(time));
    file.setValue(id, "次数", std::to_string(k % 7 + 1));
  }
  return file.serialise();
}

struct Figures {
  double fillMs = 0, selectMs = 0;
};

Figures measure(const std::filesystem::path& root, std::size_t sections, int runs) {
  const std::filesystem::path history = root / "Data" / "Recently.Q-MDB";
  const std::string bytes = historyBytes(sections);
  const gb::ListFile parsed = gb::ListFile::parse(bytes);
  std::vector<std::int64_t> times;
  for (const std::string& id : parsed.sectionNames()) times.push_back(std::stoll(parsed.value(id, "最后")));

  std::vector<double> fills, selects;
  std::size_t kept = 0;
  for (int run = 0; run < runs; ++run) {
    if (!gb::replaceListFile(history, gb::ListFile::parse(bytes))) return {};
    const Clock::time_point start = Clock::now();
    gb::ListPageEntries entries = gb::readListPageEntries({history, "最后", history});
    if (!gb::dropSections(history, entries.dropped)) return {};
    fills.push_back(millisecondsSince(start));
    kept = entries.records.size();

    const Clock::time_point selectStart = Clock::now();
    const std::vector<std::size_t> newest = gb::newestFirstFew(times, gb::kListRecordCap);
    selects.push_back(millisecondsSince(selectStart));
    if (newest.size() != kept) std::fprintf(stderr, "kept %zu, chose %zu\n", kept, newest.size());
  }
  std::printf("%6zu sections (%5.1f MB): fill %8.1f ms (kept %zu), newest 40 alone %6.2f ms\n", sections,
              static_cast<double>(bytes.size()) / 1e6, median(fills), kept, median(selects));
  return {median(fills), median(selects)};
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[++i]));
  std::string root = (std::filesystem::temp_directory_path() / "gb-history-bench-XXXXXX").string();
  if (!mkdtemp(root.data())) return 1;

  const Figures small = measure(root, 5000, runs);
  const Figures large = measure(root, 50000, runs);
  std::printf("50,000 / 5,000: fill %.1fx, newest 40 %.1fx (linear: about 10x); goal under 1000 ms: %s\n",
              large.fillMs / std::max(small.fillMs, 1e-6), large.selectMs / std::max(small.selectMs, 1e-6),
              large.fillMs > 0 && large.fillMs < 1000 ? "met" : "not met");

  // The all-pairs exchange for comparison, on the smaller file only.
  std::vector<std::int64_t> times(5000);
  std::mt19937 random(7);
  for (std::int64_t& t : times) t = static_cast<std::int64_t>(random() % 100000);
  const Clock::time_point start = Clock::now();
  const std::vector<std::size_t> all = gb::newestFirst(times);
  std::printf("all-pairs exchange on 5,000 sections: %.1f ms (it grows with the square)\n", millisecondsSince(start));

  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
  return all.empty() ? 1 : 0;
}
