// paintPicture: optional background, the picture stretched over the box, or
// inset by one pixel inside a one-pixel frame when framed.
#include "skin/control_frame.h"
#include "skin/paint_style.h"
#include "skin/skin_painter.h"
#include "skin/ui_thread.h"

namespace gb {
namespace {

void drawPicture(draw::Graphics& g, const PictureBox& box, const WindowDefaults& defaults) {
  const float w = static_cast<float>(box.box.width), h = static_cast<float>(box.box.height);
  const bool framed = box.framed == 1;
  if (box.background != 0) {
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
    frame.finish();
  });
}

}  // namespace gb
