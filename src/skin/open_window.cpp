/*
 * Both lookups accept a record only if its handle matches and it is not closed; recheckWindow
 * tries the old position before falling back on the full scan.
 */
#include "skin/open_window.h"

namespace gb {

int openWindowIndex(WindowHandle window) {
  SkinRegistry& registry = skinRegistry();
  // Window indices start at 1, so size() itself is valid.
  for (int i = 1; i <= registry.size(); ++i) {
    const SkinWindow& w = registry.at(i);
    if (w.hwnd == window && w.sizeState != kSizeClosed) return i;
  }
  return -1;
}

int recheckWindow(WindowHandle window, int windowIndex) {
  SkinRegistry& registry = skinRegistry();
  if (registry.contains(windowIndex)) {
    const SkinWindow& w = registry.at(windowIndex);
    if (w.hwnd == window && w.sizeState != kSizeClosed) return windowIndex;
  }
  return openWindowIndex(window);
}

}  // namespace gb
