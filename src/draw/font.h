#pragma once
// A font: a face name (GBK, as the skin registry keeps it), a size in pixels
// and a style value made of the bits in FontStyleBits. A face that is not installed, "宋体" among them on most Linux
// systems, is drawn with the first installed face of a fixed CJK fallback list,
// so the look does not depend on the fontconfig aliases of the machine.
#include <pango/pango.h>

#include <string>
#include <string_view>

namespace gb::draw {

// The bits of a font's style value; they may be combined.
struct FontStyleBits {
  static constexpr int bold = 1;
  static constexpr int italic = 2;
  static constexpr int underline = 4;
  static constexpr int strikeOut = 8;
  // The bits drawn as lines over the text rather than by the face.
  static constexpr int lines = underline | strikeOut;
};

class Font {
 public:
  Font() = default;
  Font(std::string_view faceGbk, float sizePx, int style) { create(faceGbk, sizePx, style); }
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // False for a size that is not positive; such a font draws nothing.
  bool create(std::string_view faceGbk, float sizePx, int style);
  bool ok() const { return description_ != nullptr; }

  const PangoFontDescription* description() const { return description_; }
  // The family actually used (UTF-8).
  const std::string& family() const { return family_; }
  int style() const { return style_; }
  // A text that names the whole font, for caches of laid-out texts.
  const std::string& key() const { return key_; }

 private:
  void release();

  PangoFontDescription* description_ = nullptr;
  std::string family_;
  std::string key_;
  int style_ = 0;
};

// The installed family that draws the face: the face itself when installed,
// else the first installed member of the fallback list (UTF-8 in and out).
std::string resolveFontFamily(const std::string& faceUtf8);

}  // namespace gb::draw
