/*
 * Builds an uncompressed SWF file in memory. SwfBits packs bit fields and little-endian numbers;
 * nearly every SwfWriter method fills one with a tag's body and passes it to tag(), which adds the
 * tag header and appends both to tags_. Tags keep the order of the calls, so a character must be
 * defined before it is placed, and showFrame ends the frame made by the calls before it. finish()
 * writes the file header last, because only then are the length and frame count known.
 */
#include "swf_writer.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace gb::sample {

// Writes the low count bits of value, highest first, starting a new zero byte whenever the last is
// full. From an aligned position, 5 in 3 bits gives 101 and so the byte 0xA0.
void SwfBits::unsignedBits(std::uint32_t value, int count) {
  for (int i = count - 1; i >= 0; --i) {
    if (bitsUsed_ == 0) bytes_.push_back('\0');
    if ((value >> i) & 1u) bytes_.back() = static_cast<char>(bytes_.back() | (0x80 >> bitsUsed_));
    bitsUsed_ = (bitsUsed_ + 1) % 8;
  }
}

void SwfBits::signedBits(std::int32_t value, int count) {
  // The mask keeps the low bits of the two's complement form: -3 in 3 bits is 101. Width 32 is
  // handled apart because shifting a 32-bit value by 32 is undefined.
  unsignedBits(static_cast<std::uint32_t>(value) & (count >= 32 ? 0xFFFFFFFFu : ((1u << count) - 1)), count);
}

// The unused bits are already zero, so forgetting the position is enough: the next write starts a
// new byte. A second call changes nothing.
void SwfBits::align() { bitsUsed_ = 0; }

void SwfBits::byte(std::uint8_t value) {
  // Whole bytes start on a byte boundary, so u16, u32 and everything else built on this also
  // closes an open bit field.
  align();
  bytes_.push_back(static_cast<char>(value));
}

void SwfBits::u16(std::uint16_t value) {
  byte(static_cast<std::uint8_t>(value & 0xFF));
  byte(static_cast<std::uint8_t>(value >> 8));
}

void SwfBits::u32(std::uint32_t value) {
  u16(static_cast<std::uint16_t>(value & 0xFFFF));
  u16(static_cast<std::uint16_t>(value >> 16));
}

void SwfBits::append(const std::string& bytes) {
  align();
  bytes_ += bytes;
}

int SwfBits::signedWidth(std::initializer_list<std::int32_t> values) {
  int width = 1;
  for (std::int32_t v : values) {
    // For a negative value ~v equals -v - 1, which allows for the extra negative value of two's
    // complement: -4 needs 3 bits but 4 needs 4. It also avoids negating the smallest integer,
    // which would overflow.
    std::uint32_t magnitude = static_cast<std::uint32_t>(v < 0 ? ~v : v);
    int bits = 1;  // the sign bit
    while (magnitude) ++bits, magnitude >>= 1;
    width = std::max(width, bits);
  }
  return width;
}

// All four fields share one width, stored first in 5 bits. For 0 to 11000 by 0 to 8000, 11000
// needs 14 bits and a sign, so n is 15 and the record takes 5 + 4 * 15 = 65 bits, padded to 9
// bytes.
void writeRect(SwfBits& bits, const SwfRect& r) {
  int n = SwfBits::signedWidth({r.xMin, r.xMax, r.yMin, r.yMax});
  bits.unsignedBits(static_cast<std::uint32_t>(n), 5);
  for (std::int32_t v : {r.xMin, r.xMax, r.yMin, r.yMax}) bits.signedBits(v, n);
  bits.align();
}

