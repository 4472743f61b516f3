#include "skin/skin_window_proc.h"

#include <optional>

#include "platform/messages.h"
#include "skin/keyboard_input.h"
#include "skin/mouse_input.h"
#include "skin/open_window.h"
#include "skin/skin_lookup.h"
#include "skin/skin_manager.h"
#include "skin/skin_painter.h"
#include "skin/ui_thread.h"

namespace gb {

namespace {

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
  if (windowIndex == -1) return 0;
  const MessageRoutine onMessage = skinRegistry().at(windowIndex).events.onMessage;
  const platform::WindowProc previous = skinRegistry().at(windowIndex).previousProc;
  onMessage(window, message, wParam, lParam);
  return callPrevious(previous, window, message, wParam, lParam);
}

// The window is being destroyed: from now on the procedure ignores it. The
// previous procedure still sees this message, the message routine does not.
std::intptr_t markClosed(int windowIndex, WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                         std::intptr_t lParam) {
  SkinWindow& record = skinRegistry().at(windowIndex);
  record.sizeState = kSizeClosed;
  const platform::WindowProc previous = record.previousProc;
  return callPrevious(previous, window, message, wParam, lParam);
}

// A destroyed window's records go, closed ones included: a record left behind
// would keep a dead handle that a later window could be given again.
void removeRecords(WindowHandle window) {
  for (int index = SkinLookup::findWindow(window); index != -1; index = SkinLookup::findWindow(window))
    skinRegistry().remove(index);
}

// The last composition's background is let go before the window is composed
// anew, so repeated paints keep one background surface alive.
void paint(int windowIndex) {
  skinRegistry().at(windowIndex).draw.release();
  SkinPainter::composeWindow(windowIndex);
}

MouseEvent mouseEvent(int windowIndex, WindowHandle window, std::intptr_t lParam) {
  const platform::Rect rect = platform::backend().windowRect(window);
  return {window, windowIndex, msg::pointX(lParam), msg::pointY(lParam), rect.width, rect.height};
}

// A double click in the title area maximises or restores the window (the
// window routine hears of it even when the maximise button is hidden).
void doubleClick(int windowIndex, std::intptr_t lParam) {
  if (msg::pointY(lParam) < skinRegistry().at(windowIndex).look.titleHeight)
    titleButtonAction(windowIndex, kMaximizeButton, 0);
}

// An edit child's colour request (msg::CtlColourEdit and its kin). Edit
// children are given their colours directly (platform setEditColours) and
// the backends never send this request; when one does arrive, the edit's text
// and fill colours are handed to the child again, and the fill colour is kept
// in the record as the last answer and returned. Nothing is allocated, so
// nothing piles up per request.
std::optional<std::intptr_t> editColours(int windowIndex, std::intptr_t lParam) {
  const int editIndex = SkinLookup::findEditByHandle(windowIndex, static_cast<WindowHandle>(lParam));
  if (editIndex == -1) return std::nullopt;
  EditBox& edit = skinRegistry().at(windowIndex).controls.edits[static_cast<std::size_t>(editIndex - 1)];
  edit.lastColourAnswer = edit.fillColour;
  const WindowHandle child = edit.child;
  const auto text = static_cast<std::uint32_t>(edit.textColour), fill = static_cast<std::uint32_t>(edit.fillColour);
  platform::backend().setEditColours(child, text, fill);
  return static_cast<std::intptr_t>(fill);
}

// What a message's own handling left: the window's index for the common tail
// (-1 when the window is gone), or a result that ends the message at once.
struct Handling {
  int windowIndex = -1;
  std::optional<std::intptr_t> result{};
};

// One row per message; every row ends in the common tail unless it returns a result.
Handling handleMessage(int index, WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                       std::intptr_t lParam) {
  switch (message) {
    case msg::Size:
      SkinManager::layoutTitleButtons(index);
      break;
    case msg::KillFocus:
      clearHoverStates(index);
      break;
    case msg::Paint:
      paint(index);
      break;
    case msg::MouseMove:
      return {handleMouseMove(mouseEvent(index, window, lParam))};
    case msg::LeftButtonDown:
      return {handlePress(mouseEvent(index, window, lParam))};
    case msg::LeftButtonUp:
      return {handleRelease(mouseEvent(index, window, lParam))};
    case msg::KeyDown:
      if (std::optional<std::intptr_t> result = handleKeyDown(index, window, wParam, lParam)) return {index, result};
      break;
    case msg::LeftButtonDoubleClick:
      doubleClick(index, lParam);
      break;
    case msg::CtlColourEdit:
    case msg::CtlColourListBox:
    case msg::CtlColourStatic:
      if (std::optional<std::intptr_t> result = editColours(index, lParam)) return {index, result};
      break;
    default:  // Activate, SetFocus, SetCursor, NcHitTest and all others: the tail only
      break;
  }
  return {recheckWindow(window, index)};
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
    if (index == -1) return 0;  // never skinned, or closed: not passed on
    if (message == msg::BeingDestroyed) return markClosed(index, window, message, wParam, lParam);
    const Handling handling = handleMessage(index, window, message, wParam, lParam);
    if (handling.result) return *handling.result;
    if (handling.windowIndex == -1) return 0;
    return commonTail(recheckWindow(window, handling.windowIndex), window, message, wParam, lParam);
  });
}

}  // namespace gb
