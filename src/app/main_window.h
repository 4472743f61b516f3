#pragma once
// The main window: a plain top-level window that the skin engine turns into
// the skinned window holding the five tab pages.
#include "platform/platform.h"

namespace gb {

// Place and size of the main window (the player window opens at the same).
inline constexpr platform::Rect mainWindowRect{50, 50, 800, 550};

// Skins the main window and attaches the page windows as its tabs. The pages
// are not built yet, so for now the skinned frame is shown without tabs.
void attachPages(platform::WindowHandle mainWindow);

}  // namespace gb