void writeMatrix(SwfBits& bits, const SwfMatrix& m) {
  // Scale and rotation are each written only when they differ from the identity, behind a flag
  // bit; translation always follows. The identity matrix takes 1 + 1 + 5 + 1 + 1 = 9 bits, padded
  // to 2 bytes.
  bool hasScale = m.scaleX != (1 << 16) || m.scaleY != (1 << 16);
  bits.unsignedBits(hasScale, 1);
  if (hasScale) {
    int n = SwfBits::signedWidth({m.scaleX, m.scaleY});
    bits.unsignedBits(static_cast<std::uint32_t>(n), 5);
    bits.signedBits(m.scaleX, n);
    bits.signedBits(m.scaleY, n);
  }
  bool hasRotate = m.rotateSkew0 != 0 || m.rotateSkew1 != 0;
  bits.unsignedBits(hasRotate, 1);
  if (hasRotate) {
    int n = SwfBits::signedWidth({m.rotateSkew0, m.rotateSkew1});
    bits.unsignedBits(static_cast<std::uint32_t>(n), 5);
    bits.signedBits(m.rotateSkew0, n);
    bits.signedBits(m.rotateSkew1, n);
  }
  int n = SwfBits::signedWidth({m.translateX, m.translateY});
  bits.unsignedBits(static_cast<std::uint32_t>(n), 5);
  bits.signedBits(m.translateX, n);
  bits.signedBits(m.translateY, n);
  bits.align();
}

SwfFilter colourMatrixFilter(const std::array<float, 20>& matrix) {
  SwfBits body;
  body.byte(6);  // ColorMatrixFilter
  // Each factor goes out as the bit pattern of its 32-bit float, low byte first, so the filter is
  // 1 + 20 * 4 = 81 bytes.
  for (float factor : matrix) body.u32(std::bit_cast<std::uint32_t>(factor));
  return body.bytes();
}

SwfFilter glowFilter(std::uint32_t rgba, double blur, double strength) {
  SwfBits body;
  body.byte(2);  // GlowFilter
  for (int shift : {24, 16, 8, 0}) body.byte(static_cast<std::uint8_t>(rgba >> shift));  // RGBA
  // Blur is 16.16 fixed point and strength 8.8, so a strength of 1.5 is stored as 384.
  const auto fixed16 = static_cast<std::uint32_t>(std::lround(blur * 65536));
  body.u32(fixed16);  // BlurX
  body.u32(fixed16);  // BlurY
  body.u16(static_cast<std::uint16_t>(std::lround(strength * 256)));  // 8.8 fixed
  body.unsignedBits(0, 1);  // outer glow
  body.unsignedBits(0, 1);  // no knockout
  body.unsignedBits(1, 1);  // composite source: the object drawn over its glow
  body.unsignedBits(1, 5);  // one pass
  body.align();
  return body.bytes();
}

SwfWriter::SwfWriter(int version, SwfRect frame, double framesPerSecond)
    : version_(version), frame_(frame), framesPerSecond_(framesPerSecond) {}

void SwfWriter::tag(int code, const std::string& body) {
  SwfBits header;
  // The low 6 bits of the header word hold the length, and 0x3F there announces a 32-bit length
  // instead. A 3-byte body under code 9 gives 0x0243; a body of exactly 63 bytes already needs the
  // long form.
  if (body.size() < 0x3F) {
    header.u16(static_cast<std::uint16_t>(code << 6 | static_cast<int>(body.size())));
  } else {
    header.u16(static_cast<std::uint16_t>(code << 6 | 0x3F));
    header.u32(static_cast<std::uint32_t>(body.size()));
  }
  tags_ += header.bytes();
  tags_ += body;
}

void SwfWriter::fileAttributes() {
  SwfBits body;
  // All flags are zero. From version 8 on this must be the first tag, so call it before any other
  // method that adds one.
  body.u32(0);
  tag(69, body.bytes());
}

void SwfWriter::setBackgroundColour(std::uint32_t rgb) {
  SwfBits body;
  body.byte(static_cast<std::uint8_t>(rgb >> 16));
  body.byte(static_cast<std::uint8_t>(rgb >> 8));
  body.byte(static_cast<std::uint8_t>(rgb));
  tag(9, body.bytes());
}

