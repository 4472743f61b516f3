// Pixel checks of the drawing layer: geometry of fills, outlines and lines,
// alpha, texts from a point, pictures from bytes.
#include "draw/graphics.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "support/pixels.h"

namespace gb::draw {
namespace {

using namespace test;  // the pixel helpers and colours

// Gives each test a fresh white surface of 100 x 60. Tests that try several cases make their own
// targets, so that one case's pixels cannot hide another's.
class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override { surface = test::makeSurface(100, 60, kWhite); }
  void TearDown() override { cairo_surface_destroy(surface); }
  cairo_surface_t* surface = nullptr;
};

TEST_F(GraphicsTest, FillCoversExactlyItsPixels) {
  struct Case {
    float x, y, w, h;
  };
  // The whole surface, a single pixel, a rectangle starting beyond the top-left corner, and one
  // ending exactly at the bottom-right corner.
  for (Case c : {Case{0, 0, 100, 60}, Case{10, 5, 1, 1}, Case{-1, -1, 12, 7}, Case{40, 30, 60, 30}}) {
    cairo_surface_t* target = test::makeSurface(100, 60, kWhite);
    {
      Graphics g(target);
      ASSERT_TRUE(g.fillRectangle(Brush(kRed), c.x, c.y, c.w, c.h));
    }
    // The expected area is clipped to the surface. For -1, -1, 12, 7 it spans columns 0 to 10 and
    // rows 0 to 5, which is 66 pixels inside and 5934 outside.
    int left = std::max(0, int(c.x)), top = std::max(0, int(c.y));
    int right = std::min(100, int(c.x + c.w)), bottom = std::min(60, int(c.y + c.h));
    int inside = 0, outside = 0;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 100; ++x) {
        bool in = x >= left && x < right && y >= top && y < bottom;
        // Only pixels of the right colour are counted on either side, so a missed pixel lowers the
        // first count and a spilled one lowers the second.
        std::uint32_t p = pixelAt(target, x, y);
        (in ? inside : outside) += in ? p == kRed : p == kWhite;
      }
    EXPECT_EQ(inside, (right - left) * (bottom - top)) << c.x << "," << c.y;
    EXPECT_EQ(outside, 6000 - (right - left) * (bottom - top)) << c.x << "," << c.y;
    cairo_surface_destroy(target);
  }
}

TEST_F(GraphicsTest, FillAlphaMixesWithWhatWasThere) {
  Graphics g(surface);
  g.fillRectangle(Brush(0x80000000), 0, 0, 100, 60);
  // Black at alpha 0x80 leaves 127/255 of the white, which is 0x7F in each channel. The tolerance
  // of 2 allows for rounding.
  EXPECT_TRUE(near(pixelAt(surface, 50, 30), opaque(0x7F7F7F), 2));
}

TEST_F(GraphicsTest, OnePixelOutlineLiesOnTheOutermostPixels) {
  for (int mode : {SmoothingDefault, SmoothingHighQuality}) {
    cairo_surface_t* target = test::makeSurface(100, 60, kWhite);
    {
      Graphics g(target);
      g.setSmoothingMode(mode);
      // An outline reaches one pixel further than a fill of the same size: width 99 from column 0
      // puts the right edge on column 99. A full frame of a 100 x 60 surface therefore takes 99
      // and 59.
      ASSERT_TRUE(g.drawRectangle(Pen(opaque(0), 1), 0, 0, 99, 59));
    }
    for (int x = 0; x < 100; ++x) {
      EXPECT_EQ(pixelAt(target, x, 0), opaque(0)) << mode << " x=" << x;
      EXPECT_EQ(pixelAt(target, x, 59), opaque(0)) << mode << " x=" << x;
    }
    for (int y = 0; y < 60; ++y) {
      EXPECT_EQ(pixelAt(target, 0, y), opaque(0));
      EXPECT_EQ(pixelAt(target, 99, y), opaque(0));
    }
    // The 98 x 58 pixels within the frame must be pure white, so the line may not bleed inwards
    // even when smoothed.
    EXPECT_EQ(pixelsNotNear(target, 1, 1, 98, 58, kWhite, 0), 0) << mode;
    cairo_surface_destroy(target);
  }
}

TEST_F(GraphicsTest, OutlineAlphaIsThePensAlpha) {
  Graphics g(surface);
  g.drawRectangle(Pen(0x80000000, 1), 10, 10, 20, 20);
  // A point on the left edge away from the corners: it must be mixed just once with the white. The
  // next check, inside the outline, shows that nothing was filled.
  EXPECT_TRUE(near(pixelAt(surface, 10, 15), opaque(0x7F7F7F), 2));
  EXPECT_EQ(pixelAt(surface, 15, 15), kWhite);
}

