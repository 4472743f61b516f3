// paintLabel: background reaching one pixel past every edge, border, caption
// with its halo, left-aligned or centred by an estimate of its width.
#include "skin/control_frame.h"
#include "skin/paint_style.h"
#include "skin/skin_painter.h"
#include "skin/ui_thread.h"

namespace gb {
namespace {

void drawLabel(draw::Graphics& g, const Label& label, const WindowDefaults& defaults) {
  const float w = static_cast<float>(label.box.width), h = static_cast<float>(label.box.height);
  // One pixel past every edge, so no edge row or column is left unfilled.
  if (label.background != -1) g.fillRectangle(fillBrush(label.background, defaults), -1, -1, w + 2, h + 2);
  if (label.bordered == 1) g.drawRectangle(borderPen(label.borderColour, defaults), 0, 0, w - 1, h - 1);
  if (label.caption.empty()) return;
  draw::Font font;
  makeFont(font, label.style, defaults);
  const float size = static_cast<float>(fontSizeOf(label.style, defaults));
  const float n = static_cast<float>(label.caption.size());
  float x = label.bordered == 1 ? 1.0f : 0.0f;
  const float y = h / 2 - size / 2;
  // Each byte counts as half the font size wide; the text is never measured.
  if (label.centred == 1) x = w / 2 - (size / 2 * n) / 2;
  drawHaloText(g, label.caption, font, x, y,
               textBrush(orDefault(label.style.colourNormal, defaults.textColour), defaults));
}

}  // namespace

void SkinPainter::paintLabel(int windowIndex, int index, std::optional<int> opacity) {
  onUiThread([=] {
    SkinWindow* window = paintableWindow(windowIndex);
    if (!window || index < 1 || index > static_cast<int>(window->controls.labels.size())) return;
    const Label& label = window->controls.labels[static_cast<std::size_t>(index - 1)];
    ControlFrame frame(*window, label.box, opacity);
    if (!frame.ready()) return;
    drawLabel(frame.graphics(), label, window->defaults);
    drawFocusRing(frame.graphics(), *window, {FocusKind::Label, index}, label.box);
    frame.finish();
  });
}

}  // namespace gb
