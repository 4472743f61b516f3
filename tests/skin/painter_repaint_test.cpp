// Repeated paints keep nothing behind: 10,000 single-control repaints and a
// series of compositions leave the heap where it was (and LeakSanitizer quiet
// in the sanitizer build), and draw the same pixels every time.
#include <malloc.h>

#include <gtest/gtest.h>

#include "painter_fixture.h"
#include "painter_scenes.h"

namespace gb::test {
namespace {

std::size_t heapInUse() {
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

class RepaintTest : public PainterTest {
 protected:
  void SetUp() override {
    PainterTest::SetUp();
    makeWindow(800, 550, "游戏盒子");
    addMainTabs(hwnd);
    addNewestGrid(hwnd, 81);
    SkinManager::addTile(hwnd, {450, 10, 326, 90}, thumbnail(40), "疯狂赛车", "动作", "评分: 5 星");
  }
};

TEST_F(RepaintTest, TenThousandRepaintsLeaveNothingBehind) {
  compose();
  Tile& tile = window().controls.tiles[0];
  Button& button = window().controls.buttons[4];
  // Warm the caches first: the decoded pictures and laid-out texts they keep
  // are bounded, not leaked.
  for (int i = 0; i < 100; ++i) {
    tile.state = i % 2;
    button.state = i % 2;
    SkinPainter::paintTile(windowIndex, 1);
    SkinPainter::paintButton(windowIndex, 5);
  }
  cairo_surface_t* first = cairo_surface_create_similar_image(surface(), CAIRO_FORMAT_ARGB32, 800, 550);
  cairo_t* cr = cairo_create(first);
  cairo_set_source_surface(cr, surface(), 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  const std::size_t before = heapInUse();
  for (int i = 0; i < 10000; ++i) {
    tile.state = i % 3;
    button.state = i % 2;
    SkinPainter::paintTile(windowIndex, 1);
    SkinPainter::paintButton(windowIndex, 5);
    if (i % 1000 == 0) compose();
  }
  tile.state = 1;
  button.state = 1;
  compose();
  const std::size_t after = heapInUse();
  // A leaked control buffer alone would be over 100 kB per repaint.
  EXPECT_LT(after, before + (1u << 20)) << before << " -> " << after;
  int differing = 0;
  for (int y = 0; y < 550; ++y)
    for (int x = 0; x < 800; ++x) differing += pixelAt(surface(), x, y) != pixelAt(first, x, y);
  EXPECT_EQ(differing, 0) << "the same state draws the same pixels";
  cairo_surface_destroy(first);
}

}  // namespace
}  // namespace gb::test
