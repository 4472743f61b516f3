#pragma once
// Laid-out texts for drawing from a point. Shaping a text is the costly part
// of drawing it, and the painters draw the same captions in the same fonts
// over and over, so each thread keeps its own font map, one pango context with
// fixed font options (grey antialiasing, no metric hinting: the look does not
// depend on the target surface) and a bounded least-recently-used list of
// layouts keyed by font and text. Pango objects are not shared between
// threads, so no lock is needed.
#include <pango/pango.h>

#include <string_view>

#include "draw/font.h"

namespace gb::draw {

// The layout of the GBK text in the font, valid until the next call on this
// thread; null for an empty text or a font that is not ok().
PangoLayout* layoutText(std::string_view gbk, const Font& font);

}  // namespace gb::draw
