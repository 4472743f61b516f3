#pragma once
// Off-screen image surfaces, and the copies between them and a window's
// backing surface that composing a window takes: the window background is
// drawn once into a surface of its own, copied onto the window, and each
// control copies its box out of it, draws, and blends the box back.
#include <cairo.h>

#include <memory>

namespace gb::draw {

using SharedSurface = std::shared_ptr<cairo_surface_t>;

// A new opaque (no alpha) image surface; an empty pointer when the size is
// not positive or the surface cannot be made.
SharedSurface newOpaqueSurface(int width, int height);

// Puts source onto target with its top left corner at (x, y), replacing the
// target's pixels under it (no blending).
void copySurface(cairo_surface_t* target, cairo_surface_t* source, int x, int y);

// Blends source onto target at (x, y) with one constant opacity, 0 to 255;
// 255 replaces the pixels under it.
void blendSurface(cairo_surface_t* target, cairo_surface_t* source, int x, int y, int opacity);

}  // namespace gb::draw
