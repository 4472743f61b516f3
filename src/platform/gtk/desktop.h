#pragma once
// Desktop services outside the window tree: the clipboard, the system message
// box and the screen's geometry.
#include <string>

#include "platform/platform.h"

namespace gb::platform {

void setClipboardUtf8(const std::string& utf8);
// Empty when the clipboard holds no text.
std::string clipboardUtf8();

// Information icon, one OK button, modal; returns when dismissed.
void runMessageDialog(const std::string& textUtf8, const std::string& titleUtf8);

// The primary monitor's area without panels, and its whole geometry.
Rect monitorWorkArea();
Rect monitorGeometry();

}  // namespace gb::platform
