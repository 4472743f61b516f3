// The window's border: which cursor it shows and which resize a press there
// starts. Corners come first, so a corner point never counts as an edge.
#include "platform/messages.h"
#include "skin/mouse_input.h"

namespace gb {

std::optional<platform::CursorShape> borderCursor(int x, int y, int width, int height) {
  using platform::CursorShape;
  const bool left = x < kBorderWidth, right = x > width - kBorderWidth;
  const bool top = y < kBorderWidth, bottom = y > height - kBorderWidth;
  if ((top && right) || (left && bottom)) return CursorShape::SizeNESW;
  if ((left && top) || (right && bottom)) return CursorShape::SizeNWSE;
  if (left || right) return CursorShape::SizeWE;
  if (top || bottom) return CursorShape::SizeNS;
  return std::nullopt;
}

int borderHitTest(int x, int y, int width, int height) {
  const bool left = x < kBorderWidth, right = x > width - kBorderWidth;
  const bool top = y < kBorderWidth, bottom = y > height - kBorderWidth;
  struct Zone {
    bool hit;
    int code;
  };
  // Checked in this order; the first zone that holds the point wins.
  const Zone zones[] = {
      {top && right, msg::HitTopRight},   {left && bottom, msg::HitBottomLeft},
      {left && top, msg::HitTopLeft},     {right && bottom, msg::HitBottomRight},
      {left, msg::HitLeft},               {right, msg::HitRight},
      {top, msg::HitTop},                 {bottom, msg::HitBottom},
  };
  for (const Zone& zone : zones)
    if (zone.hit) return zone.code;
  return 0;
}

void beginWindowSystemDrag(WindowHandle window, int hitTestCode) {
  // The window system moves or sizes the real window while the button is held
  // (the headless backend plays the loop through), so nothing needs to be set
  // up or restored around it.
  platform::backend().beginSystemDrag(window, hitTestCode);
}

}  // namespace gb
