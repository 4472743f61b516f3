#pragma once
// Opens a web address outside the program: in the program named by
// $GAMEBOX_OPENER (run directly, the address its only argument), or else in
// the desktop's default browser. Never through a shell.
#include <string>

namespace gb::platform {

// False for anything but an http:// or https:// address, and when nothing
// could be started.
bool openWebAddress(const std::string& address);

}  // namespace gb::platform
