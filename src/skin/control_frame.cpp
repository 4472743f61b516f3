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
  buffer_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_, height_);
  cairo_t* cr = cairo_create(buffer_);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, window.draw.background.get(), -left_, -top_);
  cairo_paint(cr);
  cairo_destroy(cr);
  graphics_ = std::make_unique<draw::Graphics>(buffer_);
  graphics_->setSmoothingMode(draw::SmoothingHighQuality);
}

ControlFrame::~ControlFrame() {
  graphics_.reset();
  if (buffer_) cairo_surface_destroy(buffer_);
}

void ControlFrame::finish() {
  if (!graphics_) return;
  graphics_.reset();
  cairo_surface_flush(buffer_);
  platform::Backend& backend = platform::backend();
  cairo_surface_t* target = backend.surface(hwnd_);
  if (!target) return;
  cairo_t* cr = cairo_create(target);
  cairo_rectangle(cr, left_, top_, width_, height_);
  cairo_clip(cr);
  cairo_set_source_surface(cr, buffer_, left_, top_);
  if (opacity_ == 255) {
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
  } else {
    cairo_paint_with_alpha(cr, opacity_ / 255.0);
  }
  cairo_destroy(cr);
  cairo_surface_flush(target);
  backend.present(hwnd_, platform::Rect{left_, top_, width_, height_});
}

}  // namespace gb
