#pragma once
// What a skinned window shows assistive tools (screen readers): its controls
// as the registry holds them at the moment a tool looks, through the
// platform's accessibility source. Title buttons, buttons and captions that
// take a click are push buttons named by their caption; tabs are page tabs;
// tiles showing something are list items named by their first text, the
// other two texts describing them; labels are texts; pictures that take
// presses are images. Edit boxes are the toolkit's own text entries and show
// as such. A message box is an alert whose description is its text.
//
// A tool's default action does what a click does: a left press and release
// at a point of the control that no other control takes first, sent to the
// window procedure. A control removed, hidden under another or in a window
// not on screen by then is left alone. UI thread.
#include <string>

#include "platform/platform.h"
#include "skin/skin_registry.h"

namespace gb {

// Gives the skinned window its accessibility source (SkinManager::skinWindow
// does, with Window; the message box asks for Alert).
void exposeSkinWindow(WindowHandle window, platform::AccessibleRole role = platform::AccessibleRole::Window);

// The description the source gives; an empty one for a window not skinned.
platform::AccessibleDescription describeSkinWindow(WindowHandle window, platform::AccessibleRole role);
// The default action of the control with that id; false when nothing was
// clicked (no such control, none of its points free, the window hidden).
bool activateSkinControl(WindowHandle window, const std::string& id);

}  // namespace gb
