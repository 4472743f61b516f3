// paintTabPage: lays the tab out in the strip, then draws its icon, the frame
// of its state and its caption with a halo below it.
#include "skin/control_frame.h"
#include "skin/paint_style.h"
#include "skin/skin_painter.h"
#include "skin/ui_thread.h"

namespace gb {
namespace {

constexpr int kTabWidth = 62;

void drawTab(draw::Graphics& g, const TabPage& tab, const WindowDefaults& defaults) {
  const float height = static_cast<float>(tab.box.height);
  // Centred in the tab: (62 + 30) / 2 - 62 / 2 = 15.
  g.drawImage(draw::Picture(tab.icon), 15, 7, 32, 32);
  if (tab.state == kStateSelected)
    g.drawImage(draw::Picture(builtinBytes(BuiltinPicture::TabFrameSelected)), 0, 0, kTabWidth, height);
  else if (tab.state == kStateHover)
    g.drawImage(draw::Picture(builtinBytes(BuiltinPicture::TabFrameHover)), 0, 0, kTabWidth, height);
  if (tab.caption.empty()) return;
  draw::Font font;
  makeFont(font, tab.style, defaults);
  const float n = static_cast<float>(tab.caption.size());
  // Each byte counts as 6 pixels wide; the caption line is fixed at y = 44.
  const float x = 31 - (n * 6) / 2 - 1 + static_cast<float>(tab.style.offset.x);
  g.drawString(tab.caption, font, x + 1, 45, draw::Brush(0xFFFFFFFF));
  g.drawString(tab.caption, font, x, 44, textBrush(orDefault(tab.style.colourNormal, defaults.textColour), defaults));
}

}  // namespace

void SkinPainter::paintTabPage(int windowIndex, int index, std::optional<int> opacity) {
  onUiThread([=] {
    SkinWindow* window = paintableWindow(windowIndex);
    if (!window || index < 1 || index > static_cast<int>(window->controls.tabs.size())) return;
    TabPage& tab = window->controls.tabs[static_cast<std::size_t>(index - 1)];
    // The strip lays itself out on every paint; hit-testing reads this box.
    tab.box = Box{kTabWidth * index - 57, 18, kTabWidth, fontSizeOf(tab.style, window->defaults) + 50};
    ControlFrame frame(*window, tab.box, opacity);
    if (!frame.ready()) return;
    drawTab(frame.graphics(), tab, window->defaults);
    frame.finish();
  });
}

}  // namespace gb
