// How long the history page takes to fill when none of its eight pictures is
// on disk yet, against the sample site answering every request after a fixed
// latency: the page as it runs (several pictures at once) beside the same
// page fetching one picture at a time. The real page code runs on the
// headless backend, its fill on the UI thread as in the program; the site
// runs in process.
//
//   history_page_bench [--latency-ms N] [--runs N]
//
// Prints the median of the runs for both ways and their ratio. A figure, not
// a test: nothing is asserted.
#include <stdlib.h>

#include <algorithm>
// <thread> brings the clocks; the full <chrono> does not compile with a GBK
// execution character set.
#include <thread>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_figures.h"
#include "base/host_settings.h"
#include "catalogue/list_file.h"
#include "catalogue/record_files.h"
#include "net/dispatching_wait.h"
#include "player/player.h"
#include "pages/history_page.h"
#include "platform/headless/headless_backend.h"
#include "sample_site.h"
#include "skin/skin_manager.h"
#include "skin/skin_registry.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
  double seconds = 0;
  std::size_t requests = 0;
  bool complete = false;
};

// Eight games of the site's puzzle listing in the play history, none of
// their pictures kept yet.
bool writeHistory(const gb::sample::SampleSite& site) {
  const auto expected = site.expectedRecords(gb::sample::Listing::Category, "39", 1);
  if (expected.size() < 8) return false;
  std::int64_t time = 1'700'000'000;
  for (std::size_t i = 0; i < 8; ++i) {
    const auto& e = expected[i];
    const gb::GameRecord game{e.id, e.name, e.iconUrl, e.pictureUrl, e.rating, e.address, {}, {}, e.type};
    if (!gb::recordPlay(game, ++time)) return false;
  }
  return true;
}

Run measureOnce(int latencyMs, bool serial) {
  std::string root = (std::filesystem::temp_directory_path() / "gb-bench-XXXXXX").string();
  if (!mkdtemp(root.data())) return {};
  setenv("GAMEBOX_HOME", root.c_str(), 1);
  if (serial) setenv("GAMEBOX_SERIAL_FETCH", "1", 1);
  else unsetenv("GAMEBOX_SERIAL_FETCH");
  gb::sample::SampleSiteOptions siteOptions;
  siteOptions.latencyMs = latencyMs;
  gb::sample::SampleSite site(siteOptions);
  if (site.start() <= 0) return {};
  setenv("GAMEBOX_CATALOGUE_SITE", site.address().c_str(), 1);
  if (!writeHistory(site)) return {};

  gb::platform::installBackend(std::make_unique<gb::platform::HeadlessBackend>());
  gb::setDispatchingWait({.isDispatchingThread = [] { return gb::platform::backend().isUiThread(); },
                          .wait = [](const std::function<bool()>& done,
                                     int idleLimitMs) { return gb::platform::backend().waitDispatching(done, idleLimitMs); },
                          .wake = [] { gb::platform::backend().wake(); }});
  gb::skinRegistry().clear();
  gb::platform::WindowSpec spec;
  spec.rect = {50, 50, 800, 550};
  const gb::WindowHandle host = gb::platform::backend().createWindow(spec);
  gb::SkinManager::skinWindow(host, gb::kWindowTopLevel, gb::WindowLook{}, gb::WindowDefaults{});

  Run run;
  {
    const std::size_t before = site.requestLog().size();
    const Clock::time_point start = Clock::now();
    // The page fills before open returns.
    gb::Player player;  // no tile is clicked
    std::unique_ptr<gb::RecordListPage> page = gb::HistoryPage::open(host, player);
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.requests = site.requestLog().size() - before;
    run.complete = page && page->records().size() == 8;
  }
  gb::setDispatchingWait({});
  gb::skinRegistry().clear();
  gb::platform::installBackend(nullptr);
  site.stop();
  unsetenv("GAMEBOX_SERIAL_FETCH");
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
  return run;
}

using gb::bench::median;

double measure(const char* what, int latencyMs, bool serial, int runs) {
  std::vector<double> seconds;
  for (int i = 0; i < runs; ++i) {
    const Run run = measureOnce(latencyMs, serial);
    std::printf("  %-26s run %d: %.3f s, %zu requests%s\n", what, i + 1, run.seconds, run.requests,
                run.complete ? "" : " (NOT all eight games listed)");
    seconds.push_back(run.seconds);
  }
  return median(seconds);
}

}  // namespace

int main(int argc, char** argv) {
  const auto [latencyMs, runs] = gb::bench::parseLatencyAndRuns(argc, argv);
  std::printf("history page, eight pictures fetched during its fill; sample site answering after %d ms\n",
              latencyMs);
  const double parallel = measure("several requests at once", latencyMs, false, runs);
  const double serial = measure("one request at a time", latencyMs, true, runs);
  std::printf("median, several requests at once: %.3f s (goal < 0.200)\n", parallel);
  std::printf("median, one request at a time: %.3f s\n", serial);
  std::printf("ratio: %.2f times faster\n", parallel > 0 ? serial / parallel : 0.0);
  return 0;
}
