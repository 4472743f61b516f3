/*
 * Each control is drawn off screen and reaches the window in one blend. The constructor creates
 * graphics_ only after every earlier setup step has succeeded, so that pointer doubles as the
 * state that ready() and finish() test. finish() clears it first, which makes a second call do
 * nothing.
 */
#include "skin/control_frame.h"

#include "platform/platform.h"

namespace gb {

SkinWindow* paintableWindow(int windowIndex) {
  SkinRegistry& registry = skinRegistry();
  if (!registry.contains(windowIndex)) return nullptr;
  SkinWindow& window = registry.at(windowIndex);
  return window.sizeState == kSizeClosed ? nullptr : &window;
}

ControlFrame::ControlFrame(const SkinWindow& window, const Box& box, std::optional<int> opacity, int extra)
    : hwnd_(window.hwnd),
      left_(box.left),
      top_(box.top),
      width_(box.width + extra),
      height_(box.height + extra),
      opacity_(opacity.value_or(window.defaults.opacity) & 0xFF) {
  if (window.draw.empty() || width_ <= 0 || height_ <= 0) return;
  buffer_ = draw::newOpaqueSurface(width_, height_);
  if (!buffer_) return;
  // The negative offsets bring the background pixel at (left_, top_) to the buffer's (0, 0).
  draw::copySurface(buffer_.get(), window.draw.background.get(), -left_, -top_);
  graphics_ = std::make_unique<draw::Graphics>(buffer_.get());
  graphics_->setSmoothingMode(draw::SmoothingHighQuality);
}

ControlFrame::~ControlFrame() { graphics_.reset(); }

void ControlFrame::finish() {
  if (!graphics_) return;
  // Drawing has to end before buffer_ is read by the blend below.
  graphics_.reset();
  platform::Backend& backend = platform::backend();
  cairo_surface_t* target = backend.surface(hwnd_);
  if (!target) return;
  draw::blendSurface(target, buffer_.get(), left_, top_, opacity_);
  backend.present(hwnd_, platform::Rect{left_, top_, width_, height_});
}

}  // namespace gb
