// The screenshot file format: header fields, bottom-up 24-bit rows padded to
// four bytes, and the pixel colours at the picture's corners.
#include "draw/bitmap_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace gb::draw {
namespace {

// Reads four bytes with the lowest first, starting from the highest: 36 00 00 00 in hexadecimal
// gives 54. The cast to unsigned char keeps bytes from 0x80 up from being widened as negative
// numbers.
std::uint32_t read32(const std::string& file, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(file[at + i]);
  return value;
}
std::uint16_t read16(const std::string& file, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(file[at]) | static_cast<unsigned char>(file[at + 1]) << 8);
}

// A 5 x 3 picture: red top-left corner, blue bottom-right corner, white elsewhere.
cairo_surface_t* cornerPicture() {
  // Five pixels make 15 bytes a row, which is no multiple of four, so the padding is put to the
  // test.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 5, 3);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 1, 0, 0);
  // A rectangle on whole pixel edges covers exactly one pixel, so no smoothing blends red into its
  // white neighbours.
  cairo_rectangle(cr, 0, 0, 1, 1);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 1);
  cairo_rectangle(cr, 4, 2, 1, 1);
  cairo_fill(cr);
  cairo_destroy(cr);
  // The surface outlives the context that drew it and belongs to the caller, who must destroy it.
  return surface;
}

TEST(BitmapFile, HeadersDescribeAnUncompressedBottomUpPicture) {
  cairo_surface_t* surface = cornerPicture();
  std::string file = bitmapFileOf(surface);
  cairo_surface_destroy(surface);
  const std::uint32_t rowBytes = 16;  // 5 pixels * 3 bytes, padded to 16
  // 14 bytes of file header and 40 of information header make 54, and three rows of 16 make 48:
  // 102 in all. It is an ASSERT because the reads below index into the file.
  ASSERT_EQ(file.size(), 54u + rowBytes * 3);
  EXPECT_EQ(file.substr(0, 2), "BM");
  EXPECT_EQ(read32(file, 2), file.size()) << "file size";
  EXPECT_EQ(read32(file, 6), 0u) << "reserved";
  EXPECT_EQ(read32(file, 10), 54u) << "pixel offset";
  EXPECT_EQ(read32(file, 14), 40u) << "information header size";
  EXPECT_EQ(read32(file, 18), 5u);
  EXPECT_EQ(read32(file, 22), 3u) << "positive height: bottom row first";
  EXPECT_EQ(read16(file, 26), 1) << "planes";
  EXPECT_EQ(read16(file, 28), 24) << "bits per pixel";
  EXPECT_EQ(read32(file, 30), 0u) << "uncompressed";
  EXPECT_EQ(read32(file, 34), rowBytes * 3) << "image size";
  EXPECT_EQ(read32(file, 2), 54u + read32(file, 34));
}

TEST(BitmapFile, RowsRunFromTheBottomInBlueGreenRedOrder) {
  cairo_surface_t* surface = cornerPicture();
  std::string file = bitmapFileOf(surface);
  cairo_surface_destroy(surface);
  // The offset skips the headers, then whole padded rows, then pixels: pixel(4, 0) starts at 54 +
  // 0 + 12 = 66, and pixel(0, 2) at 54 + 32 = 86.
  auto pixel = [&](int x, int rowFromBottom) { return file.substr(54 + rowFromBottom * 16 + x * 3, 3); };
  // The length is given because the zero bytes would otherwise end the literal early.
  EXPECT_EQ(pixel(0, 2), std::string("\x00\x00\xFF", 3)) << "the top-left red pixel is in the last row";
  EXPECT_EQ(pixel(4, 0), std::string("\xFF\x00\x00", 3)) << "the bottom-right blue pixel is in the first row";
  EXPECT_EQ(pixel(1, 1), std::string("\xFF\xFF\xFF", 3));
  // Byte 15 of the bottom row comes right after its 5 * 3 colour bytes.
  EXPECT_EQ(file.substr(54 + 15, 1), std::string(1, '\0')) << "row padding";
}

// Three inputs without a usable picture: no surface, one of 0 x 0, and one whose format holds
// alpha but no colours.
TEST(BitmapFile, NothingToEncodeGivesNoBytes) {
  EXPECT_TRUE(bitmapFileOf(nullptr).empty());
  cairo_surface_t* empty = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
  EXPECT_TRUE(bitmapFileOf(empty).empty());
  cairo_surface_destroy(empty);
  cairo_surface_t* alphaOnly = cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 4);
  EXPECT_TRUE(bitmapFileOf(alphaOnly).empty());
  cairo_surface_destroy(alphaOnly);
}

}  // namespace
}  // namespace gb::draw
