#pragma once
// The keyboard focus of skinned windows. A top-level window and the skinned
// windows shown inside it (a frame's tab pages) share one focus: at most one
// of their records holds a focused control (SkinWindow::focusedControl), and
// that control's painter draws the focus ring. The mouse never moves it; the
// keys do (keyboard_input.cpp), and so do focusEdit and focusControl.
//
// What a key does, in this order (msg::KeyDown reaches the top-level window):
// 1. the key routines (WindowRoutines::onKey) of the window holding the
//    focused control, of the other shown skinned windows inside the
//    top-level window, then of the top-level window itself; the first that
//    answers true has used the key;
// 2. a browser child holding the window system's focus takes every other key;
//    an edit that can be typed in takes every other key but Tab;
// 3. the skin's own keys: Tab and Shift+Tab move the focus through the focus
//    order (below), wrapping round; the arrow keys move it to the nearest
//    control of the same kind and window in that direction (a tile grid's
//    neighbour); Enter and Space do what the mouse does to the focused
//    control (the same routine a click calls); a held key repeats only
//    moves, never an activation.
//
// UI thread; every operation may be called from workers (ui_thread.h).
#include <vector>

#include "skin/skin_registry.h"

namespace gb {

// One place in the focus order: a control of a skinned window, with its box
// in the top-level window's client coordinates.
struct FocusStop {
  WindowHandle window = 0;
  FocusedControl control;
  Box box;
  bool operator==(const FocusStop&) const = default;
};

// The control holding the focus and the window whose record holds it.
struct FocusHolder {
  WindowHandle window = 0;
  int windowIndex = -1;
  FocusedControl control;
  bool empty() const { return windowIndex == -1; }
};

class KeyboardFocus {
 public:
  // The focused control of window's tree (window: any window of it), or an
  // empty holder.
  static FocusHolder focusedControl(WindowHandle window);
  // Moves the focus to the control of the skinned window, repainting the
  // control that loses it and the one that gains it. An edit's child also
  // gets the window system's focus; a control of any other kind takes that
  // focus back from an edit or browser child. False (and nothing changed)
  // when the window is not skinned or the control does not take the focus
  // (the table in skin_registry.h).
  static bool focusControl(WindowHandle window, FocusedControl control);
  // No control of window's tree holds the focus any more.
  static void clearFocus(WindowHandle window);
  // The controls that take the focus in the shown skinned windows of
  // window's tree, in reading order: by top, then by left, in the top-level
  // window's coordinates (so a frame's tabs come before its page's tiles).
  static std::vector<FocusStop> focusOrder(WindowHandle window);
};

}  // namespace gb
