// paintPicture: optional background, the picture stretched over the box, or
// inset by one pixel inside a one-pixel frame when framed.
#include <mutex>
#include <set>

#include "draw/picture_store.h"
#include "skin/control_frame.h"
#include "skin/paint_style.h"
#include "skin/picture_preparation.h"
#include "skin/skin_painter.h"
#include "skin/ui_thread.h"

namespace gb {
namespace {

void drawPicture(draw::Graphics& g, const PictureBox& box, const WindowDefaults& defaults) {
  const float w = static_cast<float>(box.box.width), h = static_cast<float>(box.box.height);
  const bool framed = box.framed == 1;
  // Here 0 means no background, whereas a label uses -1 for that.
  if (box.background != 0) {
    // With a frame, a 100 pixel wide box is filled from 1 to 99, leaving the outer pixel to the
    // border; without one, the fill overshoots each edge by a pixel and the buffer cuts it.
    if (framed)
      g.fillRectangle(fillBrush(box.background, defaults), 1, 1, w - 2, h - 2);
    else
      g.fillRectangle(fillBrush(box.background, defaults), -1, -1, w + 2, h + 2);
  }
  draw::Picture picture(box.picture);
  if (framed)
    g.drawImage(picture, 1, 1, w - 2, h - 2);
  else
    g.drawImage(picture, 0, 0, w, h);
  // Drawn last so the border lies over the picture; w - 1 and h - 1 keep its right and bottom
  // lines inside the buffer.
  if (framed) g.drawRectangle(borderPen(box.borderColour, defaults), 0, 0, w - 1, h - 1);
}

}  // namespace

void SkinPainter::paintPicture(int windowIndex, int index, std::optional<int> opacity) {
  onUiThread([=] {
    SkinWindow* window = paintableWindow(windowIndex);
    if (!window || index < 1 || index > static_cast<int>(window->controls.pictures.size())) return;
    const PictureBox& box = window->controls.pictures[static_cast<std::size_t>(index - 1)];
    ControlFrame frame(*window, box.box, opacity);
    if (!frame.ready()) return;
    drawPicture(frame.graphics(), box, window->defaults);
    drawFocusRing(frame.graphics(), *window, {FocusKind::Picture, index}, box.box);
    if (frame.graphics().missedPictures() > 0) repaintWhenPicturesReady(window->hwnd);
    frame.finish();
  });
}

void preparePictureBoxPicture(const PictureBytes& picture, const Box& box, bool framed) {
  const int inset = framed ? 2 : 0;
  draw::preparePicture(picture, box.width - inset, box.height - inset);
}

namespace {

// The windows whose last paint left a picture out, until the store's thread
// has prepared the next picture. Kept for the process: the store's hook
// outlives any one backend.
struct WaitingWindows {
  std::mutex mutex;
  std::set<WindowHandle> windows;
};

WaitingWindows& waitingWindows() {
  static WaitingWindows waiting;
  return waiting;
}

// On the store's thread: every waiting window is painted again (the paint
// message composes it on the UI thread); one that still misses a picture
// waits again.
void onPictureReady() {
  std::set<WindowHandle> windows;
  {
    WaitingWindows& waiting = waitingWindows();
    std::lock_guard lock(waiting.mutex);
    windows.swap(waiting.windows);
  }
  if (!platform::hasBackend()) return;
  for (WindowHandle window : windows) platform::backend().postMessage(window, msg::Paint, 0, 0);
}

}  // namespace

void repaintWhenPicturesReady(WindowHandle window) {
  static std::once_flag hookInstalled;
  std::call_once(hookInstalled, [] { draw::PictureStore::instance().setReadyHook(onPictureReady); });
  WaitingWindows& waiting = waitingWindows();
  std::lock_guard lock(waiting.mutex);
  waiting.windows.insert(window);
}

}  // namespace gb