namespace {
SwfRect boundsOf(const std::vector<SwfPolygon>& polygons) {
  // The limits start inside out so that the first corner replaces them all; an empty list is reset
  // to a zero rectangle below.
  SwfRect bounds{INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN};
  for (const auto& polygon : polygons)
    for (auto [x, y] : polygon) {
      bounds.xMin = std::min(bounds.xMin, x), bounds.xMax = std::max(bounds.xMax, x);
      bounds.yMin = std::min(bounds.yMin, y), bounds.yMax = std::max(bounds.yMax, y);
    }
  if (polygons.empty()) bounds = {};
  return bounds;
}

// The shape records after the fill style: no line styles, the polygons with
// fill style 1, the end of the shape.
void writePolygons(SwfBits& body, const std::vector<SwfPolygon>& polygons) {
  body.byte(0);  // no line styles
  // One bit is enough to name fill style 0 or 1, and it fixes the size of the fill index written
  // below.
  body.unsignedBits(1, 4);  // fill index bits
  body.unsignedBits(0, 4);  // line index bits
  bool styleSet = false;
  for (const auto& polygon : polygons) {
    // Fewer than three corners enclose no area, so no record is written for them.
    if (polygon.size() < 3) continue;
    // Style change: move to the first corner; the first one also selects fill
    // style 1 on the right of the edges (the polygons run clockwise on screen).
    auto [x0, y0] = polygon.front();
    body.unsignedBits(0, 1);           // not an edge
    body.unsignedBits(0, 1);           // no new styles
    body.unsignedBits(0, 1);           // line style unchanged
    body.unsignedBits(!styleSet, 1);   // fill style 1
    body.unsignedBits(0, 1);           // fill style 0 unchanged
    // This bit also keeps the record apart from the end of the shape, which is a non-edge record
    // with all five flags zero.
    body.unsignedBits(1, 1);           // move to
    // The move is measured from the shape's origin, not from the previous polygon, so the corner's
    // own coordinates are written.
    int moveBits = SwfBits::signedWidth({x0, y0});
    body.unsignedBits(static_cast<std::uint32_t>(moveBits), 5);
    body.signedBits(x0, moveBits);
    body.signedBits(y0, moveBits);
    // The index may follow only if the fill flag above was set. Later polygons keep the selected
    // style.
    if (!styleSet) body.unsignedBits(1, 1);
    styleSet = true;
    // The index runs one past the last corner and wraps, adding the edge back to the first: four
    // corners give four edges.
    for (std::size_t i = 1; i <= polygon.size(); ++i) {
      auto [px, py] = polygon[i - 1];
      auto [nx, ny] = polygon[i % polygon.size()];
      std::int32_t dx = nx - px, dy = ny - py;
      // The width is stored as n - 2 in 4 bits, so it must lie between 2 and 17. That limits each
      // delta to -65536 to 65535 twips, about 3276 pixels.
      int n = std::max(2, SwfBits::signedWidth({dx, dy}));
      body.unsignedBits(1, 1);  // edge
      body.unsignedBits(1, 1);  // straight
      body.unsignedBits(static_cast<std::uint32_t>(n - 2), 4);
      body.unsignedBits(1, 1);  // general line: both deltas
      body.signedBits(dx, n);
      body.signedBits(dy, n);
    }
  }
  body.unsignedBits(0, 6);  // end of shape
  body.align();
}
}  // namespace

void SwfWriter::defineShape(std::uint16_t id, const std::vector<SwfPolygon>& polygons, std::uint32_t rgb) {
  SwfBits body;
  body.u16(id);
  writeRect(body, boundsOf(polygons));
  body.byte(1);     // one fill style:
  body.byte(0x00);  // solid,
  body.byte(static_cast<std::uint8_t>(rgb >> 16));
  body.byte(static_cast<std::uint8_t>(rgb >> 8));
  body.byte(static_cast<std::uint8_t>(rgb));
  writePolygons(body, polygons);
  tag(2, body.bytes());
}

