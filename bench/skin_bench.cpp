// Painting figures of the skin engine on the headless backend: a full
// composition of an 800 x 550 window holding the newest-games grid (32 framed
// thumbnails with captions, 13 pager buttons) under the main window's look,
// and the single-control repaints the mouse causes (a button's and a
// 326 x 90 tile's hover). Goals on the development machine: a hover repaint
// under 1 ms median, a full composition under 8 ms median.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/headless/headless_backend.h"
#include "skin/skin_manager.h"
#include "skin/skin_painter.h"
#include "skin/skin_registry.h"

namespace gb {
namespace {

std::string encodePng(cairo_surface_t* surface) {
  std::string bytes;
  cairo_surface_write_to_png_stream(
      surface,
      [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
      },
      &bytes);
  return bytes;
}

// A 120 x 90 thumbnail: a gradient and a disc whose hues follow the seed.
std::string thumbnail(int seed) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 120, 90);
  cairo_t* cr = cairo_create(surface);
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 120, 90);
  cairo_pattern_add_color_stop_rgb(gradient, 0, 0.5 + 0.5 * std::cos(seed), 0.5, 0.5 + 0.5 * std::sin(seed));
  cairo_pattern_add_color_stop_rgb(gradient, 1, 0.2, 0.3 + 0.02 * seed, 0.6);
  cairo_set_source(cr, gradient);
  cairo_paint(cr);
  cairo_pattern_destroy(gradient);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_arc(cr, 40 + seed % 5 * 10, 45, 22, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_destroy(cr);
  std::string bytes = encodePng(surface);
  cairo_surface_destroy(surface);
  return bytes;
}

// One window for the whole run: the backend and the registry are process-wide.
struct Scene {
  WindowHandle hwnd = 0;
  int windowIndex = -1;
  int tileIndex = -1;
};

Scene& scene() {
  static Scene s = [] {
    platform::installBackend(std::make_unique<platform::HeadlessBackend>());
    Scene made;
    platform::WindowSpec spec;
    spec.caption = "游戏盒子";
    spec.rect = {0, 0, 800, 550};
    made.hwnd = platform::backend().createWindow(spec);
    made.windowIndex = SkinManager::skinWindow(made.hwnd, kWindowTopLevel, {}, {});
    const int dy = 81;
    for (int r = 1; r <= 4; ++r)
      for (int c = 1; c <= 8; ++c) {
        PictureOptions picture;
        picture.framed = 1;
        SkinManager::addPicture(made.hwnd, {(c - 1) * 100 + 10, (r - 1) * 105 + 10 + dy, 77, 80},
                                thumbnail((r - 1) * 8 + c), picture);
        LabelOptions caption;
        caption.centred = 1;
        SkinManager::addLabel(made.hwnd, {(c - 1) * 100 + 10, (r - 1) * 105 + 90 + dy, 77, 20}, "小游戏名字",
                              caption);
      }
    const char* navigation[] = {"到首页", "上一页", "下一页", "到尾页"};
    const int navigationLeft[] = {10, 110, 617, 717};
    for (int i = 0; i < 4; ++i) SkinManager::addButton(made.hwnd, {navigationLeft[i], 435 + dy, 70, 25}, navigation[i]);
    for (int k = 1; k <= 9; ++k)
      SkinManager::addButton(made.hwnd, {204 + (k - 1) * 45, 435 + dy, 30, 25}, std::to_string(k));
    // A tile as the all-games, history and favourites pages make them.
    SkinManager::addTile(made.hwnd, {460, 5, 326, 90}, thumbnail(99), "疯狂赛车", "类型: 动作", "评分: 5 星");
    made.tileIndex = 1;
    SkinPainter::composeWindow(made.windowIndex);
    return made;
  }();
  return s;
}

void fullComposition(benchmark::State& state) {
  Scene& s = scene();
  for (auto _ : state) SkinPainter::composeWindow(s.windowIndex);
}
BENCHMARK(fullComposition)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void buttonHover(benchmark::State& state) {
  Scene& s = scene();
  Button& button = skinRegistry().at(s.windowIndex).controls.buttons[1];
  int i = 0;
  for (auto _ : state) {
    button.state = (++i % 2) ? kStateHover : kStateNormal;
    SkinPainter::paintButton(s.windowIndex, 2);
  }
}
BENCHMARK(buttonHover)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void tileHover(benchmark::State& state) {
  Scene& s = scene();
  Tile& tile = skinRegistry().at(s.windowIndex).controls.tiles[0];
  int i = 0;
  for (auto _ : state) {
    tile.state = (++i % 2) ? kStateHover : kStateNormal;
    SkinPainter::paintTile(s.windowIndex, s.tileIndex);
  }
}
BENCHMARK(tileHover)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The first paint of a picture never seen before: decoding is what the
// content cache saves on every later paint.
void framedPictureFirstPaint(benchmark::State& state) {
  Scene& s = scene();
  PictureBox& picture = skinRegistry().at(s.windowIndex).controls.pictures[0];
  const std::string original = picture.picture;
  int seed = 1000;
  for (auto _ : state) {
    state.PauseTiming();
    picture.picture = thumbnail(++seed);
    state.ResumeTiming();
    SkinPainter::paintPicture(s.windowIndex, 1);
  }
  picture.picture = original;
}
BENCHMARK(framedPictureFirstPaint)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace gb

BENCHMARK_MAIN();
