#pragma once
// Which of the picture formats the program takes a file's bytes to be. A
// catalogue serves PNG, JPEG and GIF thumbnails; every other format the image
// library could read is refused, so untrusted bytes never reach its other
// readers.
#include <string_view>

namespace gb::draw {

// The image library's loader name ("png", "jpeg" or "gif") for bytes that
// start with that format's signature, else null.
const char* pictureLoaderFor(std::string_view bytes);

}  // namespace gb::draw
