#include "app/main_window.h"

#include "skin/skin_manager.h"

namespace gb {

void attachPages(platform::WindowHandle mainWindow) {
  // A fixed-size frame without a maximise button; everything else takes the
  // skin's defaults, among them the 80-pixel title area the tab strip fills.
  WindowLook look;
  look.fixedSize = 1;
  look.maximizeHidden = 1;
  SkinManager::skinWindow(mainWindow, kWindowTopLevel, look, WindowDefaults{});
  // FIXME: load the five page windows and attach them as tabs once the pages exist.
  platform::backend().invalidate(mainWindow);
}

}  // namespace gb
