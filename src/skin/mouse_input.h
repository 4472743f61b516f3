#pragma once
// The mouse stages of the skin window procedure (internal to the skin engine).
// Each handler gets the window as the procedure found it and returns the
// window's index afterwards, or -1 when a routine took the window away; the
// procedure then ends the message without its common tail.
#include <optional>

#include "platform/platform.h"
#include "skin/skin_registry.h"

namespace gb {

struct MouseEvent {
  WindowHandle hwnd = 0;
  int windowIndex = -1;
  int x = 0, y = 0;           // client point of the message
  int width = 0, height = 0;  // the window rectangle's size
};

// Mouse move: the sizing cursor on the border, else the hover stages; then
// one step of a picture drag.
int handleMouseMove(const MouseEvent& event);
// Left press: a resize from the border, else the press stages, else a move
// of the window from empty space.
int handlePress(const MouseEvent& event);
// Left release: the release stages, which fire the click routines.
int handleRelease(const MouseEvent& event);
// The tile's click: selected, its routine called, the other selected tile
// back to normal; nothing for a tile selected already. Returns the window's
// index afterwards (-1: gone). Mouse and keys share it.
int selectTile(WindowHandle hwnd, int windowIndex, int tileIndex);
// Focus lost: hovered title buttons, buttons and tabs (and pressed title
// buttons) go back to normal. Tiles keep their state.
void clearHoverStates(int windowIndex);

// --- Border zones (border_zones.cpp) ----------------------------------------

// The border is 3 pixels wide: x < 3 is the left edge and x > width - 3 the
// right one (so two pixels on the right and bottom, three on the left and top).
inline constexpr int kBorderWidth = 3;

// The sizing cursor for a point on the border of a window of that size, or
// nothing when the point is inside.
std::optional<platform::CursorShape> borderCursor(int x, int y, int width, int height);
// The hit-test code (msg::Hit...) of the border zone under the point, or 0.
int borderHitTest(int x, int y, int width, int height);
// Hands the pressed left button to the window system's move or size loop.
void beginWindowSystemDrag(WindowHandle window, int hitTestCode);

}  // namespace gb
