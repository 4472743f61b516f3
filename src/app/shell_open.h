#pragma once
// Opening a file or address the way the desktop's "open" action would.
#include <string>

namespace gb {

// Show modes callers pass; on this platform they are accepted and ignored,
// since the browser that opens an address decides how its window appears.
inline constexpr int showHidden = 1;
inline constexpr int showMinimisedInactive = 2;
inline constexpr int showNormal = 0;  // and any other value

// Opens file with the desktop's default handler. Only web addresses (http://
// and https://) are opened, in the default browser or $GAMEBOX_OPENER, never
// through a shell; parameters are not passed on, since a browser is given the
// address alone. False only when nothing was opened (not a web address, or no
// browser could be started); callers may ignore it.
bool openWithShell(const std::string& file, const std::string& parameters = {}, int showMode = showNormal);

}  // namespace gb
