#include "skin/skin_window_proc.h"

#include "platform/messages.h"
#include "skin/skin_lookup.h"
#include "skin/skin_manager.h"
#include "skin/skin_painter.h"
#include "skin/ui_thread.h"

// FIXME: mouse input, focus loss, double clicks and edit colours are not
// handled here yet; those messages only go through the common tail.

namespace gb {

namespace {

// Window index of the first open (not closed) record of the handle, or -1.
int openWindowIndex(WindowHandle window) {
  SkinRegistry& registry = skinRegistry();
  for (int i = 1; i <= registry.size(); ++i) {
    const SkinWindow& w = registry.at(i);
    if (w.hwnd == window && w.sizeState != kSizeClosed) return i;
  }
  return -1;
}

std::intptr_t callPrevious(const platform::WindowProc& previous, WindowHandle window, std::uint32_t message,
                           std::uintptr_t wParam, std::intptr_t lParam) {
  if (previous) return previous(window, message, wParam, lParam);
  return platform::backend().defaultWindowProc(window, message, wParam, lParam);
}

// Every message that was not swallowed: the window's message routine, then the
// previous procedure. Both are copied first: the routine may destroy the
// window and take its record with it.
std::intptr_t commonTail(int windowIndex, WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                         std::intptr_t lParam) {
  if (!skinRegistry().contains(windowIndex)) return 0;
  const MessageRoutine onMessage = skinRegistry().at(windowIndex).events.onMessage;
  const platform::WindowProc previous = skinRegistry().at(windowIndex).previousProc;
  onMessage(window, message, wParam, lParam);
  return callPrevious(previous, window, message, wParam, lParam);
}

void paint(int windowIndex) {
  skinRegistry().at(windowIndex).draw.release();
  SkinPainter::composeWindow(windowIndex);
}

// A destroyed window's records go, closed ones included: a record left behind
// would keep a dead handle that a later window could be given again.
void removeRecords(WindowHandle window) {
  for (int index = SkinLookup::findWindow(window); index != -1; index = SkinLookup::findWindow(window))
    skinRegistry().remove(index);
}

}  // namespace

std::intptr_t skinWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam) {
  return onUiThread([&]() -> std::intptr_t {
    if (message == msg::NcDestroy) {
      removeRecords(window);
      return 0;
    }
    const int index = openWindowIndex(window);
    if (index == -1) return 0;
    switch (message) {
      case msg::BeingDestroyed: {
        SkinWindow& w = skinRegistry().at(index);
        w.sizeState = kSizeClosed;
        const platform::WindowProc previous = w.previousProc;
        return callPrevious(previous, window, message, wParam, lParam);
      }
      case msg::Size:
        SkinManager::layoutTitleButtons(index);
        break;
      case msg::Paint:
        paint(index);
        break;
      default:
        break;
    }
    return commonTail(index, window, message, wParam, lParam);
  });
}

}  // namespace gb
