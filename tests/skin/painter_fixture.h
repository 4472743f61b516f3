#pragma once
// One skinned window and pixel access to its backing surface (over the
// headless backend of SkinTest), for the tests of the composition and the
// control painters.
#include <string>

#include "skin/skin_painter.h"
#include "skin_fixture.h"
#include "support/pixels.h"

namespace gb::test {

// The look of a pixel, as the window shows a registry colour value (0x00BBGGRR).
constexpr std::uint32_t shown(Colour colour) { return SkinPainter::argbFromColour(colour); }

// What a colour drawn at alpha over an opaque colour leaves.
inline std::uint32_t mixed(std::uint32_t over, int alpha, std::uint32_t under) {
  std::uint32_t result = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    int top = (over >> shift) & 0xFF, bottom = (under >> shift) & 0xFF;
    result |= static_cast<std::uint32_t>((top * alpha + bottom * (255 - alpha) + 127) / 255) << shift;
  }
  return result;
}

class PainterTest : public SkinTest {
 protected:
  // A window of the size, skinned with the look and defaults (zero fields
  // take the engine's defaults); returns its window index.
  int makeWindow(int width, int height, const std::string& caption = {}, int kind = kWindowTopLevel,
                 const WindowLook& look = {}, const WindowDefaults& defaults = {}) {
    platform::WindowSpec spec;
    spec.caption = caption;
    spec.rect = {50, 40, width, height};
    hwnd = platform::backend().createWindow(spec);
    windowIndex = SkinManager::skinWindow(hwnd, kind, look, defaults);
    return windowIndex;
  }
  SkinWindow& window() { return skinRegistry().at(windowIndex); }
  cairo_surface_t* surface() { return platform::backend().surface(hwnd); }
  std::uint32_t pixel(int x, int y) { return pixelAt(surface(), x, y); }
  void compose() { SkinPainter::composeWindow(windowIndex); }
  // Fills a rectangle of the window's surface directly, as if the screen
  // showed something else there.
  void paintSurface(const Box& box, std::uint32_t argb) {
    cairo_t* cr = cairo_create(surface());
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                          1.0);
    cairo_rectangle(cr, box.left, box.top, box.width, box.height);
    cairo_fill(cr);
    cairo_destroy(cr);
  }
  // Pixels in the box (window coordinates) whose brightest channel is at most limit.
  int dark(const Box& box, int limit = 128) { return darkPixels(surface(), box.left, box.top, box.width, box.height, limit); }
  int notNear(const Box& box, std::uint32_t value, int tolerance = 2) {
    return pixelsNotNear(surface(), box.left, box.top, box.width, box.height, value, tolerance);
  }

  WindowHandle hwnd = 0;
  int windowIndex = -1;
};

// The window background of the defaults (0xEFEFEC) as shown.
inline constexpr std::uint32_t kShownBackground = shown(kDefaultBackgroundColour);
inline constexpr std::uint32_t kShownBorder = shown(kDefaultBorderColour);

}  // namespace gb::test
