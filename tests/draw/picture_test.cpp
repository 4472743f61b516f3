// Pictures decoded from PNG and JPEG bytes, drawn stretched or at their own
// size; bytes that do not decode draw nothing; the content cache.
#include "draw/picture.h"

#include <gtest/gtest.h>

#include <string>

#include "draw/graphics.h"
#include "draw/picture_cache.h"
#include "draw/picture_decoder.h"
#include "draw/scaled_pictures.h"
#include "support/pixels.h"

namespace gb::draw {
namespace {

using namespace test;  // the pixel helpers and colours

// The two sizes have unequal sides, so a swapped width and height would show.
TEST(PictureTest, PngAndJpegDecodeToTheirNaturalSize) {
  Picture png(test::solidPng(28, 20, kRed));
  ASSERT_TRUE(png.ok());
  EXPECT_EQ(png.width(), 28);
  EXPECT_EQ(png.height(), 20);
  Picture jpeg(test::solidJpeg(500, 75, 0x336699));
  ASSERT_TRUE(jpeg.ok());
  EXPECT_EQ(jpeg.width(), 500);
  EXPECT_EQ(jpeg.height(), 75);
}

TEST(PictureTest, BytesThatDoNotDecodeGiveNoPicture) {
  std::string png = test::solidPng(10, 10, kRed);
  std::string jpeg = test::solidJpeg(10, 10, 0xFF0000);
  // Nothing at all, plain text, a PNG cut in half, a JPEG cut within its first bytes, and zeros as
  // long as a real file.
  for (const std::string& bytes : {std::string(), std::string("not a picture"), png.substr(0, png.size() / 2),
                                   jpeg.substr(0, 20), std::string(png.size(), '\0')}) {
    Picture picture(bytes);
    EXPECT_FALSE(picture.ok()) << bytes.size();
    EXPECT_EQ(picture.width(), 0);
    cairo_surface_t* target = test::makeSurface(20, 20, kWhite);
    Graphics g(target);
    // A failed picture must not spoil the Graphics: the call reports false, paints nothing, and
    // the fill after it still works.
    EXPECT_FALSE(g.drawImage(picture, 0, 0, 20, 20));
    EXPECT_TRUE(g.fillRectangle(Brush(kBlue), 0, 0, 5, 5)) << "the next operation still works";
    EXPECT_EQ(pixelsNotNear(target, 5, 5, 15, 15, kWhite, 0), 0);
    cairo_surface_destroy(target);
  }
}

TEST(PictureTest, PicturesLargerThanTheLimitAreRefused) {
  // Only one pixel too wide and one row high, so the side limit decides here and not the total
  // number of pixels. The second surface sits exactly on the limit and must pass.
  cairo_surface_t* wide = test::makeSurface(kMaxPictureSide + 1, 1, kRed);
  EXPECT_FALSE(Picture(test::encodePng(wide)).ok());
  cairo_surface_destroy(wide);
  cairo_surface_t* fits = test::makeSurface(kMaxPictureSide, 1, kRed);
  EXPECT_TRUE(Picture(test::encodePng(fits)).ok());
  cairo_surface_destroy(fits);
}

TEST(PictureTest, StretchedPictureFillsItsDestination) {
  Picture halves(test::halvesPng(2, 1, kRed, kBlue));
  cairo_surface_t* target = test::makeSurface(120, 60, kWhite);
  Graphics g(target);
  g.setSmoothingMode(SmoothingHighQuality);
  // The destination covers columns 10 to 109 and rows 10 to 49. The colours are checked at its
  // corners and well away from column 60, where the filter mixes red and blue.
  ASSERT_TRUE(g.drawImage(halves, 10, 10, 100, 40));
  // Pure red in the very corner shows that the filter does not blend the picture's rim with what
  // lies outside it.
  EXPECT_EQ(pixelAt(target, 10, 10), kRed);
  EXPECT_EQ(pixelAt(target, 30, 49), kRed);
  EXPECT_EQ(pixelAt(target, 109, 10), kBlue);
  EXPECT_EQ(pixelAt(target, 90, 49), kBlue);
  EXPECT_EQ(pixelsNotNear(target, 0, 0, 120, 10, kWhite, 0), 0);
  EXPECT_EQ(pixelsNotNear(target, 0, 50, 120, 10, kWhite, 0), 0);
  EXPECT_EQ(pixelsNotNear(target, 0, 0, 10, 60, kWhite, 0), 0);
  EXPECT_EQ(pixelsNotNear(target, 110, 0, 10, 60, kWhite, 0), 0);
  cairo_surface_destroy(target);
}

TEST(PictureTest, NaturalSizeAndAlphaOfAPng) {
  Picture half(test::solidPng(20, 10, 0x80000000));
  cairo_surface_t* target = test::makeSurface(40, 40, kWhite);
  Graphics g(target);
  // Without a size the picture keeps its 20 x 10 pixels, so it ends at column 24 and row 14, and
  // the next column and row stay white.
  ASSERT_TRUE(g.drawImage(half, 5, 5));
  EXPECT_TRUE(near(pixelAt(target, 5, 5), opaque(0x7F7F7F), 2));
  EXPECT_TRUE(near(pixelAt(target, 24, 14), opaque(0x7F7F7F), 2));
  EXPECT_EQ(pixelAt(target, 25, 5), kWhite);
  EXPECT_EQ(pixelAt(target, 5, 15), kWhite);
  cairo_surface_destroy(target);
}

TEST(PictureTest, JpegColoursSurviveDecoding) {
  Picture jpeg(test::solidJpeg(16, 16, 0x336699));
  cairo_surface_t* target = test::makeSurface(16, 16, kWhite);
  Graphics(target).drawImage(jpeg, 0, 0, 16, 16);
  // JPEG loses some precision, so the colour may be off by 4 in a channel.
  EXPECT_TRUE(near(pixelAt(target, 8, 8), opaque(0x336699), 4));
  cairo_surface_destroy(target);
}

// The scaled variant a stretched picture is copied from draws what filtering
// the picture in place draws (the filter's own rounding differs by a level or
// two at some sizes).
TEST(ScaledPictureTest, VariantsDrawWhatDirectScalingDraws) {
  cairo_surface_t* source = test::makeSurface(120, 90, kWhite);
  cairo_t* cr = cairo_create(source);
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 120, 90);
  cairo_pattern_add_color_stop_rgba(gradient, 0, 1, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(gradient, 1, 0, 0, 1, 0.5);
  cairo_set_source(cr, gradient);
  // SOURCE replaces the white instead of painting over it, so the gradient's falling alpha ends up
  // in the picture. Scaling is then tested on translucent pixels as well.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_pattern_destroy(gradient);
  cairo_destroy(cr);
  Picture picture(test::encodePng(source));
  ASSERT_TRUE(picture.ok());
  // The source is 120 x 90. The sizes shrink it, stretch one side while shrinking the other, and
  // add just a single row.
  for (auto [w, h] : {std::pair{77, 77}, {75, 78}, {300, 40}, {120, 91}}) {
    cairo_surface_t* direct = test::makeSurface(320, 120, opaque(0x336699));
    cairo_t* directCr = cairo_create(direct);
    // The reference filters the full picture straight onto the target, without a stored variant.
    paintStretched(directCr, picture.surface(), 6, 6, w, h);
    cairo_destroy(directCr);
    for (int round = 0; round < 2; ++round) {  // making the variant, then reusing it
      cairo_surface_t* viaVariant = test::makeSurface(320, 120, opaque(0x336699));
      Graphics(viaVariant).drawImage(picture, 6, 6, static_cast<float>(w), static_cast<float>(h));
      int differing = 0;
      for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 320; ++x) differing += !near(pixelAt(direct, x, y), pixelAt(viaVariant, x, y), 2);
      EXPECT_EQ(differing, 0) << w << "x" << h << " round " << round;
      cairo_surface_destroy(viaVariant);
    }
    cairo_surface_destroy(direct);
  }
  // Each call hands out a reference of its own, so both are destroyed below although they are the
  // same surface.
  cairo_surface_t* variant = scaledPicture(picture.surface(), 77, 77);
  cairo_surface_t* again = scaledPicture(picture.surface(), 77, 77);
  EXPECT_EQ(variant, again) << "kept with the picture";
  cairo_surface_destroy(variant);
  cairo_surface_destroy(again);
  // A side of zero gives no variant, so there is nothing to destroy.
  EXPECT_EQ(scaledPicture(picture.surface(), 0, 5), nullptr);
  cairo_surface_destroy(source);
}

TEST(PictureCacheTest, SameBytesDecodeOnceAndDrawTheSame) {
  PictureCache& cache = PictureCache::instance();
  std::string bytes = test::solidPng(7, 9, opaque(0x123456));
  // The cache is shared by the whole process and other tests add to its count, so only the rise is
  // compared. These bytes must not have been decoded earlier, or the first step would not raise
  // it.
  std::size_t before = cache.decodes();
  Picture first(bytes);
  // The copy lies at another address, so a match shows that the cache goes by content.
  Picture second{std::string(bytes)};
  EXPECT_EQ(cache.decodes(), before + 1);
  EXPECT_EQ(first.surface(), second.surface());
  // One step of blue makes different bytes, which must give a surface of their own and a second
  // decode.
  Picture other(test::solidPng(7, 9, opaque(0x123457)));
  EXPECT_NE(other.surface(), first.surface());
  EXPECT_EQ(cache.decodes(), before + 2);
}

TEST(PictureCacheTest, StaysWithinItsBoundsAndKeepsPicturesInUse) {
  // Room for three pictures of 64 x 64 at four bytes a pixel, 49152 bytes. The limit of 100
  // entries is never reached, so the bytes alone force pictures out.
  PictureCache cache(64 * 64 * 4 * 3, 100);
  // The caller owns this reference and keeps it while ten other pictures pass through the cache.
  cairo_surface_t* held = cache.decode(test::solidPng(64, 64, kRed));
  for (int i = 0; i < 10; ++i) {
    cairo_surface_t* s = cache.decode(test::solidPng(64, 64, opaque(0x010101u * static_cast<std::uint32_t>(i))));
    ASSERT_NE(s, nullptr);
    cairo_surface_destroy(s);
    EXPECT_LE(cache.entries(), 3u);
  }
  EXPECT_EQ(pixelAt(held, 63, 63), kRed) << "an evicted picture stays valid for its holder";
  cairo_surface_destroy(held);

  // The other limit: five pictures of 2 x 2 are tiny beside 1 MiB, so here the count of two
  // decides.
  PictureCache counted(1 << 20, 2);
  for (int i = 0; i < 5; ++i) cairo_surface_destroy(counted.decode(test::solidPng(2, 2, opaque(i))));
  EXPECT_EQ(counted.entries(), 2u);
}

TEST(PictureCacheTest, UndecodableBytesAreRememberedAsNoPicture) {
  PictureCache cache(1 << 20, 10);
  EXPECT_EQ(cache.decode("garbage"), nullptr);
  EXPECT_EQ(cache.decode("garbage"), nullptr);
  // The second call is answered from memory: a failure takes an entry just as a picture does, and
  // the bytes are not tried again.
  EXPECT_EQ(cache.decodes(), 1u);
  EXPECT_EQ(cache.decode(""), nullptr);
}

}  // namespace
}  // namespace gb::draw
