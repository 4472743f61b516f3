// Clicks on a page of eight game tiles whose thumbnails are 4096 x 4096
// JPEG files, as a hostile or careless catalogue may serve them. The
// loading thread decodes each once into its 77 x 77 tile surface
// ("prepare", off the UI thread); afterwards a click (press and release
// on a tile: it is selected and repainted) and a tab switch (the whole page
// composed) only copy the kept surfaces. "unprepared" clicks meet pictures
// that nobody prepared: the paint leaves the picture out, hands it to the
// store's thread and answers at once. Each click is timed on its own;
// median and 99th percentile in microseconds (goal: a click answered within
// a frame, 16 ms).
//
// Last figures (January 2027, shared machine, load 8.7 on 15 cores; medians
// / 99th percentiles):
//   prepare one 4096 x 4096 thumbnail (off the UI thread)   182 ms / 1004 ms
//   click on a tile, prepared                               0.46 ms / 0.56 ms
//   tab switch (compose the page), prepared                 2.0 ms / 2.5 ms
//   click on a tile, unprepared                             0.53 ms / 0.77 ms
// Before, every paint of such a tile decoded its picture again on the UI
// thread (the prepare figure, per tile and per paint, since the decoded
// pictures' cache held one of them at a time).
#include <benchmark/benchmark.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <time.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "draw/picture_store.h"
#include "pages/all_games_page.h"
#include "platform/headless/headless_backend.h"
#include "platform/messages.h"
#include "skin/picture_preparation.h"
#include "skin/skin_lookup.h"
#include "skin/skin_manager.h"
#include "skin/skin_painter.h"
#include "skin/skin_registry.h"

namespace {

using gb::platform::HeadlessBackend;

double nowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// A 4096 x 4096 JPEG with a gradient and fine detail, different for each seed.
std::string bigThumbnail(int seed) {
  constexpr int kSide = 4096;
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, kSide, kSide);
  guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      guchar* p = pixels + y * stride + x * 3;
      p[0] = static_cast<guchar>(x / 16 + seed * 40);
      p[1] = static_cast<guchar>(y / 16);
      p[2] = static_cast<guchar>(((x ^ y) & 0x1F) * 8);
    }
  gchar* buffer = nullptr;
  gsize size = 0;
  gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "jpeg", nullptr, "quality", "85", nullptr);
  std::string bytes(buffer, size);
  g_free(buffer);
  g_object_unref(pixbuf);
  return bytes;
}

const std::vector<std::string>& thumbnails() {
  static const std::vector<std::string> all = [] {
    std::vector<std::string> made;
    for (int k = 0; k < gb::kAllTileCount; ++k) made.push_back(bigThumbnail(k));
    return made;
  }();
  return all;
}

// The all-games page's eight tiles in a window of the main window's size.
struct TilePage {
  explicit TilePage(bool prepared) {
    gb::draw::PictureStore::instance().clear();
    auto owned = std::make_unique<HeadlessBackend>();
    headless = owned.get();
    gb::platform::installBackend(std::move(owned));
    gb::platform::WindowSpec spec;
    spec.caption = "bench";
    spec.rect = {0, 0, 800, 550};
    hwnd = headless->createWindow(spec);
    windowIndex = gb::SkinManager::skinWindow(hwnd, gb::kWindowTopLevel, {}, {});
    for (int t = 1; t <= gb::kAllTileCount; ++t) {
      const std::string& picture = thumbnails()[static_cast<std::size_t>(t - 1)];
      if (prepared) gb::prepareTilePicture(picture, gb::allTileBox(t));
      gb::SkinManager::addTile(hwnd, gb::allTileBox(t), picture, "游戏名称", "评分: 4 / 10 分", "类型: 益智");
    }
    headless->dispatchPending();
  }
  ~TilePage() {
    gb::skinRegistry().clear();
    gb::platform::installBackend(nullptr);
  }
  void click(int t) {
    const gb::Box box = gb::allTileBox(t);
    headless->sendMouse(hwnd, gb::msg::LeftButtonDown, box.left + 200, box.top + 40);
    headless->sendMouse(hwnd, gb::msg::LeftButtonUp, box.left + 200, box.top + 40);
  }

  HeadlessBackend* headless = nullptr;
  gb::WindowHandle hwnd = 0;
  int windowIndex = -1;
};

void report(benchmark::State& state, std::vector<double>& ns) {
  if (ns.empty()) return;
  std::sort(ns.begin(), ns.end());
  state.counters["median_us"] = ns[ns.size() / 2] / 1000.0;
  state.counters["p99_us"] = ns[ns.size() * 99 / 100] / 1000.0;
}

void BM_PrepareOneThumbnail(benchmark::State& state) {
  std::vector<double> ns;
  std::size_t k = 0;
  for (auto _ : state) {
    gb::draw::PictureStore::instance().clear();
    const double start = nowNs();
    gb::prepareTilePicture(thumbnails()[k++ % thumbnails().size()], gb::allTileBox(1));
    ns.push_back(nowNs() - start);
  }
  report(state, ns);
}
BENCHMARK(BM_PrepareOneThumbnail)->Iterations(8)->Unit(benchmark::kMillisecond);

void BM_ClickOnATilePrepared(benchmark::State& state) {
  TilePage page(true);
  std::vector<double> ns;
  int t = 0;
  for (auto _ : state) {
    const double start = nowNs();
    page.click(t++ % gb::kAllTileCount + 1);
    ns.push_back(nowNs() - start);
    if (ns.size() % 200 == 0) page.headless->clearRecords();
  }
  report(state, ns);
}
BENCHMARK(BM_ClickOnATilePrepared)->Iterations(800);

void BM_TabSwitchComposePrepared(benchmark::State& state) {
  TilePage page(true);
  std::vector<double> ns;
  for (auto _ : state) {
    const double start = nowNs();
    gb::SkinPainter::composeWindow(page.windowIndex);
    ns.push_back(nowNs() - start);
    if (ns.size() % 50 == 0) page.headless->clearRecords();
  }
  report(state, ns);
}
BENCHMARK(BM_TabSwitchComposePrepared)->Iterations(200);

// Each click's tile is one nobody prepared (the store is emptied before it).
void BM_ClickOnATileUnprepared(benchmark::State& state) {
  TilePage page(false);
  std::vector<double> ns;
  int t = 0;
  for (auto _ : state) {
    gb::draw::PictureStore::instance().clear();
    const double start = nowNs();
    page.click(t++ % gb::kAllTileCount + 1);
    ns.push_back(nowNs() - start);
  }
  report(state, ns);
}
BENCHMARK(BM_ClickOnATileUnprepared)->Iterations(16);

}  // namespace

BENCHMARK_MAIN();
