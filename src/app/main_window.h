#pragma once
// The main window: a plain top-level window that the skin engine turns into
// the fixed-size frame holding the catalogue, library and search pages as
// tabs.
#include "platform/platform.h"

namespace gb {

class Player;

// Place and size of the main window (the player window opens at the same).
inline constexpr platform::Rect mainWindowRect{50, 50, 800, 550};

// Skins the main window, loads the six page windows in tab order, attaches
// them as its tabs and selects the first; their tiles play with player. The
// pages stay until releasePages. UI thread, once per main window.
void attachPages(platform::WindowHandle mainWindow, Player& player);

// Stops the pages' loading threads (dispatching UI events until they end)
// and destroys the page windows still there. UI thread, while the backend is
// installed; does nothing when no pages are attached.
void releasePages();
// The newest page has its tiles: its loading thread has ended and it shows
// no page half-way. True when no pages are attached. UI thread.
bool newestTilesShown();

}  // namespace gb