std::string zlibStored(const std::string& bytes) {
  SwfBits out;
  out.byte(0x78);  // deflate, 32 KiB window
  out.byte(0x01);  // no dictionary, fastest (the header's check: 0x7801 % 31 == 0)
  std::size_t at = 0;
  // The loop runs at least once, so empty input still gets the final block the stream needs.
  do {
    // A stored block's length has 16 bits, so 70000 bytes become blocks of 65535 and 4465.
    std::size_t length = std::min<std::size_t>(bytes.size() - at, 0xFFFF);
    out.byte(at + length == bytes.size() ? 1 : 0);  // stored block, the last one?
    out.u16(static_cast<std::uint16_t>(length));
    // The format repeats the length with its bits inverted as a check.
    out.u16(static_cast<std::uint16_t>(~length));
    out.append(bytes.substr(at, length));
    at += length;
  } while (at < bytes.size());
  std::uint32_t a = 1, b = 0;  // Adler-32, written most significant byte first
  // b adds the a just updated, so the order matters. Reducing at each step keeps both sums below
  // 65521: the single byte "a" (97) gives a = 98 and b = 98, so 0x00620062.
  for (unsigned char c : bytes) a = (a + c) % 65521, b = (b + a) % 65521;
  std::uint32_t adler = b << 16 | a;
  for (int shift = 24; shift >= 0; shift -= 8) out.byte(static_cast<std::uint8_t>(adler >> shift));
  return out.bytes();
}

// The pixels must number width * height, as the count is not checked here. At four bytes a pixel,
// rows need no padding.
void SwfWriter::defineBitmap(std::uint16_t id, int width, int height, const std::vector<std::uint32_t>& pixels) {
  std::string rows;  // format 5: a reserved byte, then red, green, blue
  for (std::uint32_t rgb : pixels) {
    rows += '\0';
    rows += static_cast<char>(rgb >> 16);
    rows += static_cast<char>(rgb >> 8);
    rows += static_cast<char>(rgb);
  }
  SwfBits body;
  body.u16(id);
  body.byte(5);
  body.u16(static_cast<std::uint16_t>(width));
  body.u16(static_cast<std::uint16_t>(height));
  body.append(zlibStored(rows));
  tag(20, body.bytes());
}

void SwfWriter::defineBitmapShape(std::uint16_t id, const SwfPolygon& polygon, std::uint16_t bitmap,
                                  const SwfMatrix& bitmapMatrix, bool smoothed) {
  SwfBits body;
  body.u16(id);
  writeRect(body, boundsOf({polygon}));
  body.byte(1);                        // one fill style:
  body.byte(smoothed ? 0x41 : 0x43);   // clipped bitmap, smoothed or not
  // The bitmap's id and matrix take the place of the colour in this fill style. The bitmap must be
  // defined earlier under that id.
  body.u16(bitmap);
  writeMatrix(body, bitmapMatrix);
  body.align();
  writePolygons(body, {polygon});
  tag(2, body.bytes());
}

void SwfWriter::defineSound(std::uint16_t id, const std::vector<std::int16_t>& samples) {
  SwfBits body;
  body.u16(id);
  // Format 3 (uncompressed, little-endian), rate 3 (44 kHz), 16 bits, mono.
  body.unsignedBits(3, 4);
  // With the format above, the four fields fill exactly one byte, 0x3E, so the sample count
  // follows without padding.
  body.unsignedBits(3, 2);
  body.unsignedBits(1, 1);
  body.unsignedBits(0, 1);
  body.u32(static_cast<std::uint32_t>(samples.size()));
  for (std::int16_t sample : samples) body.u16(static_cast<std::uint16_t>(sample));
  tag(14, body.bytes());
}

void SwfWriter::startSound(std::uint16_t id, std::uint16_t loops) {
  SwfBits body;
  body.u16(id);
  body.byte(0x14);  // SyncNoMultiple, HasLoops
  // The loop count is present only because the flags byte above announces it.
  body.u16(loops);
  tag(15, body.bytes());
}

