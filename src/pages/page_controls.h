#pragma once
// The two control fields the catalogue pages change that have no property
// operation of their own: a picture box's framed flag (a tile is in use while
// it is 1) and a button's normal text colour. Neither repaints: the pages set
// them just before the property operation that repaints the control. Any
// thread; the change runs on the UI thread.
#include <string>

#include "skin/skin_registry.h"

namespace gb {

// Text colours of the pager's number buttons and the hot page's categories.
inline constexpr Colour kHighlightTextColour = 0x0080FF;  // orange
inline constexpr Colour kPlainTextColour = 0x606060;      // grey

bool setPictureFramed(WindowHandle window, const std::string& name, int framed);
bool setButtonTextColour(WindowHandle window, const std::string& name, Colour colour);

// Repaints the named control at once (its painter), as a page does right
// after adding it.
void paintLabelNow(WindowHandle window, const std::string& name);
void paintButtonNow(WindowHandle window, const std::string& name);

// The framed flag of the picture at a 1-based position of the window's
// picture list; false for a position or window that names nothing. UI thread.
bool isPictureFramed(int windowIndex, int position);

}  // namespace gb
