/*
 * Reads a window's caption on the user-interface thread; without a backend or an existing window
 * it is empty.
 */
#include "platform/platform.h"
#include "skin/skin_painter.h"
#include "skin/ui_thread.h"

namespace gb {

std::string SkinPainter::windowText(WindowHandle window) {
  return onUiThread([window] {
    if (!platform::hasBackend() || !platform::backend().isWindow(window)) return std::string();
    return platform::backend().caption(window);
  });
}

}  // namespace gb
