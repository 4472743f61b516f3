#pragma once
// A small writer of uncompressed SWF files ("FWS"): the header, bit-packed
// RECT and MATRIX records, and the handful of tags a simple animation needs
// (SetBackgroundColor, DefineShape, PlaceObject2, DoAction, ShowFrame, End),
// for version 8 movies FileAttributes and PlaceObject3 with a filter list,
// small bitmaps (DefineBitsLossless) filling a shape, an event sound of raw
// samples, and text fields in a device font.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gb::sample {

// Bits written most significant first, as SWF packs its records.
class SwfBits {
 public:
  void unsignedBits(std::uint32_t value, int count);
  void signedBits(std::int32_t value, int count);
  // Pads the current byte with zero bits.
  void align();
  void byte(std::uint8_t value);
  void u16(std::uint16_t value);
  void u32(std::uint32_t value);
  void append(const std::string& bytes);
  const std::string& bytes() const { return bytes_; }

  // Bits a signed field needs to hold every value given.
  static int signedWidth(std::initializer_list<std::int32_t> values);

 private:
  std::string bytes_;
  int bitsUsed_ = 0;  // bits used in the last byte, 0 when aligned
};

struct SwfRect {
  std::int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;  // twips
};

// A 2 x 3 transformation; scale and rotation parts in 16.16 fixed point,
// translation in twips.
struct SwfMatrix {
  std::int32_t scaleX = 1 << 16, scaleY = 1 << 16;
  std::int32_t rotateSkew0 = 0, rotateSkew1 = 0;
  std::int32_t translateX = 0, translateY = 0;
};

// A closed polygon of straight edges, in twips relative to the shape origin.
using SwfPolygon = std::vector<std::pair<std::int32_t, std::int32_t>>;

// One entry of PlaceObject3's filter list, already encoded (its FilterID byte
// first).
using SwfFilter = std::string;

// A colour-matrix filter: rows for red, green, blue and alpha, each with the
// four channel factors and an offset (0-255 scale).
SwfFilter colourMatrixFilter(const std::array<float, 20>& matrix);

// A glow of colour rgba (0xRRGGBBAA) around the object's shape, blurred by
// blur pixels in each direction and multiplied by strength; one pass.
SwfFilter glowFilter(std::uint32_t rgba, double blur, double strength);

class SwfWriter {
 public:
  SwfWriter(int version, SwfRect frame, double framesPerSecond);

  // The FileAttributes tag a version 8 movie opens with: ActionScript 2,
  // no network flag.
  void fileAttributes();
  void setBackgroundColour(std::uint32_t rgb);
  // A DefineShape of solid-filled polygons (all in one colour).
  void defineShape(std::uint16_t id, const std::vector<SwfPolygon>& polygons, std::uint32_t rgb);
  // DefineBitsLossless: width x height opaque pixels (0xRRGGBB), row by row.
  void defineBitmap(std::uint16_t id, int width, int height, const std::vector<std::uint32_t>& pixels);
  // A DefineShape of one polygon filled with the bitmap: bitmapMatrix maps
  // bitmap pixels to twips (a scale of 20 draws one pixel a movie pixel);
  // smoothed bitmaps are drawn filtered when scaled, others by their nearest
  // pixel.
  void defineBitmapShape(std::uint16_t id, const SwfPolygon& polygon, std::uint16_t bitmap,
                         const SwfMatrix& bitmapMatrix, bool smoothed);
  void placeObject(std::uint16_t character, std::uint16_t depth, const SwfMatrix& matrix);
  void moveObject(std::uint16_t depth, const SwfMatrix& matrix);
  // PlaceObject3: the character placed with the filters drawn over it in order.
  void placeObjectWithFilters(std::uint16_t character, std::uint16_t depth, const SwfMatrix& matrix,
                              const std::vector<SwfFilter>& filters);
  // DefineSound: uncompressed 16-bit mono samples at 44,100 Hz.
  void defineSound(std::uint16_t id, const std::vector<std::int16_t>& samples);
  // StartSound: the sound plays, repeated loops times, unless it plays already.
  void startSound(std::uint16_t id, std::uint16_t loops);
  // DefineFont2 without glyphs: text in it is drawn by the player's device
  // font of that name (UTF-8).
  void defineDeviceFont(std::uint16_t id, const std::string& name);
  // DefineEditText: a read-only field showing text (UTF-8) in font, height
  // pixels high, in colour rgb, inside bounds (twips, relative to where it is
  // placed); never drawn with the font's own outlines.
  void defineText(std::uint16_t id, const SwfRect& bounds, std::uint16_t font, int height, std::uint32_t rgb,
                  const std::string& text);
  // A script run when the frame shows (see Avm1Writer).
  void doAction(const std::string& actions);
  void showFrame();

  // The whole file: header with its length and frame count, the tags, End.
  std::string finish();

 private:
  void tag(int code, const std::string& body);

  int version_;
  SwfRect frame_;
  double framesPerSecond_;
  int frames_ = 0;
  std::string tags_;
};

// bytes as a zlib stream of stored (uncompressed) blocks.
std::string zlibStored(const std::string& bytes);

void writeRect(SwfBits& bits, const SwfRect& rect);
void writeMatrix(SwfBits& bits, const SwfMatrix& matrix);

}  // namespace gb::sample
