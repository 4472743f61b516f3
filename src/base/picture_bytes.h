#pragma once
// The bytes of an encoded picture file (PNG or JPEG), as the program fetches,
// keeps and hands them on: thumbnails, built-in pictures, the pictures of
// skinned controls. An empty value means no picture. Only the drawing layer
// decodes them (draw::Picture).
#include <string>

namespace gb {

using PictureBytes = std::string;

}  // namespace gb
