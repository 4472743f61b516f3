#pragma once
// The control fields the pages change that have no property operation of
// their own: a picture box's framed flag (a tile is in use while it is 1), a
// button's normal text colour and a game tile's look (border flag, fills,
// state), set just before the property operation or the paint that shows
// the control; painting at once, and taking a control away. Any thread; the
// change runs on the UI thread.
#include <optional>
#include <string>
#include <vector>

#include "skin/skin_registry.h"

namespace gb {

// Text colours of the pager's number buttons and the hot page's categories.
inline constexpr Colour kHighlightTextColour = 0x0080FF;  // orange
inline constexpr Colour kPlainTextColour = 0x606060;      // grey

bool setPictureFramed(WindowHandle window, const std::string& name, int framed);
// A picture tile in use takes the keyboard focus; an empty one does not.
bool setPictureFocusable(WindowHandle window, const std::string& name, int focusable);
bool setButtonTextColour(WindowHandle window, const std::string& name, Colour colour);

// A game tile's fields that a fill sets, by default those of a tile in use
// (white, light grey under the mouse, white when selected); the state only
// when given.
struct TileLook {
  int bordered = 1;
  Colour fillNormal = kTileFillNormal;
  Colour fillHover = kTileFillHover;
  Colour fillSelected = kTileFillNormal;
  std::optional<int> state{};
  int focusable = 1;  // an empty slot takes no keyboard focus
};
bool setTileLook(WindowHandle window, const std::string& name, const TileLook& look);

// Repaints the named control at once (its painter), as a page does right
// after adding it.
void paintLabelNow(WindowHandle window, const std::string& name);
void paintButtonNow(WindowHandle window, const std::string& name);
void paintTileNow(WindowHandle window, const std::string& name);

// Of the pager's buttons, the one captioned with the page number turns
// orange and one that was orange turns grey; each changed one is repainted.
void markPageNumber(WindowHandle window, const std::vector<std::string>& buttons, int page);

// Of buttons, the one at position (1-based) turns orange and every other
// one grey; each is repainted. A position outside them leaves all grey.
void highlightButtonAt(WindowHandle window, const std::vector<std::string>& buttons, int position);

// Removes the named label or picture box from the window's controls; false
// when it names neither. Nothing is repainted.
bool removeControl(WindowHandle window, const std::string& name);

}  // namespace gb
