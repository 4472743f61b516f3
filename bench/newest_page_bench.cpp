// How long the newest page takes, from opening it on empty caches to its 32
// tiles all showing their thumbnails, against the sample site answering every
// request after a fixed latency: the page as it runs (several requests at
// once on kept connections) beside the same page with one request at a time.
// The real page code runs on the headless backend; the site runs in process.
//
//   newest_page_bench [--latency-ms N] [--runs N]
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
#include "player/player.h"
#include "pages/newest_page.h"
#include "pages/page_options.h"
#include "platform/headless/headless_backend.h"
#include "sample_site.h"
#include "skin/control_access.h"
#include "skin/skin_manager.h"
#include "skin/skin_registry.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
  double seconds = 0;
  double listingSeconds = 0;  // until the records were in, before the first thumbnail
  std::size_t requests = 0;
  bool complete = false;
};

bool allTilesShowPictures(const gb::NewestPage& page) {
  const gb::PictureGrid& grid = page.tiles();
  if (grid.pictures.size() != static_cast<std::size_t>(gb::kTileCount)) return false;
  for (const std::string& picture : grid.pictures)
    if (gb::ControlAccess::getPicture(page.window(), picture).empty()) return false;
  return true;
}

// One cold start of the page: a fresh data root and a fresh site.
Run measureOnce(int latencyMs, int fetchLimit) {
  std::string root = (std::filesystem::temp_directory_path() / "gb-bench-XXXXXX").string();
  if (!mkdtemp(root.data())) return {};
  setenv("GAMEBOX_HOME", root.c_str(), 1);
  gb::sample::SampleSiteOptions siteOptions;
  siteOptions.latencyMs = latencyMs;
  gb::sample::SampleSite site(siteOptions);
  if (site.start() <= 0) return {};
  setenv("GAMEBOX_CATALOGUE_SITE", site.address().c_str(), 1);

  auto backend = std::make_unique<gb::platform::HeadlessBackend>();
  gb::platform::installBackend(std::move(backend));
  gb::skinRegistry().clear();
  gb::platform::WindowSpec spec;
  spec.rect = {50, 50, 800, 550};
  const gb::WindowHandle host = gb::platform::backend().createWindow(spec);
  gb::SkinManager::skinWindow(host, gb::kWindowTopLevel, gb::WindowLook{}, gb::WindowDefaults{});

  Run run;
  const Clock::time_point start = Clock::now();
  {
    gb::PageOptions options;
    options.fetchLimit = fetchLimit;
    gb::Player player;  // no tile is clicked
    std::unique_ptr<gb::NewestPage> page = gb::NewestPage::open(host, player, std::move(options));
    const std::string tab = gb::SkinManager::addTabPage(host, "tab", {}, {}, page->window());
    gb::ControlAccess::selectTabPage(host, tab);
    const Clock::time_point giveUp = start + std::chrono::seconds(60);
    auto done = [&] { return page->workerIdle() && allTilesShowPictures(*page); };
    auto listed = [&] { return !page->games().empty(); };
    while (!listed() && Clock::now() < giveUp) gb::platform::backend().waitDispatching(listed, 10);
    run.listingSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    while (!done() && Clock::now() < giveUp) gb::platform::backend().waitDispatching(done, 10);
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.complete = done();
    run.requests = site.requestLog().size();
  }
  gb::skinRegistry().clear();
  gb::platform::installBackend(nullptr);
  site.stop();
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
  return run;
}

using gb::bench::median;

// Median seconds of runs cold starts; prints each run.
double measure(const char* what, int latencyMs, int fetchLimit, int runs) {
  std::vector<double> seconds;
  for (int i = 0; i < runs; ++i) {
    const Run run = measureOnce(latencyMs, fetchLimit);
    std::printf("  %-26s run %d: %.3f s (records in after %.3f s), %zu requests%s\n", what, i + 1, run.seconds,
                run.listingSeconds, run.requests, run.complete ? "" : " (NOT all tiles filled)");
    seconds.push_back(run.seconds);
  }
  return median(seconds);
}

}  // namespace

int main(int argc, char** argv) {
  const auto [latencyMs, runs] = gb::bench::parseLatencyAndRuns(argc, argv);
  std::printf("newest page, open to 32 thumbnails shown; cold caches; sample site answering after %d ms\n",
              latencyMs);
  const std::string parallelName = std::to_string(gb::kPageFetchesAtOnce) + " requests at once";
  const double parallel = measure(parallelName.c_str(), latencyMs, gb::kPageFetchesAtOnce, runs);
  const double serial = measure("one request at a time", latencyMs, 1, runs);
  std::printf("median, %s: %.3f s\n", parallelName.c_str(), parallel);
  std::printf("median, one request at a time: %.3f s\n", serial);
  std::printf("ratio: %.2f times faster\n", parallel > 0 ? serial / parallel : 0.0);
  return 0;
}
