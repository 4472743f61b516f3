#pragma once
// The look of an edit child (font and colours) as the CSS that GTK styles it
// with.
#include <cstdint>
#include <string>

namespace gb::platform {

struct EditLook {
  std::string faceUtf8;  // empty: only the fallback faces
  int size = 12;         // pixels
  bool bold = false, italic = false, underline = false, strikeOut = false;
  std::uint32_t textColour = 0x606060;        // 0x00BBGGRR
  std::uint32_t backgroundColour = 0xEFEFEC;  // 0x00BBGGRR
};

// "#RRGGBB" for a 0x00BBGGRR colour.
std::string cssColour(std::uint32_t bgr);

// A quoted CSS string: quotes, backslashes and line breaks escaped, so a face
// name can never end the declaration it stands in.
std::string cssString(const std::string& utf8);

// The style sheet for an edit: GtkEntry (node "entry") or GtkTextView (nodes
// "textview" and "text") inside a GtkScrolledWindow.
std::string editCss(const EditLook& look);

}  // namespace gb::platform
