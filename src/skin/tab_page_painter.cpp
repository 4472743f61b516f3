// paintTabPage: lays the tab out in the strip, then draws its icon, the frame
// of its state and its caption with a halo below it.
#include "skin/control_frame.h"
#include "skin/paint_style.h"
#include "skin/skin_painter.h"
#include "skin/ui_thread.h"

namespace gb {
namespace {

// The tab strip: tabs of one width side by side in the title area, each with
// its icon centred at the top and its caption on a fixed line below it.
struct TabStripLayout {
  int firstLeft = 5;        // tab n starts (n - 1) tab widths right of this
  int top = 18;
  int width = 62;
  int heightOverFont = 50;  // a tab is the font size plus this tall
  float iconTop = 7;
  float iconSize = 32;
  float captionTop = 44;
};
constexpr TabStripLayout kTabStrip;

Box tabBox(int index, int fontSize) {
  const TabStripLayout& strip = kTabStrip;
  return Box{strip.firstLeft + strip.width * (index - 1), strip.top, strip.width, fontSize + strip.heightOverFont};
}

void drawTab(draw::Graphics& g, const TabPage& tab, const WindowDefaults& defaults) {
  const TabStripLayout& strip = kTabStrip;
  const float width = static_cast<float>(strip.width);
  const float height = static_cast<float>(tab.box.height);
  g.drawImage(draw::Picture(tab.icon), (width - strip.iconSize) / 2, strip.iconTop, strip.iconSize, strip.iconSize);
  if (tab.state == kStateSelected)
    g.drawImage(draw::Picture(builtinBytes(BuiltinPicture::TabFrameSelected)), 0, 0, width, height);
  else if (tab.state == kStateHover)
    g.drawImage(draw::Picture(builtinBytes(BuiltinPicture::TabFrameHover)), 0, 0, width, height);
  if (tab.caption.empty()) return;
  draw::Font font;
  makeFont(font, tab.style, defaults);
  const float x = estimatedCaptionLeft(width / 2, tab.caption.size()) + static_cast<float>(tab.style.offset.x);
  drawHaloText(g, tab.caption, font, x, strip.captionTop,
               textBrush(orDefault(tab.style.colourNormal, defaults.textColour), defaults));
}

}  // namespace

void SkinPainter::paintTabPage(int windowIndex, int index, std::optional<int> opacity) {
  onUiThread([=] {
    SkinWindow* window = paintableWindow(windowIndex);
    if (!window || index < 1 || index > static_cast<int>(window->controls.tabs.size())) return;
    TabPage& tab = window->controls.tabs[static_cast<std::size_t>(index - 1)];
    // The strip lays itself out on every paint; hit-testing reads this box.
    tab.box = tabBox(index, fontSizeOf(tab.style, window->defaults));
    ControlFrame frame(*window, tab.box, opacity);
    if (!frame.ready()) return;
    drawTab(frame.graphics(), tab, window->defaults);
    drawFocusRing(frame.graphics(), *window, {FocusKind::Tab, index}, tab.box);
    frame.finish();
  });
}

}  // namespace gb
