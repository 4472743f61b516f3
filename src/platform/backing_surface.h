#pragma once
// A window's retained backing surface: an ARGB32 image of the window's size
// that the skin engine paints into and the screen shows.
#include <cairo.h>

namespace gb::platform {

class BackingSurface {
 public:
  BackingSurface() = default;
  BackingSurface(int width, int height);
  ~BackingSurface();
  BackingSurface(const BackingSurface&) = delete;
  BackingSurface& operator=(const BackingSurface&) = delete;

  cairo_surface_t* get() const { return current_; }

  // A new surface of the new size. It starts white with the old picture
  // carried over where it fits, so the screen shows no black or stale-sized
  // frame between the size change and the paint that follows it. The old
  // surface is kept until the next resize, so a painter still holding it
  // never draws into freed memory.
  void resize(int width, int height);

 private:
  cairo_surface_t* current_ = nullptr;
  cairo_surface_t* retired_ = nullptr;
};

}  // namespace gb::platform
