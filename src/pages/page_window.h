#pragma once
// The window a catalogue page lives in: a hidden child of the host window,
// 380 x 250 as designed until the tab attach (SkinManager::addTabPage) places
// it below the host's title area. Its creation handler skins it as a page
// window and starts the page's work.
#include <functional>

#include "platform/platform.h"

namespace gb {

inline constexpr platform::Rect kPageWindowRect{0, 0, 380, 250};

// Creates the window; onCreated runs inside the creation, before this
// returns. 0 when the window could not be made. UI thread.
platform::WindowHandle createPageWindow(platform::WindowHandle host,
                                        std::function<void(platform::WindowHandle)> onCreated);

// Skins the window as a page window with the engine's defaults.
void skinAsPage(platform::WindowHandle window);

// Destroys the window when it is still there (the host may have taken it
// along already). UI thread.
void destroyPageWindow(platform::WindowHandle window);

}  // namespace gb
