#pragma once
// The keys of the skin window procedure and the helpers the focus shares with
// them (internal to the skin engine; keyboard_focus.h says what keys do).
#include <cstdint>
#include <optional>
#include <vector>

#include "skin/skin_registry.h"

namespace gb {

// msg::KeyDown for the window at windowIndex: the result when a key routine or
// the skin used the key, nothing when it goes on to the procedure's tail
// (and from there to the edit or browser child holding the focus).
std::optional<std::intptr_t> handleKeyDown(int windowIndex, WindowHandle window, std::uintptr_t key,
                                           std::intptr_t modifiers);

// The top-level window above window (itself when it is one); 0 for no window.
WindowHandle topLevelOf(WindowHandle window);
// Window indices of the open skinned windows of top's tree, top first; only
// those on screen when shownOnly.
std::vector<int> treeWindows(WindowHandle top, bool shownOnly);
// The control's box in its window, when the window has it.
std::optional<Box> controlBox(const SkinWindow& window, FocusedControl control);
// A box of window moved into top's client coordinates.
Box inTopLevel(WindowHandle window, WindowHandle top, Box box);
// The control becomes the focused one of top's tree (windowIndex -1: none);
// the controls that lose or gain the focus are repainted. The window
// system's focus is left as it is.
void setFocusRecord(WindowHandle top, int windowIndex, FocusedControl control);

}  // namespace gb
