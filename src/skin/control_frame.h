#pragma once
// The frame every control painter draws in. It copies the window background
// under the control's box from the off-screen surface of the last composition
// into a temporary surface of the box's size, hands the painter a graphics
// object on it (smoothing on, coordinates relative to the box's top left
// corner, so whatever falls outside the box is cut), and on finish() blends
// the result onto the window's backing surface at the box's place with one
// constant alpha (no per-pixel alpha: the temporary surface has none) and
// shows that rectangle.
//
// A window that was never composed has no background to draw on yet; then
// nothing is drawn (its first composition paints every control anyway).
#include <memory>
#include <optional>

#include "draw/graphics.h"
#include "draw/surface.h"
#include "skin/skin_registry.h"

namespace gb {

class ControlFrame {
 public:
  // extra: pixels added to the width and height (a shape's pen width).
  ControlFrame(const SkinWindow& window, const Box& box, std::optional<int> opacity, int extra = 0);
  ~ControlFrame();
  ControlFrame(const ControlFrame&) = delete;
  ControlFrame& operator=(const ControlFrame&) = delete;

  // False when there is nothing to draw on (no background yet, empty box).
  bool ready() const { return graphics_ != nullptr; }
  draw::Graphics& graphics() { return *graphics_; }
  // Blends the control onto the window and presents its rectangle.
  void finish();

 private:
  WindowHandle hwnd_;
  int left_, top_, width_, height_;
  int opacity_;
  draw::SharedSurface buffer_;
  std::unique_ptr<draw::Graphics> graphics_;
};

// The window record to paint, or null when the index names none or the
// window is closed.
SkinWindow* paintableWindow(int windowIndex);

}  // namespace gb
