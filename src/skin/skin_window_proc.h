#pragma once
// The window procedure of every skinned window, installed by
// SkinManager::skinWindow. It finds the window's record, turns left-button
// input into control states and routine calls, repaints what changed (one
// control with its own painter; the whole window only on paint and while a
// picture is dragged), moves and resizes the window from its title area and
// border through the window system, keeps the tabs' page windows shown or
// hidden, and finally passes every message on to the window's previous
// procedure.
//
// Start reading at skinWindowProc (skin_window_proc.cpp): one row per message.
// The keys live in keyboard_input.cpp (keyboard_focus.h says what they do).
// The mouse stages live in hover_handling.cpp, press_handling.cpp and
// release_handling.cpp, the border zones in border_zones.cpp, the title-bar
// actions and tab pages in title_button_action.cpp.
//
// Routines of the pages run inside the procedure and may destroy windows, the
// procedure's own included: every step finds the window afresh after such a
// call (open_window.h) and copies a routine before calling it.
#include <cstdint>

#include "skin/skin_registry.h"

namespace gb {

std::intptr_t skinWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam);

// The value that makes titleButtonAction act even for a hidden button.
inline constexpr int kForceTitleAction = -99;

// The action of title button 1 (minimise), 2 (maximise / restore) or 3
// (close) of the window: the window routine is called first with (window
// index, number, value), then the action runs unless the button is hidden and
// value is not kForceTitleAction.
void titleButtonAction(int windowIndex, int buttonNumber, int value);

// Full screen through the window system (size state kSizeFullScreen), or back
// to the size state and place the window had before.
void setWindowFullScreen(int windowIndex, bool fullScreen);

// Shows the tab's page window and hides the other tabs' pages; nothing
// changes when the tab's page window does not exist.
void showTabPage(int windowIndex, int tabIndex);

// Forgets the rectangle a maximised window goes back to, as at the start of a
// run (for tests).
void forgetRestoreRectangle();

}  // namespace gb
