// The title-bar actions (minimise, maximise / restore, close) and the tab
// pages' page windows.
#include "platform/messages.h"
#include "skin/builtin_pictures.h"
#include "skin/open_window.h"
#include "skin/skin_window_proc.h"
#include "skin/ui_thread.h"

namespace gb {

namespace {

// Saved when a window is maximised by its title button, used when it is
// restored; one rectangle for all windows.
platform::Rect& savedRestoreRectangle() {
  static platform::Rect rect;
  return rect;
}

void setMaximizePictures(TitleButton& button, bool restorePictures) {
  if (button.state == kStateHidden) return;  // a hidden button keeps no pictures
  using P = BuiltinPicture;
  button.normal = builtinPicture(restorePictures ? P::RestoreNormal : P::MaximizeNormal);
  button.hover = builtinPicture(restorePictures ? P::RestoreHover : P::MaximizeHover);
  button.pressed = builtinPicture(restorePictures ? P::RestorePressed : P::MaximizePressed);
}

// A window that does not cover the work area (the screen less the desktop's
// panels) is maximised to it, its rectangle saved first; one that does is put
// back where it was.
void maximizeOrRestore(int windowIndex, const platform::Rect& rect) {
  SkinWindow& window = skinRegistry().at(windowIndex);
  const WindowHandle hwnd = window.hwnd;
  const platform::Rect work = platform::backend().workArea();
  if (rect.width != work.width || rect.height != work.height) {
    savedRestoreRectangle() = rect;
    setMaximizePictures(window.titleButton(kMaximizeButton), true);
    window.sizeState = kSizeMaximised;
    platform::backend().moveWindow(hwnd, work, true);
    return;
  }
  setMaximizePictures(window.titleButton(kMaximizeButton), false);
  window.sizeState = kSizeNormal;
  // Nothing was saved yet when the window was made at the work area's size:
  // it stays as it is instead of shrinking to an empty rectangle.
  const platform::Rect restore = savedRestoreRectangle();
  if (restore.width > 0 && restore.height > 0) platform::backend().moveWindow(hwnd, restore, true);
}

// Full screen keeps the size state it left, so that leaving it goes back
// there; the window system puts the window back where it was. The state is
// set before the window system is asked, so the size change that follows
// is laid out for it.
void fullScreen(int windowIndex, bool on) {
  SkinWindow& window = skinRegistry().at(windowIndex);
  if (on == (window.sizeState == kSizeFullScreen)) return;
  const WindowHandle hwnd = window.hwnd;
  if (on) {
    window.sizeStateBeforeFullScreen = window.sizeState;
    window.sizeState = kSizeFullScreen;
  } else {
    window.sizeState = window.sizeStateBeforeFullScreen;
  }
  platform::backend().setFullScreen(hwnd, on);
}

bool acts(int hidden, int value) { return hidden != 1 || value == kForceTitleAction; }

}  // namespace

void forgetRestoreRectangle() {
  onUiThread([] { savedRestoreRectangle() = {}; });
}

void titleButtonAction(int windowIndex, int buttonNumber, int value) {
  onUiThread([&] {
    if (!skinRegistry().contains(windowIndex)) return;
    const WindowHandle hwnd = skinRegistry().at(windowIndex).hwnd;
    const WindowRoutine onTitleButton = skinRegistry().at(windowIndex).events.onTitleButton;
    onTitleButton(windowIndex, buttonNumber, value);
    windowIndex = recheckWindow(hwnd, windowIndex);  // the routine may have closed it
    if (windowIndex == -1) return;
    const platform::Rect rect = platform::backend().windowRect(hwnd);
    const WindowLook& look = skinRegistry().at(windowIndex).look;
    switch (buttonNumber) {
      case kMinimizeButton:
        if (acts(look.minimizeHidden, value)) platform::backend().minimizeWindow(hwnd);
        break;
      case kMaximizeButton:
        // Full screen is left first, as a restore; the window is then where it was.
        if (!acts(look.maximizeHidden, value)) break;
        if (skinRegistry().at(windowIndex).sizeState == kSizeFullScreen)
          fullScreen(windowIndex, false);
        else
          maximizeOrRestore(windowIndex, rect);
        break;
      case kCloseButton:
        if (acts(look.closeHidden, value)) platform::backend().sendMessage(hwnd, msg::Close, 0, 0);
        break;
      default:
        break;
    }
  });
}

void setWindowFullScreen(int windowIndex, bool fullScreenOn) {
  onUiThread([&] {
    if (skinRegistry().contains(windowIndex)) fullScreen(windowIndex, fullScreenOn);
  });
}

void showTabPage(int windowIndex, int tabIndex) {
  onUiThread([&] {
    if (!skinRegistry().contains(windowIndex)) return;
    const std::vector<TabPage>& tabs = skinRegistry().at(windowIndex).controls.tabs;
    if (tabIndex < 1 || tabIndex > static_cast<int>(tabs.size())) return;
    const WindowHandle shown = tabs[static_cast<std::size_t>(tabIndex - 1)].page;
    if (!platform::backend().isWindow(shown)) return;
    // Showing and hiding may send messages whose routines change the list:
    // take the handles first.
    std::vector<WindowHandle> others;
    for (const TabPage& tab : tabs)
      if (tab.page != shown) others.push_back(tab.page);
    platform::backend().showWindow(shown, true);
    for (WindowHandle page : others)
      if (platform::backend().isWindow(page)) platform::backend().showWindow(page, false);
  });
}

}  // namespace gb
