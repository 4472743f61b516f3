// paintEditBox: what lies around and under the real edit child (which shows
// the text itself): frame, fill and the drop separator.
#include "skin/control_frame.h"
#include "skin/paint_style.h"
#include "skin/skin_painter.h"
#include "skin/ui_thread.h"

namespace gb {
namespace {

// The drop separator: a vertical line this far left of the box's right edge.
constexpr float kDropSeparatorFromRight = 30;

void drawEditBox(draw::Graphics& g, const EditBox& edit, const SkinWindow& window) {
  if (edit.framed != 1) return;
  const float w = static_cast<float>(edit.box.width), h = static_cast<float>(edit.box.height);
  draw::Pen pen = borderPen(edit.frameColour, window.defaults);
  g.drawRectangle(pen, 0, 0, w - 1, h - 1);
  // The fill comes after the frame.
  Colour fill = orDefault(edit.fillColour, window.look.backgroundColour);
  g.fillRectangle(draw::Brush(SkinPainter::argbFromColour(fill)), 0, 0, w - 1, h - 1);
  if (edit.dropSeparator == 1) g.drawLine(pen, w - kDropSeparatorFromRight, 0, w - kDropSeparatorFromRight, h);
}

}  // namespace

void SkinPainter::paintEditBox(int windowIndex, int index, std::optional<int> opacity) {
  onUiThread([=] {
    SkinWindow* window = paintableWindow(windowIndex);
    if (!window || index < 1 || index > static_cast<int>(window->controls.edits.size())) return;
    const EditBox& edit = window->controls.edits[static_cast<std::size_t>(index - 1)];
    ControlFrame frame(*window, edit.box, opacity);
    if (!frame.ready()) return;
    drawEditBox(frame.graphics(), edit, *window);
    frame.finish();
  });
}

}  // namespace gb
