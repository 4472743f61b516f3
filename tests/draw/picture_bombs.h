#pragma once
// Small files that declare pictures far larger than their bytes: the shape of
// a hostile thumbnail.
#include <string>

namespace gb::test {

// A valid PNG (one-bit grey, every row present) declaring width x height; a
// 9000 x 9000 one stays near 10 KB.
std::string pngDeclaring(int width, int height);

// The JPEG with the size in its frame header replaced.
std::string jpegDeclaring(std::string jpeg, int width, int height);

// The GIF with its logical screen size replaced.
std::string gifDeclaring(std::string gif, int width, int height);

}  // namespace gb::test
