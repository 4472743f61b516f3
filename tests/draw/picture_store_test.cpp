// Big pictures are decoded once, off the painting thread, into surfaces of
// the sizes they are drawn at; a paint copies the kept surface and never
// decodes, and what it draws is what the whole picture scaled in place draws.
#include "draw/picture_store.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>

#include "draw/graphics.h"
#include "draw/picture.h"
#include "draw/picture_decoder.h"
#include "draw/picture_size.h"
#include "draw/scaled_pictures.h"
#include "support/pixels.h"

namespace gb::draw {
namespace {

using namespace test;

// 600 x 600 (beyond the whole-picture limit): red left half, blue right half,
// so the scaled edge between them shows the filter's work.
std::string bigPicture() { return halvesPng(600, 600, kRed, kBlue); }

bool samePixels(cairo_surface_t* a, cairo_surface_t* b) {
  cairo_surface_flush(a);
  cairo_surface_flush(b);
  const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
  if (w != cairo_image_surface_get_width(b) || h != cairo_image_surface_get_height(b)) return false;
  for (int y = 0; y < h; ++y)
    if (std::memcmp(cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a),
                    cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b),
                    static_cast<std::size_t>(w) * 4) != 0)
      return false;
  return true;
}

// What the painters drew before big pictures were kept by size: the whole
// picture decoded and its scaled variant copied into place.
cairo_surface_t* drawnTheOldWay(const std::string& bytes, int width, int height, float x, float y, float w, float h) {
  cairo_surface_t* target = makeSurface(width, height, kWhite);
  cairo_surface_t* whole = decodePicture(bytes);
  cairo_surface_t* variant = renderScaled(whole, static_cast<int>(w), static_cast<int>(h));
  cairo_t* cr = cairo_create(target);
  cairo_set_source_surface(cr, variant, x, y);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(variant);
  cairo_surface_destroy(whole);
  return target;
}

TEST(PictureSizeTest, HeadersGiveTheDeclaredSizeWithoutDecoding) {
  const std::string png = solidPng(123, 45, kRed), jpeg = solidJpeg(640, 480, 0x336699);
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<std::pair<int, int>> size;
  };
  const Case cases[] = {
      {"png", png, std::pair{123, 45}},
      {"jpeg", jpeg, std::pair{640, 480}},
      {"gif", std::string("GIF89a\x20\x03\x58\x02", 10) + std::string(20, '\0'), std::pair{800, 600}},
      {"png cut in its header", png.substr(0, 20), std::nullopt},
      {"jpeg cut before its frame", jpeg.substr(0, 4), std::nullopt},
      {"not a picture", "not a picture", std::nullopt},
      {"empty", "", std::nullopt},
      {"gif beyond the limits", std::string("GIF89a\xFF\xFF\xFF\xFF", 10) + std::string(20, '\0'), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<PictureSize> size = declaredPictureSize(c.bytes);
    ASSERT_EQ(size.has_value(), c.size.has_value());
    if (size) {
      EXPECT_EQ(std::pair(size->width, size->height), *c.size);
    }
  }
}

// A big picture is not decoded by making or sizing it; preparing it decodes
// it once for all the paints at that size, and the paint draws exactly what
// the whole picture scaled into place did, up to the box's edge pixels.
TEST(PictureStoreTest, APreparedPictureDrawsAsTheWholePictureScaledInPlace) {
  const std::string bytes = bigPicture();
  PictureStore& store = PictureStore::instance();
  store.clear();
  const std::size_t decodesBefore = store.decodes();
  const Picture picture(bytes);
  ASSERT_TRUE(picture.ok());
  EXPECT_TRUE(picture.big());
  EXPECT_EQ(picture.surface(), nullptr);
  EXPECT_EQ(picture.width(), 600);
  EXPECT_EQ(picture.height(), 600);
  EXPECT_EQ(store.decodes(), decodesBefore);

  preparePicture(bytes, 77, 77);
  EXPECT_EQ(store.decodes(), decodesBefore + 1);
  cairo_surface_t* target = makeSurface(90, 90, kWhite);
  for (int paint = 0; paint < 3; ++paint) {
    Graphics g(target);
    EXPECT_TRUE(g.drawImage(Picture(bytes), 6, 6, 77, 77));
    EXPECT_EQ(g.missedPictures(), 0);
  }
  EXPECT_EQ(store.decodes(), decodesBefore + 1) << "a paint decoded";
  cairo_surface_t* expected = drawnTheOldWay(bytes, 90, 90, 6, 6, 77, 77);
  EXPECT_TRUE(samePixels(target, expected));
  // Exactly the box: the first and last rows and columns are the picture's,
  // the ones outside stay white.
  EXPECT_TRUE(near(pixelAt(target, 6, 6), kRed));
  EXPECT_TRUE(near(pixelAt(target, 82, 82), kBlue));
  EXPECT_EQ(pixelAt(target, 5, 40), kWhite);
  EXPECT_EQ(pixelAt(target, 83, 40), kWhite);
  EXPECT_EQ(pixelAt(target, 40, 83), kWhite);
  cairo_surface_destroy(expected);
  cairo_surface_destroy(target);
}

