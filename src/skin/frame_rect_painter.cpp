// paintFrameRect: an outline of the rectangle's own colour and width, then an
// optional opaque fill over its inner half. The frame is the pen width larger
// than the box so the outer half of the outline is not cut.
#include "skin/control_frame.h"
#include "skin/paint_style.h"
#include "skin/skin_painter.h"
#include "skin/ui_thread.h"

namespace gb {

void SkinPainter::paintFrameRect(int windowIndex, int index, std::optional<int> opacity) {
  onUiThread([=] {
    SkinWindow* window = paintableWindow(windowIndex);
    if (!window || index < 1 || index > static_cast<int>(window->shapes.frameRects.size())) return;
    const FrameRect& rect = window->shapes.frameRects[static_cast<std::size_t>(index - 1)];
    ControlFrame frame(*window, rect.box, opacity, rect.outlineWidth);
    if (!frame.ready()) return;
    const float w = static_cast<float>(rect.box.width), h = static_cast<float>(rect.box.height);
    draw::Graphics& g = frame.graphics();
    g.drawRectangle(draw::Pen(argbFromColour(rect.outlineColour, window->defaults.borderAlpha),
                              static_cast<float>(rect.outlineWidth)),
                    0, 0, w, h);
    if (rect.filled == 1) g.fillRectangle(draw::Brush(argbFromColour(rect.fillColour)), 0, 0, w, h);
    frame.finish();
  });
}

}  // namespace gb
