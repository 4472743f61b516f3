// The skin window procedure's cost for one mouse move over a busy window:
// 32 tiles and 19 buttons, as the catalogue pages have them. "hover" moves
// alternate between a tile and empty space, so every move hit-tests all
// controls and repaints exactly one tile; "hit test only" moves stay over one
// tile, so nothing changes and nothing is repainted. Each move is timed on its
// own and the median and 99th percentile are printed (goal: median under 1 ms).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/messages.h"
#include "skin/builtin_pictures.h"
#include "skin/skin_manager.h"
#include "skin/skin_registry.h"
#include "skin/skin_window_proc.h"

namespace {

using gb::platform::HeadlessBackend;

double nowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// The window: 19 buttons in a row under the title area, 32 tiles in a grid
// of 4 x 8 below them, each tile with a picture and three texts.
struct BusyWindow {
  BusyWindow() {
    auto owned = std::make_unique<HeadlessBackend>();
    headless = owned.get();
    gb::platform::installBackend(std::move(owned));
    gb::platform::WindowSpec spec;
    spec.caption = "bench";
    spec.rect = {0, 0, 800, 600};
    hwnd = headless->createWindow(spec);
    gb::SkinManager::skinWindow(hwnd, gb::kWindowTopLevel, {}, {});
    for (int i = 0; i < 19; ++i) gb::SkinManager::addButton(hwnd, {5 + 41 * i, 85, 38, 20}, "按钮");
    const gb::PictureBytes picture = gb::builtinPicture(gb::BuiltinPicture::TitleBanner);
    for (int i = 0; i < 32; ++i)
      gb::SkinManager::addTile(hwnd, {5 + 197 * (i % 4), 110 + 60 * (i / 4), 190, 55}, picture, "游戏名称",
                               "2010年3月3日", "12345");
    headless->dispatchPending();  // the first paint composes the window
  }
  ~BusyWindow() {
    gb::skinRegistry().clear();
    gb::platform::installBackend(nullptr);
  }
  void move(int x, int y) { headless->sendMouse(hwnd, gb::msg::MouseMove, x, y); }

  HeadlessBackend* headless = nullptr;
  gb::WindowHandle hwnd = 0;
};

void report(benchmark::State& state, std::vector<double>& ns) {
  if (ns.empty()) return;
  std::sort(ns.begin(), ns.end());
  state.counters["median_us"] = ns[ns.size() / 2] / 1000.0;
  state.counters["p99_us"] = ns[ns.size() * 99 / 100] / 1000.0;
}

// The last tile of the grid (bottom right), so the tile stage scans them all.
constexpr int kTileX = 5 + 197 * 3 + 90, kTileY = 110 + 60 * 7 + 25;
constexpr int kEmptyX = 400, kEmptyY = 590;

void BM_HoverMoveWithOneRepaint(benchmark::State& state) {
  BusyWindow window;
  std::vector<double> ns;
  bool overTile = false;
  for (auto _ : state) {
    overTile = !overTile;
    const double start = nowNs();
    window.move(overTile ? kTileX : kEmptyX, overTile ? kTileY : kEmptyY);
    ns.push_back(nowNs() - start);
    if (ns.size() % 1000 == 0) window.headless->clearRecords();
  }
  report(state, ns);
}
BENCHMARK(BM_HoverMoveWithOneRepaint)->Iterations(4000);

void BM_HitTestOnlyMove(benchmark::State& state) {
  BusyWindow window;
  window.move(kTileX, kTileY);
  std::vector<double> ns;
  int step = 0;
  for (auto _ : state) {
    const double start = nowNs();
    window.move(kTileX + (++step % 2), kTileY);
    ns.push_back(nowNs() - start);
  }
  report(state, ns);
}
BENCHMARK(BM_HitTestOnlyMove)->Iterations(20000);

}  // namespace

BENCHMARK_MAIN();
