#pragma once
// The control fields the catalogue pages change that have no property
// operation of their own: a picture box's framed flag (a tile is in use while
// it is 1), a button's normal text colour, and a tile's state, border flag
// and fills. None repaints: the pages set them just before the property
// operation or the paint that shows them. Any thread; the change runs on the
// UI thread.
#include <string>

#include "skin/skin_registry.h"

namespace gb {

// Text colours of the pager's number buttons and the hot page's categories.
inline constexpr Colour kHighlightTextColour = 0x0080FF;  // orange
inline constexpr Colour kPlainTextColour = 0x606060;      // grey

bool setPictureFramed(WindowHandle window, const std::string& name, int framed);
bool setButtonTextColour(WindowHandle window, const std::string& name, Colour colour);
// The button's normal text colour; 0 for a button or window that is unknown.
Colour buttonTextColour(WindowHandle window, const std::string& name);

// A tile's state, border flag (a tile is in use while it is 1) and the fills
// of its three states, which no property operation sets.
struct TileFrame {
  int state = kStateNormal;
  int bordered = 1;
  Colour fillNormal = kTileFillNormal, fillHover = kTileFillHover, fillSelected = kTileFillSelected;
};
bool setTileFrame(WindowHandle window, const std::string& name, const TileFrame& frame);

// Repaints the named control at once (its painter), as a page does right
// after adding it.
void paintLabelNow(WindowHandle window, const std::string& name);
void paintButtonNow(WindowHandle window, const std::string& name);
void paintTileNow(WindowHandle window, const std::string& name);

// The window's background colour (its look's, the engine's default filled
// in at skinning); 0 for a window that was never skinned.
Colour windowBackgroundColour(WindowHandle window);

// The framed flag of the picture at a 1-based position of the window's
// picture list; false for a position or window that names nothing. UI thread.
bool isPictureFramed(int windowIndex, int position);
// The same for the border flag of a tile.
bool isTileBordered(int windowIndex, int position);

}  // namespace gb