void SwfWriter::defineDeviceFont(std::uint16_t id, const std::string& name) {
  SwfBits body;
  body.u16(id);
  body.byte(0x04);  // wide codes, as version 6 and later require; no layout
  body.byte(0);     // no language
  // The length has one byte and the name no terminator, so the name must be at most 255 bytes of
  // UTF-8.
  body.byte(static_cast<std::uint8_t>(name.size()));
  body.append(name);
  body.u16(0);  // no glyphs
  body.u16(0);  // the code table's offset: an empty table
  tag(48, body.bytes());
}

void SwfWriter::defineText(std::uint16_t id, const SwfRect& bounds, std::uint16_t font, int height, std::uint32_t rgb,
                           const std::string& text) {
  SwfBits body;
  body.u16(id);
  writeRect(body, bounds);
  // These flags decide which fields follow, and the fields must keep the format's order: font,
  // height, colour, variable name, text.
  body.byte(0x80 | 0x08 | 0x04 | 0x01);  // has text, read only, has colour, has font
  body.byte(0x10);                       // not selectable; no outlines
  body.u16(font);
  // Twenty twips make a pixel, so a height of 12 is stored as 240.
  body.u16(static_cast<std::uint16_t>(height * 20));
  body.byte(static_cast<std::uint8_t>(rgb >> 16));
  body.byte(static_cast<std::uint8_t>(rgb >> 8));
  body.byte(static_cast<std::uint8_t>(rgb));
  // The colour here carries an alpha byte; 0xFF makes the text opaque.
  body.byte(0xFF);
  body.byte(0);  // no variable name
  body.append(text);
  // The text ends at its first zero byte, so it must not contain one.
  body.byte(0);
  tag(37, body.bytes());
}

void SwfWriter::placeObject(std::uint16_t character, std::uint16_t depth, const SwfMatrix& matrix) {
  SwfBits body;
  body.byte(0x06);  // has matrix, has character
  body.u16(depth);
  body.u16(character);
  writeMatrix(body, matrix);
  tag(26, body.bytes());
}

// Changes the matrix of whatever already stands at this depth; without a character id, the depth
// alone identifies the object.
void SwfWriter::moveObject(std::uint16_t depth, const SwfMatrix& matrix) {
  SwfBits body;
  body.byte(0x05);  // has matrix, move
  body.u16(depth);
  writeMatrix(body, matrix);
  tag(26, body.bytes());
}

void SwfWriter::placeObjectWithFilters(std::uint16_t character, std::uint16_t depth, const SwfMatrix& matrix,
                                       const std::vector<SwfFilter>& filters) {
  SwfBits body;
  body.byte(0x06);  // has matrix, has character
  body.byte(0x01);  // has filter list
  body.u16(depth);
  body.u16(character);
  writeMatrix(body, matrix);
  // The count has one byte, so at most 255 filters fit. Each entry starts with its id and has no
  // length of its own, so it must be encoded completely.
  body.byte(static_cast<std::uint8_t>(filters.size()));
  for (const SwfFilter& filter : filters) body.append(filter);
  tag(70, body.bytes());
}

void SwfWriter::doAction(const std::string& actions) { tag(12, actions); }

void SwfWriter::showFrame() {
  tag(1, {});
  ++frames_;
}

std::string SwfWriter::finish() {
  SwfBits head;
  writeRect(head, frame_);
  // The rate is 8.8 fixed point: 12 frames a second is stored as 3072.
  head.u16(static_cast<std::uint16_t>(std::lround(framesPerSecond_ * 256)));
  head.u16(static_cast<std::uint16_t>(frames_));
  std::string body = head.bytes() + tags_ + std::string(2, '\0');  // End tag
  SwfBits file;
  file.append("FWS");
  file.byte(static_cast<std::uint8_t>(version_));
  // The 8 counts the signature, the version byte and this length field; the frame rectangle, rate
  // and frame count are already part of body.
  file.u32(static_cast<std::uint32_t>(8 + body.size()));
  return file.bytes() + body;
}

}  // namespace gb::sample
