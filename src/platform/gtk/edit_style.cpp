#include "platform/gtk/edit_style.h"

#include <cstdio>

namespace gb::platform {
namespace {
// Faces tried after the skin's own when fontconfig does not know it; the
// first one is the CJK face the setup script installs.
constexpr const char* kFallbackFaces = "\"WenQuanYi Zen Hei\", sans-serif";
}  // namespace

std::string cssColour(std::uint32_t bgr) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
  return text;
}

std::string cssString(const std::string& utf8) {
  std::string quoted = "\"";
  for (char c : utf8) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (c == '\n' || c == '\r') {
      quoted += "\\A ";
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

std::string editCss(const EditLook& look) {
  std::string family = look.faceUtf8.empty() ? kFallbackFaces : cssString(look.faceUtf8) + ", " + kFallbackFaces;
  std::string decoration = look.underline && look.strikeOut ? "underline line-through"
                           : look.underline                ? "underline"
                           : look.strikeOut                ? "line-through"
                                                           : "none";
  std::string font = "font-family: " + family + "; font-size: " + std::to_string(look.size > 0 ? look.size : 12) +
                     "px; font-weight: " + (look.bold ? "bold" : "normal") +
                     "; font-style: " + (look.italic ? "italic" : "normal") + "; text-decoration-line: " + decoration +
                     ";";
  std::string colours = "color: " + cssColour(look.textColour) +
                        "; background-color: " + cssColour(look.backgroundColour) + "; background-image: none;";
  // No frame, padding or minimum size of the theme's own: the skin gives each
  // edit its exact rectangle and draws any frame itself.
  std::string bare = "border: none; border-radius: 0; box-shadow: none; outline: none; padding: 0; margin: 0; "
                     "min-height: 0; min-width: 0;";
  return "entry, textview, textview text, scrolledwindow { " + font + " " + colours + " }\n"
         "entry, scrolledwindow { " + bare + " }\n";
}

}  // namespace gb::platform
