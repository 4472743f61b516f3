#pragma once
// The line a catalogue page shows while it loads: a centred label without
// border or background in the middle of the page, painted as soon as it is
// added.
#include <string>

#include "platform/platform.h"
#include "skin/skin_registry.h"

namespace gb {

inline constexpr Box kProgressLineBox{240, 200, 300, 20};

// Adds and paints the line; returns its control name. Any thread.
std::string addProgressLine(WindowHandle window, const std::string& caption);

// Removes the line by its name and composes the page again, so nothing of
// it stays on the screen. Any thread.
void removeProgressLine(WindowHandle window, const std::string& name);

}  // namespace gb