TEST_F(GraphicsTest, HorizontalLineFillsOneRow) {
  Graphics g(surface);
  ASSERT_TRUE(g.drawLine(Pen(kBlue, 1), 0, 20, 100, 20));
  // Column 0, where the line starts, is left out of this check. The rows above and below must stay
  // pure white, which a line smeared over two rows would break.
  EXPECT_EQ(pixelsNotNear(surface, 1, 20, 99, 1, kBlue, 0), 0);
  EXPECT_EQ(pixelsNotNear(surface, 0, 19, 100, 1, kWhite, 0), 0);
  EXPECT_EQ(pixelsNotNear(surface, 0, 21, 100, 1, kWhite, 0), 0);
}

TEST_F(GraphicsTest, SmoothingModeDecidesAntialiasedEdges) {
  auto greys = [](int mode) {
    cairo_surface_t* target = test::makeSurface(40, 40, kWhite);
    {
      Graphics g(target);
      g.setSmoothingMode(mode);
      // A slanted line crosses pixels partly, so it shows whether edges are smoothed; a level one
      // could look the same in both modes.
      g.drawLine(Pen(opaque(0), 1), 0, 0, 39, 25);
    }
    int count = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        // Black on white gives equal channels, so the lowest byte is enough. Anything between 0
        // and 0xFF comes from smoothing.
        std::uint32_t p = pixelAt(target, x, y) & 0xFF;
        count += p != 0 && p != 0xFF;
      }
    cairo_surface_destroy(target);
    return count;
  };
  EXPECT_EQ(greys(SmoothingDefault), 0);
  EXPECT_GT(greys(SmoothingHighQuality), 10);
  Graphics g(surface);
  // A number that is no known mode is refused, not taken as the default.
  EXPECT_FALSE(g.setSmoothingMode(7));
}

TEST_F(GraphicsTest, TextIsDrawnFromItsPointWithoutWrapping) {
  Font font("宋体", 12, 0);
  ASSERT_TRUE(font.ok());
  Graphics g(surface);
  ASSERT_TRUE(g.drawString("Abc 中文", font, 10, 20, Brush(opaque(0))));
  // The text must leave marks in the box that starts at its point, and none above, to the left or
  // from row 38 down, where a wrapped second line would show. Row 19 and column 9 are left
  // unchecked as a margin.
  EXPECT_GT(darkPixels(surface, 10, 20, 60, 16), 20);
  EXPECT_EQ(darkPixels(surface, 0, 0, 100, 19), 0);
  EXPECT_EQ(darkPixels(surface, 0, 0, 9, 60), 0);
  EXPECT_EQ(darkPixels(surface, 0, 38, 100, 22), 0);
}

TEST_F(GraphicsTest, LongTextRunsToTheEdgeOnOneLine) {
  Font font("宋体", 12, 1);
  Graphics g(surface);
  // Eighteen characters of about 12 pixels need some 216, more than twice the surface's width. Ink
  // in the last ten columns and none from row 20 down means that the text was cut off at the edge
  // and not wrapped.
  g.drawString("一段很长的中文文字一段很长的中文文字", font, 2, 2, Brush(opaque(0)));
  EXPECT_GT(darkPixels(surface, 90, 2, 10, 14), 0);
  EXPECT_EQ(darkPixels(surface, 0, 20, 100, 40), 0);
}

TEST_F(GraphicsTest, TextColourAndAlphaComeFromTheBrush) {
  Font font("宋体", 20, 1);
  Graphics g(surface);
  g.drawString("国", font, 0, 0, Brush(0xFFFF0000));
  int reds = 0;
  // Only pixels of exactly the brush's red count, as the smoothed rims of the strokes are mixed
  // with white.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) reds += pixelAt(surface, x, y) == kRed;
  EXPECT_GT(reds, 10);
  cairo_surface_t* faint = test::makeSurface(30, 30, kWhite);
  Graphics(faint).drawString("国", font, 0, 0, Brush(0x40000000));
  // Black at alpha 0x40 over white comes to about 191. The limits 150 and 200 lie on either side
  // of it, so both a too strong and a missing text would fail.
  EXPECT_EQ(darkPixels(faint, 0, 0, 30, 30, 150), 0);
  EXPECT_GT(darkPixels(faint, 0, 0, 30, 30, 200), 10);
  cairo_surface_destroy(faint);
}

TEST_F(GraphicsTest, EmptyTextAndUnusableFontDrawNothing) {
  Graphics g(surface);
  // Each call lacks one thing: the text, a font size above zero, then a brush with a colour. All
  // must report false and leave the surface white.
  EXPECT_FALSE(g.drawString("", Font("宋体", 12, 0), 0, 0, Brush(opaque(0))));
  EXPECT_FALSE(g.drawString("x", Font("宋体", 0, 0), 0, 0, Brush(opaque(0))));
  EXPECT_FALSE(g.drawString("x", Font("宋体", 12, 0), 0, 0, Brush()));
  EXPECT_EQ(pixelsNotNear(surface, 0, 0, 100, 60, kWhite, 0), 0);
}

