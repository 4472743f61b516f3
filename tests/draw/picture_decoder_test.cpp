// The decoder's gate for untrusted pictures: only PNG, JPEG and GIF files,
// recognised by their signature; a GIF gives its first frame; a picture whose
// declared size is too large is refused before its pixels exist.
#include "draw/picture_decoder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "picture_bombs.h"
#include "support/pixels.h"

namespace gb::draw {
namespace {

std::string readPicture(const std::string& name) {
  std::ifstream in(std::string(GB_TEST_INPUTS) + "/pictures/" + name, std::ios::binary);
  EXPECT_TRUE(in) << "missing fixture " << name;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Width and height of the decoded picture; 0 x 0 when it was refused.
std::pair<int, int> decodedSize(const std::string& bytes) {
  cairo_surface_t* surface = decodePicture(bytes);
  if (!surface) return {0, 0};
  std::pair<int, int> size{cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
  cairo_surface_destroy(surface);
  return size;
}

TEST(PictureDecoderTest, PngJpegAndGifAreRead) {
  EXPECT_EQ(decodedSize(test::solidPng(5, 4, test::kRed)), std::make_pair(5, 4));
  EXPECT_EQ(decodedSize(test::solidJpeg(6, 3, 0xFF0000)), std::make_pair(6, 3));
  EXPECT_EQ(decodedSize(readPicture("red_then_blue.gif")), std::make_pair(4, 3));
}

TEST(PictureDecoderTest, AGifGivesItsFirstFrame) {
  cairo_surface_t* surface = decodePicture(readPicture("red_then_blue.gif"));
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(test::pixelAt(surface, 0, 0), test::kRed);
  EXPECT_EQ(test::pixelAt(surface, 3, 2), test::kRed);
  cairo_surface_destroy(surface);
}

// Each of these is a picture the image library could read on its own.
TEST(PictureDecoderTest, EveryOtherFormatIsRefused) {
  for (const char* name : {"red.bmp", "red.ico", "red.tiff", "red.ppm", "red.xpm", "red.xbm", "red.tga", "red.svg"}) {
    EXPECT_EQ(decodedSize(readPicture(name)), std::make_pair(0, 0)) << name;
  }
}

// The signature decides the reader: a PNG's bytes behind a JPEG signature
// are not handed to the PNG reader.
TEST(PictureDecoderTest, TheSignatureChoosesTheReader) {
  std::string png = test::solidPng(5, 4, test::kRed);
  EXPECT_EQ(decodedSize("\xFF\xD8\xFF" + png), std::make_pair(0, 0));
  EXPECT_EQ(decodedSize("GIF89a" + png.substr(6)), std::make_pair(0, 0));
  EXPECT_EQ(decodedSize(" " + png), std::make_pair(0, 0));
}

struct Bomb {
  const char* name;
  std::string bytes;
};

// Too large on a side, or in all while each side fits.
std::vector<Bomb> bombs() {
  std::string jpeg = test::solidJpeg(8, 8, 0xFF0000), gif = readPicture("red_then_blue.gif");
  return {
      {"PNG 9000 x 9000", test::pngDeclaring(9000, 9000)},
      {"PNG 8192 x 8192", test::pngDeclaring(8192, 8192)},
      {"PNG 8193 x 1", test::pngDeclaring(8193, 1)},
      {"JPEG 9000 x 9000", test::jpegDeclaring(jpeg, 9000, 9000)},
      {"JPEG 8000 x 8000", test::jpegDeclaring(jpeg, 8000, 8000)},
      {"GIF 65535 x 65535", test::gifDeclaring(gif, 65535, 65535)},
      {"GIF 8000 x 8000", test::gifDeclaring(gif, 8000, 8000)},
  };
}

TEST(PictureDecoderTest, PicturesDeclaringTooManyPixelsAreRefused) {
  for (const Bomb& bomb : bombs()) EXPECT_EQ(decodedSize(bomb.bytes), std::make_pair(0, 0)) << bomb.name;
  EXPECT_EQ(decodedSize(test::pngDeclaring(4096, 4096)), std::make_pair(4096, 4096)) << "the largest that fits";
}

// The peak resident size of this process in KiB.
long peakResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  return -1;
}

// Decodes the bytes in a child process, so that no other test's memory use
// counts, and answers how far its peak resident size rose (KiB).
long peakGrowthOfDecodingKiB(const std::string& bytes) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return -1;
  pid_t child = ::fork();
  if (child == 0) {
    // The readers are loaded first, so only the bomb's own memory counts.
    for (const std::string& warmUp : {test::solidPng(2, 2, test::kRed), test::solidJpeg(2, 2, 0xFF0000)})
      cairo_surface_destroy(decodePicture(warmUp));
    std::ofstream("/proc/self/clear_refs") << "5";  // restarts the peak at the current size
    long before = peakResidentKiB();
    cairo_surface_t* surface = decodePicture(bytes);
    long growth = peakResidentKiB() - before;
    if (surface) cairo_surface_destroy(surface);
    (void)!::write(pipeEnds[1], &growth, sizeof growth);
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  long growth = -1;
  if (::read(pipeEnds[0], &growth, sizeof growth) != sizeof growth) growth = -1;
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return growth;
}

TEST(PictureDecoderTest, ARefusedBombRaisesPeakMemoryByLessThan16MB) {
  for (const Bomb& bomb : bombs()) {
    long growth = peakGrowthOfDecodingKiB(bomb.bytes);
    EXPECT_GE(growth, 0) << bomb.name;
    EXPECT_LT(growth, 16 * 1024) << bomb.name << ": peak grew by " << growth << " KiB";
  }
}

}  // namespace
}  // namespace gb::draw
