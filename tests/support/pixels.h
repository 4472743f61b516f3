#pragma once
// Pixel helpers for drawing tests: make surfaces and encoded pictures, read
// pixels back, and keep screenshots as test artefacts.
#include <cairo.h>

#include <cstdint>
#include <string>

namespace gb::test {

// An opaque (alpha 255) colour 0xRRGGBB as a pixel value 0xAARRGGBB.
constexpr std::uint32_t opaque(std::uint32_t rgb) { return 0xFF000000u | rgb; }

// The plain colours the drawing tests paint with, as pixel values.
inline constexpr std::uint32_t kWhite = opaque(0xFFFFFF);
inline constexpr std::uint32_t kRed = opaque(0xFF0000);
inline constexpr std::uint32_t kGreen = opaque(0x00FF00);
inline constexpr std::uint32_t kBlue = opaque(0x0000FF);

// A new ARGB32 surface filled with the pixel value (caller destroys it).
cairo_surface_t* makeSurface(int width, int height, std::uint32_t argb);

// The unpremultiplied 0xAARRGGBB value of a pixel (RGB24 reads as opaque).
std::uint32_t pixelAt(cairo_surface_t* surface, int x, int y);

// Whether every channel of the two values differs by at most tolerance.
bool near(std::uint32_t a, std::uint32_t b, int tolerance = 2);

// Pixels in the rectangle whose brightest channel is at most limit.
int darkPixels(cairo_surface_t* surface, int left, int top, int width, int height, int limit = 128);

// Pixels in the rectangle that differ from value by more than tolerance.
int pixelsNotNear(cairo_surface_t* surface, int left, int top, int width, int height, std::uint32_t value,
                  int tolerance = 2);

// Encoded pictures: a PNG of the surface, and PNG / JPEG files of one colour
// or of two halves (left and right colour), as the registry holds pictures.
std::string encodePng(cairo_surface_t* surface);
std::string solidPng(int width, int height, std::uint32_t argb);
std::string halvesPng(int width, int height, std::uint32_t leftArgb, std::uint32_t rightArgb);
std::string solidJpeg(int width, int height, std::uint32_t rgb);
// A JPEG file of the surface's picture (alpha dropped).
std::string encodeJpeg(cairo_surface_t* surface, int quality = 90);

// Writes the surface as <directory>/<name>.png; returns the path.
std::string writeArtefactTo(const std::string& directory, cairo_surface_t* surface, const std::string& name);

// The same under the build's test-artefact folder (GB_TEST_ARTEFACTS, defined
// for the test binaries).
#ifdef GB_TEST_ARTEFACTS
inline std::string writeArtefact(cairo_surface_t* surface, const std::string& name) {
  return writeArtefactTo(GB_TEST_ARTEFACTS, surface, name);
}
#endif

}  // namespace gb::test