TEST(FontTest, SongTiResolvesToAnInstalledCjkFace) {
  // The result depends on the fonts installed on the machine. The Chinese name and an unknown name
  // both end at the same CJK face, while an installed family keeps its own name. The cast is there
  // because u8 literals are made of char8_t since C++20.
  EXPECT_EQ(resolveFontFamily(reinterpret_cast<const char*>(u8"宋体")), "WenQuanYi Zen Hei");
  EXPECT_EQ(resolveFontFamily("no such face at all"), "WenQuanYi Zen Hei");
  EXPECT_EQ(resolveFontFamily("DejaVu Sans"), "DejaVu Sans");
  EXPECT_EQ(Font("宋体", 12, 1).family(), "WenQuanYi Zen Hei");
}

// Draws a sample to be looked at; the test itself checks only that the image could be written.
TEST(GraphicsArtefactTest, SampleOfEveryOperation) {
  cairo_surface_t* target = test::makeSurface(240, 120, opaque(0xECEFEF));
  {
    Graphics g(target);
    g.setSmoothingMode(SmoothingHighQuality);
    g.fillRectangle(Brush(0xFAFFFFFF), 4, 4, 232, 112);
    g.drawRectangle(Pen(0x9BA8A8A8, 1), 4, 4, 231, 111);
    g.drawImage(Picture(test::halvesPng(2, 2, kRed, kBlue)), 10, 10, 60, 60);
    // The picture fills 10 to 69, and this outline runs from 9 to 9 + 61 = 70, so it frames the
    // picture without covering it.
    g.drawRectangle(Pen(0x9BA8A8A8, 1), 9, 9, 61, 61);
    g.drawString("小游戏 Game", Font("宋体", 12, 1), 80, 10, Brush(0xFA606060));
    g.drawString("中文字体 12px", Font("宋体", 12, 0), 80, 40, Brush(0xFA606060));
    g.drawLine(Pen(0xFF000000, 1), 10, 90, 230, 90);
  }
  EXPECT_FALSE(test::writeArtefact(target, "draw_sample").empty());
  cairo_surface_destroy(target);
}

TEST(GraphicsTargetTest, NullTargetDrawsNothing) {
  // Without a surface the object can still be built and called: it reports that it is not ok, and
  // its operations answer false.
  Graphics g(nullptr);
  EXPECT_FALSE(g.ok());
  EXPECT_FALSE(g.fillRectangle(Brush(kRed), 0, 0, 1, 1));
  EXPECT_FALSE(g.setSmoothingMode(SmoothingHighQuality));
}

}  // namespace
}  // namespace gb::draw

namespace gb::draw {
namespace {

// The picture cache is shared and the text layouts are per thread: threads
// that draw at once into their own surfaces see the same results.
TEST(GraphicsThreadsTest, ThreadsDrawTheSamePicturesAndTextsAtOnce) {
  const std::string png = test::halvesPng(40, 30, test::opaque(0xFF0000), test::opaque(0x0000FF));
  auto drawAll = [&png](int rounds) {
    cairo_surface_t* target = test::makeSurface(120, 60, test::opaque(0xFFFFFF));
    for (int i = 0; i < rounds; ++i) {
      // A new Graphics and a new Picture in each round send every round through the shared cache
      // again. Drawing 40 x 30 at 77 x 50 also needs scaling.
      Graphics g(target);
      g.setSmoothingMode(SmoothingHighQuality);
      g.drawImage(Picture(png), 0, 0, 77, 50);
      // The number runs from 0 to 6 and the style alternates, so text and font keep changing. The
      // texts pile up on the uncleared surface, but in the same order in each run.
      g.drawString("线程 " + std::to_string(i % 7), Font("宋体", 12, i % 2), 80, 5, Brush(0xFF000000));
    }
    return target;
  };
  // The reference is drawn before any thread starts, so nothing can disturb it.
  cairo_surface_t* alone = drawAll(50);
  std::vector<cairo_surface_t*> results(3);
  std::vector<std::thread> threads;
  // The vector has its full size already and each thread writes only its own slot, so no lock is
  // needed. The index is captured by value because the loop goes on changing it.
  for (std::size_t t = 0; t < results.size(); ++t) threads.emplace_back([&, t] { results[t] = drawAll(50); });
  for (std::thread& thread : threads) thread.join();
  for (cairo_surface_t* result : results) {
    int differing = 0;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 120; ++x) differing += test::pixelAt(result, x, y) != test::pixelAt(alone, x, y);
    // Even one differing pixel counts: the same calls must give the same image, whichever thread
    // makes them.
    EXPECT_EQ(differing, 0);
    cairo_surface_destroy(result);
  }
  cairo_surface_destroy(alone);
}

}  // namespace
}  // namespace gb::draw
