#include "app/main_window.h"

namespace gb {

void attachPages(platform::WindowHandle mainWindow) {
  // The window is created visible and painted by the loop; the skin and the
  // tab pages take over here once they exist.
  platform::backend().invalidate(mainWindow);
}

}  // namespace gb
