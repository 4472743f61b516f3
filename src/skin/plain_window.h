#pragma once
// The plain window class: the program's own kind of ordinary top-level window,
// which the skin engine then turns into a skinned window (the message box is
// one). The platform has no window classes, so the class is a small record
// that remembers the procedure new windows start with; "registering" it fills
// the record once per run.
//
// What the classic class and window styles also carried has no equivalent
// here or needs none: double clicks are always delivered, the cursor is the
// arrow unless a window procedure sets another, there is no icon or menu, the
// background brush is never seen because skinned windows paint every pixel
// themselves, and top-level windows have no system frame, so the frame and
// minimise-box styles have nothing to act on (a skinned window minimises
// through its own title button).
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
