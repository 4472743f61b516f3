#pragma once
// What the control painters share: the window defaults a control falls back
// on (font, colours, alphas, the border pen) and the text with its white halo.
#include <cstddef>
#include <string_view>

#include "draw/graphics.h"
#include "skin/builtin_pictures.h"
#include "skin/skin_registry.h"

namespace gb {

// Font size in pixels: the style's own, or the window's default.
int fontSizeOf(const TextStyle& style, const WindowDefaults& defaults);
// Face and size from the style, falling back on the window's defaults; the
// style bits are used as they are (draw::FontStyleBits).
void makeFont(draw::Font& font, const TextStyle& style, const WindowDefaults& defaults);
// The colour, or the fallback when the colour is 0.
Colour orDefault(Colour colour, Colour fallback);
// The border pen of a control: its colour (0: the window's border colour) at
// the window's border alpha and border width.
draw::Pen borderPen(Colour colour, const WindowDefaults& defaults);
// Text colour at the window's text alpha, as a brush.
draw::Brush textBrush(Colour colour, const WindowDefaults& defaults);
// Fill colour at the window's fill alpha, as a brush.
draw::Brush fillBrush(Colour colour, const WindowDefaults& defaults);
// The encoded bytes of a built-in picture, without a copy.
std::string_view builtinBytes(BuiltinPicture picture);
// The left edge of a button's or tab's caption centred on centre. The caption
// is never measured: every byte counts as 6 pixels wide, whatever the font
// size, and the estimate is placed one pixel left of the centre.
float estimatedCaptionLeft(float centre, std::size_t bytes);
// The text in opaque white one pixel right and down, then in its own colour.
void drawHaloText(draw::Graphics& graphics, std::string_view text, const draw::Font& font, float x, float y,
                  const draw::Brush& brush);

// The focus ring: a line two pixels wide just inside the control's edges,
// drawn over everything else when the control holds the keyboard focus.
inline constexpr Colour kFocusRingColour = rgb(0, 120, 215);
void drawFocusRing(draw::Graphics& graphics, const SkinWindow& window, FocusedControl control, const Box& box);

}  // namespace gb
