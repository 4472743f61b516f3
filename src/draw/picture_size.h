#pragma once
// The size a PNG, JPEG or GIF file declares in its header, read without
// decoding a pixel: how the drawing layer tells a picture it may decode at
// once from one whose decoding belongs off the UI thread.
#include <optional>
#include <string_view>

namespace gb::draw {

struct PictureSize {
  int width = 0, height = 0;
  long long pixels() const { return static_cast<long long>(width) * height; }
};

// The declared size, or nothing for bytes that are not one of the three
// formats, whose header is cut short, or whose size is beyond the decoder's
// limits (picture_decoder.h).
std::optional<PictureSize> declaredPictureSize(std::string_view bytes);

}  // namespace gb::draw
