#pragma once
// Drawing on a cairo image surface: the one object through which the skin
// painters draw. Coordinates are pixels of the target.
//
// Geometry: a fill or a picture of (x, y, w, h) covers exactly the pixels
// x .. x + w − 1 and y .. y + h − 1; an outline is centred on pixel centres, so
// a one-pixel outline of (0, 0, w − 1, h − 1) lies exactly on the outermost
// pixels of a w × h area, and a line from (0, t) to (w, t) fills row t.
// Texts are drawn from a point (their top left), never wrapped, and cut only
// by the target's own edges.
//
// Every operation returns true when it drew (or set) what was asked, false
// when an argument was unusable (a pen, brush, font or picture that is not
// ok(), an empty text, a target that is not a surface); a false operation
// draws nothing and the next one works as usual.
#include <cairo.h>

#include <string_view>

#include "draw/brush.h"
#include "draw/font.h"
#include "draw/pen.h"
#include "draw/picture.h"

namespace gb::draw {

enum SmoothingMode : int {
  SmoothingDefault = 0,
  SmoothingHighSpeed = 1,
  SmoothingHighQuality = 2,
  SmoothingNone = 3,
  SmoothingAntiAlias = 4,
};

class Graphics {
 public:
  // Draws into target, which must outlive the graphics object.
  explicit Graphics(cairo_surface_t* target);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  bool ok() const { return cr_ != nullptr; }

  // Default, high speed and none draw shapes without antialiasing; high
  // quality and antialias smooth their edges. Texts are always smoothed.
  bool setSmoothingMode(int mode);
  bool drawLine(const Pen& pen, float x1, float y1, float x2, float y2);
  bool drawRectangle(const Pen& pen, float x, float y, float width, float height);
  bool fillRectangle(const Brush& brush, float x, float y, float width, float height);
  bool drawString(std::string_view gbk, const Font& font, float x, float y, const Brush& brush);
  // The whole picture stretched into the destination rectangle.
  bool drawImage(const Picture& picture, float x, float y, float width, float height);
  // The picture at its natural size.
  bool drawImage(const Picture& picture, float x, float y);
  // Big pictures left out so far because none was prepared at the size drawn
  // (picture.h); each is being prepared, and a later paint draws it.
  int missedPictures() const { return missed_; }

 private:
  void setSource(std::uint32_t argb);
  bool drawPrepared(const Picture& picture, float x, float y, float width, float height);

  cairo_t* cr_ = nullptr;
  int missed_ = 0;
};

}  // namespace gb::draw
