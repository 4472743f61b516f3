#pragma once
// Finding a skinned window again. The window procedure ignores closed records
// (a window that was told it is being destroyed), and every routine of the
// pages may add or remove windows, which shifts the indices of later windows.
// So after any call that can run foreign code (a routine, a message sent to a
// window, a full composition) the procedure asks for the window afresh and
// gives up when its record is gone; it never keeps a reference into the
// registry across such a call.
#include "skin/skin_registry.h"

namespace gb {

// Window index of the first open (not closed) record of the handle, or -1.
int openWindowIndex(WindowHandle window);

// The window's index after foreign code ran: windowIndex while that position
// still holds an open record of the handle, else the handle's open record
// wherever it moved, else -1.
int recheckWindow(WindowHandle window, int windowIndex);

}  // namespace gb
