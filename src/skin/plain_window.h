#pragma once
// The plain window class: the program's own kind of ordinary top-level window,
// which the skin engine then turns into a skinned window (the message box is
// one). The platform has no window classes, so the class is a small record
// that remembers the procedure new windows start with; "registering" it fills
// the record once per run.
//
// A plain window gets double clicks, shows the arrow cursor unless a window
// procedure sets another, and has no icon, menu or system frame: the skin
// engine paints every pixel of it and gives it its own title buttons.
#include <string>

#include "platform/platform.h"

namespace gb {

// Registers the class with the procedure (empty: the platform's default
// procedure) unless it is registered already; true when it is registered.
bool registerPlainWindowClass(const platform::WindowProc& proc = {});
bool plainWindowClassRegistered();

// Registers the class if needed (with proc), then creates a visible top-level
// window of it at the screen rectangle. Returns its handle, 0 on failure.
platform::WindowHandle createPlainWindow(const std::string& caption, int left, int top, int width, int height,
                                         const platform::WindowProc& proc = {});

}  // namespace gb
