// paintTitleButton: the picture of the button's state, stretched over its box.
#include "skin/control_frame.h"
#include "skin/paint_style.h"
#include "skin/skin_painter.h"
#include "skin/ui_thread.h"

namespace gb {
namespace {

// Only the value 1 hides a button. Each number other than minimise and maximise falls to the close
// flag, so the caller checks the range first.
bool hiddenByLook(const WindowLook& look, int number) {
  switch (number) {
    case kMinimizeButton: return look.minimizeHidden == 1;
    case kMaximizeButton: return look.maximizeHidden == 1;
    default: return look.closeHidden == 1;
  }
}

// The result points into the button's own record and holds only as long as that record stays in
// place.
const PictureBytes* pictureOfState(const TitleButton& button) {
  switch (button.state) {
    case kStateNormal: return &button.normal;
    case kStateHover: return &button.hover;
    case kStatePressed: return &button.pressed;
    default: return nullptr;  // hidden: the background only
  }
}

}  // namespace

// A button can be hidden in two ways: the look's flag ends the call before a frame is made, while
// a hidden state still goes through the frame, without a picture.
void SkinPainter::paintTitleButton(int windowIndex, int buttonNumber, std::optional<int> opacity) {
  onUiThread([=] {
    SkinWindow* window = paintableWindow(windowIndex);
    if (!window || buttonNumber < kMinimizeButton || buttonNumber > kCloseButton) return;
    // A button the look hides leaves even its background alone.
    if (hiddenByLook(window->look, buttonNumber)) return;
    const TitleButton& button = window->titleButton(buttonNumber);
    ControlFrame frame(*window, button.box, opacity);
    if (!frame.ready()) return;
    if (const PictureBytes* picture = pictureOfState(button))
      frame.graphics().drawImage(draw::Picture(*picture), 0, 0, static_cast<float>(button.box.width),
                                 static_cast<float>(button.box.height));
    frame.finish();
  });
}

}  // namespace gb