// Unprepared, a paint leaves it out and counts it; the store's thread
// prepares it and says so, and the next paint draws it.
TEST(PictureStoreTest, AnUnpreparedPictureIsLeftOutThenPreparedOffThePaintingThread) {
  const std::string bytes = halvesPng(700, 500, kGreen, kRed);
  PictureStore& store = PictureStore::instance();
  std::mutex mutex;
  std::condition_variable changed;
  int ready = 0;
  store.setReadyHook([&] {
    std::lock_guard lock(mutex);
    ++ready;
    changed.notify_all();
  });
  cairo_surface_t* target = makeSurface(60, 60, kWhite);
  {
    Graphics g(target);
    EXPECT_TRUE(g.drawImage(Picture(bytes), 0, 0, 60, 60));
    EXPECT_EQ(g.missedPictures(), 1);
  }
  EXPECT_EQ(pixelsNotNear(target, 0, 0, 60, 60, kWhite), 0) << "drawn before it was prepared";
  {
    std::unique_lock lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(20), [&] { return ready > 0; }));
  }
  store.setReadyHook(nullptr);
  {
    Graphics g(target);
    EXPECT_TRUE(g.drawImage(Picture(bytes), 0, 0, 60, 60));
    EXPECT_EQ(g.missedPictures(), 0);
  }
  cairo_surface_t* expected = drawnTheOldWay(bytes, 60, 60, 0, 0, 60, 60);
  EXPECT_TRUE(samePixels(target, expected));
  cairo_surface_destroy(expected);
  cairo_surface_destroy(target);
}

// The store keeps only tile-sized surfaces and stays within its budget,
// oldest out first; a picture that does not decode is remembered as none.
TEST(PictureStoreTest, KeepsTileSizedSurfacesWithinItsBudget) {
  PictureStore store(100u << 10);  // three or so 77 x 77 surfaces with their keys
  std::vector<std::string> pictures;
  for (int k = 0; k < 6; ++k) pictures.push_back(solidJpeg(600 + k, 600, 0x102030 * (k + 1)));
  for (const std::string& bytes : pictures) {
    cairo_surface_t* sized = store.prepare(bytes, 77, 77);
    ASSERT_NE(sized, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(sized), 77);
    cairo_surface_destroy(sized);
    EXPECT_LE(store.bytesHeld(), 100u << 10);
  }
  EXPECT_LT(store.entries(), pictures.size());
  cairo_surface_t* newest = store.find(pictures.back(), 77, 77);
  EXPECT_NE(newest, nullptr);
  if (newest) cairo_surface_destroy(newest);
  EXPECT_EQ(store.find(pictures.back(), 78, 77), nullptr) << "another size is another surface";

  std::string corrupt = pictures.front().substr(0, 600);
  const std::size_t decodes = store.decodes();
  EXPECT_EQ(store.prepare(corrupt, 77, 77), nullptr);
  EXPECT_EQ(store.prepare(corrupt, 77, 77), nullptr);
  EXPECT_EQ(store.decodes(), decodes + 1);
}

// A picture drawn larger than the whole budget is still kept, alone: it is
// decoded once, not at every paint.
TEST(PictureStoreTest, APictureBiggerThanTheBudgetStaysAsTheOnlyOne) {
  PictureStore store(1u << 10);
  const std::string small = solidJpeg(100, 100, 0x405060), big = solidJpeg(600, 600, 0x102030);
  if (cairo_surface_t* sized = store.prepare(small, 20, 20)) cairo_surface_destroy(sized);
  cairo_surface_t* sized = store.prepare(big, 300, 300);
  ASSERT_NE(sized, nullptr);
  EXPECT_EQ(cairo_image_surface_get_width(sized), 300);
  cairo_surface_destroy(sized);
  EXPECT_EQ(store.entries(), 1u);
  const std::size_t decodes = store.decodes();
  cairo_surface_t* again = store.find(big, 300, 300);
  ASSERT_NE(again, nullptr);
  cairo_surface_destroy(again);
  EXPECT_EQ(store.find(small, 20, 20), nullptr) << "the older picture made room";
  EXPECT_EQ(store.decodes(), decodes);
}

}  // namespace
}  // namespace gb::draw
