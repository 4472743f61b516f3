// composeWindow: the window background into a new off-screen surface, that
// surface onto the window, then every control from the lowest list (frame
// rectangles) to the highest (tiles), then the window's paint routine.
#include "draw/graphics.h"
#include "platform/platform.h"
#include "skin/control_frame.h"
#include "skin/skin_painter.h"
#include "skin/ui_thread.h"

namespace gb {
namespace {

constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFF;

// The window caption's top left corner in the title area; its white halo lies
// one pixel right and down.
constexpr float kCaptionLeft = 6, kCaptionTop = 5;

// The full look of a top-level window, in drawing order.
void drawTopLevelBackground(draw::Graphics& g, const SkinWindow& window, int width, int height) {
  const WindowLook& look = window.look;
  const WindowDefaults& defaults = window.defaults;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float title = static_cast<float>(look.titleHeight);
  if (look.fillsHidden != 1) {
    g.fillRectangle(draw::Brush(SkinPainter::argbFromColour(look.backgroundColour)), 0, 0, w, h);
    g.fillRectangle(draw::Brush(SkinPainter::argbFromColour(look.titleColour)), 0, 0, w, title);
  }
  if (look.titlePictureHidden != 1) g.drawImage(draw::Picture(look.titlePicture), 0, 0, w, title);
  if (look.borderHidden != 1) {
    draw::Pen pen(SkinPainter::argbFromColour(defaults.borderColour), 1.0f);
    g.drawRectangle(pen, 0, 0, w - 1, h - 1);
    if (look.titlePictureHidden == 0 && look.separatorHidden == 0) g.drawLine(pen, 0, title, w, title);
  }
  if (look.captionHidden != 1) {
    std::string caption = SkinPainter::windowText(window.hwnd);
    draw::Font font(defaults.fontFace, static_cast<float>(defaults.fontSize), draw::FontStyleBits::bold);
    g.drawString(caption, font, kCaptionLeft + 1, kCaptionTop + 1, draw::Brush(kOpaqueWhite));
    g.drawString(caption, font, kCaptionLeft, kCaptionTop,
                 draw::Brush(SkinPainter::argbFromColour(defaults.textColour)));
  }
  // Drawn last: it covers the border lines beside and below it.
  if (!look.clientPicture.empty())
    g.drawImage(draw::Picture(look.clientPicture), 0, title + 1, w, h - title - 1);
}

// Draws the background of the window into a new surface of its size.
draw::SharedSurface drawBackground(const SkinWindow& window, int width, int height) {
  draw::SharedSurface background = draw::newOpaqueSurface(width, height);
  draw::Graphics g(background.get());
  if (window.kind == kWindowTopLevel) {
    drawTopLevelBackground(g, window, width, height);
  } else if (window.look.fillsHidden != 1) {
    g.fillRectangle(draw::Brush(SkinPainter::argbFromColour(window.look.backgroundColour)), 0, 0,
                    static_cast<float>(width), static_cast<float>(height));
  }
  return background;
}

void copyToWindow(WindowHandle hwnd, cairo_surface_t* background, int width, int height) {
  platform::Backend& backend = platform::backend();
  cairo_surface_t* target = backend.surface(hwnd);
  if (!target) return;
  draw::copySurface(target, background, 0, 0);
  backend.present(hwnd, platform::Rect{0, 0, width, height});
}

// Every control, lowest list first: the painters re-read the registry, so
// the list lengths are read afresh too.
void paintControls(int windowIndex) {
  auto each = [windowIndex](auto count, void (*paint)(int, int, std::optional<int>)) {
    for (int i = 1; SkinWindow* window = paintableWindow(windowIndex); ++i) {
      if (i > count(*window)) break;
      paint(windowIndex, i, std::nullopt);
    }
  };
  auto size = [](const auto& list) { return static_cast<int>(list.size()); };
  each([&](SkinWindow& w) { return size(w.shapes.frameRects); }, &SkinPainter::paintFrameRect);
  each([&](SkinWindow& w) { return size(w.controls.pictures); }, &SkinPainter::paintPicture);
  each([](SkinWindow&) { return 3; }, &SkinPainter::paintTitleButton);
  each([&](SkinWindow& w) { return size(w.controls.buttons); }, &SkinPainter::paintButton);
  each([&](SkinWindow& w) { return size(w.controls.edits); }, &SkinPainter::paintEditBox);
  each([&](SkinWindow& w) { return size(w.controls.labels); }, &SkinPainter::paintLabel);
  each([&](SkinWindow& w) { return size(w.controls.tabs); }, &SkinPainter::paintTabPage);
  each([&](SkinWindow& w) { return size(w.controls.tiles); }, &SkinPainter::paintTile);
}

}  // namespace

void SkinPainter::composeWindow(int windowIndex) {
  onUiThread([windowIndex] {
    SkinWindow* window = paintableWindow(windowIndex);
    if (!window) return;
    window->draw.release();
    platform::Rect rect = platform::backend().windowRect(window->hwnd);
    if (rect.width <= 0 || rect.height <= 0) return;
    window->draw.background = drawBackground(*window, rect.width, rect.height);
    copyToWindow(window->hwnd, window->draw.background.get(), rect.width, rect.height);
    paintControls(windowIndex);
    window = paintableWindow(windowIndex);
    if (!window) return;
    // A copy: the routine may change the registry under the record.
    PaintRoutine onPaint = window->events.onPaint;
    draw::SharedSurface background = window->draw.background;
    if (onPaint) onPaint(windowIndex, background.get());
  });
}

}  // namespace gb
