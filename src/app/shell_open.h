#pragma once
// Opening a file or address the way the desktop's "open" action would.
#include <string>

namespace gb {

// Opens file with the desktop's default handler. Only web addresses (http://
// and https://) are opened, in the default browser or $GAMEBOX_OPENER, never
// through a shell, and the browser alone decides how its window appears.
// False only when nothing was opened (not a web address, or no browser could
// be started); callers may ignore it.
bool openWithShell(const std::string& file);

}  // namespace gb
