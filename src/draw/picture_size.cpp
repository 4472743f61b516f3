/*
 * Reads a picture's dimensions straight from its header bytes. The format found by signature
 * selects one of three readers, which check only that the bytes they need are present;
 * declaredPictureSize then applies the decoder's limits to whatever they return.
 */
#include "draw/picture_size.h"

#include <cstdint>
#include <cstring>

#include "draw/picture_decoder.h"
#include "draw/picture_format.h"

namespace gb::draw {
namespace {

// The caller must have checked that at + bytes lies within b. The bytes 0x02 0x58 give 2 * 256 +
// 88 = 600.
std::uint32_t bigEndian(std::string_view b, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = value << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return value;
}

std::optional<PictureSize> pngSize(std::string_view b) {
  // Signature (8), chunk length (4), "IHDR" (4), width (4), height (4).
  if (b.size() < 24 || b.substr(12, 4) != "IHDR") return std::nullopt;
  // Clearing the top bit keeps the value from turning negative as an int.
  return PictureSize{static_cast<int>(bigEndian(b, 16, 4) & 0x7FFFFFFF), static_cast<int>(bigEndian(b, 20, 4) & 0x7FFFFFFF)};
}

std::optional<PictureSize> gifSize(std::string_view b) {
  if (b.size() < 10) return std::nullopt;
  const auto at = [&b](std::size_t i) { return static_cast<int>(static_cast<unsigned char>(b[i])); };
  // GIF stores the low byte first: 0x40 0x01 is 320.
  return PictureSize{at(6) | at(7) << 8, at(8) | at(9) << 8};
}

// Walks the markers up to the first start-of-frame.
std::optional<PictureSize> jpegSize(std::string_view b) {
  std::size_t at = 2;
  while (at + 4 <= b.size()) {
    if (static_cast<unsigned char>(b[at]) != 0xFF) return std::nullopt;
    const unsigned marker = static_cast<unsigned char>(b[at + 1]);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    // These markers stand alone, with no length field to skip.
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      at += 2;
      continue;
    }
    const std::size_t length = bigEndian(b, at + 2, 2);
    // C4, C8 and CC lie in the range but do not start a frame.
    const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) {
      if (at + 9 > b.size()) return std::nullopt;
      // Height comes before width, after the marker, the length and one precision byte.
      return PictureSize{static_cast<int>(bigEndian(b, at + 7, 2)), static_cast<int>(bigEndian(b, at + 5, 2))};
    }
    if (length < 2) return std::nullopt;
    // The length counts its own two bytes but not the marker: a segment at 2 with length 16 ends
    // at 20.
    at += 2 + length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<PictureSize> declaredPictureSize(std::string_view bytes) {
  const char* format = pictureLoaderFor(bytes);
  if (!format) return std::nullopt;
  std::optional<PictureSize> size;
  if (std::strcmp(format, "png") == 0)
    size = pngSize(bytes);
  else if (std::strcmp(format, "gif") == 0)
    size = gifSize(bytes);
  else
    size = jpegSize(bytes);
  // 8192 x 8192 passes both side checks but fails on its pixel count.
  if (!size || size->width <= 0 || size->height <= 0 || size->width > kMaxPictureSide ||
      size->height > kMaxPictureSide || size->pixels() > kMaxPicturePixels)
    return std::nullopt;
  return size;
}

}  // namespace gb::draw
