#include "skin/paint_style.h"

#include "assets.h"
#include "skin/skin_painter.h"

namespace gb {

int fontSizeOf(const TextStyle& style, const WindowDefaults& defaults) {
  return style.size != 0 ? style.size : defaults.fontSize;
}

void makeFont(draw::Font& font, const TextStyle& style, const WindowDefaults& defaults) {
  font.create(style.face.empty() ? defaults.fontFace : style.face,
              static_cast<float>(fontSizeOf(style, defaults)), style.fontStyle);
}

// A control cannot ask for colour 0 itself through this call, since 0 selects the fallback.
Colour orDefault(Colour colour, Colour fallback) { return colour != 0 ? colour : fallback; }

draw::Pen borderPen(Colour colour, const WindowDefaults& defaults) {
  return draw::Pen(SkinPainter::argbFromColour(orDefault(colour, defaults.borderColour), defaults.borderAlpha),
                   static_cast<float>(defaults.borderWidth));
}

// No fallback is applied here, so a caller that wants one passes the colour through orDefault
// first, as drawLabel does.
draw::Brush textBrush(Colour colour, const WindowDefaults& defaults) {
  return draw::Brush(SkinPainter::argbFromColour(colour, defaults.textAlpha));
}

draw::Brush fillBrush(Colour colour, const WindowDefaults& defaults) {
  return draw::Brush(SkinPainter::argbFromColour(colour, defaults.fillAlpha));
}

std::string_view builtinBytes(BuiltinPicture picture) { return assets::file(builtinPictureFile(picture)); }

namespace {

// Captions of buttons and tabs: the pixels counted for each byte.
constexpr float kCaptionBytePixels = 6;

}  // namespace

float estimatedCaptionLeft(float centre, std::size_t bytes) {
  const float n = static_cast<float>(bytes);
  // For 4 bytes centred on 50 this gives 50 - 24 / 2 - 1 = 37.
  return centre - (n * kCaptionBytePixels) / 2 - 1;
}

void drawHaloText(draw::Graphics& graphics, std::string_view text, const draw::Font& font, float x, float y,
                  const draw::Brush& brush) {
  // The white copy goes first so that the coloured text covers it where they overlap.
  graphics.drawString(text, font, x + 1, y + 1, draw::Brush(0xFFFFFFFF));
  graphics.drawString(text, font, x, y, brush);
}

void drawFocusRing(draw::Graphics& graphics, const SkinWindow& window, FocusedControl control, const Box& box) {
  if (window.focusedControl != control || box.width < 4 || box.height < 4) return;
  constexpr float kRingWidth = 2;
  const draw::Pen pen(SkinPainter::argbFromColour(kFocusRingColour), kRingWidth);
  // The graphics put a line on pixel centres (half a pixel on); the ring's
  // middle lies on the pixel edge one pixel in, so it covers two whole pixels.
  const float inset = kRingWidth / 2 - 0.5f;
  graphics.drawRectangle(pen, inset, inset, static_cast<float>(box.width) - kRingWidth,
                         static_cast<float>(box.height) - kRingWidth);
}

}  // namespace gb
