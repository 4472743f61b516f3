// The picture decoder on arbitrary bytes: whatever it returns stays within
// the size limits, and nothing it is fed may crash it or make it allocate
// past the fuzzer's memory limit.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "draw/picture_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  cairo_surface_t* surface = gb::draw::decodePicture(bytes);
  if (!surface) return 0;
  long long width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
  if (width <= 0 || height <= 0 || width > gb::draw::kMaxPictureSide || height > gb::draw::kMaxPictureSide ||
      width * height > gb::draw::kMaxPicturePixels)
    __builtin_trap();
  cairo_surface_destroy(surface);
  return 0;
}
