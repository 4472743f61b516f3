// The sample games are real SWF files: a header whose length and frame count
// are right, tags that parse to the End tag, and shapes and matrices whose
// bit fields read back as written.
#include <gtest/gtest.h>

#include <set>

#include <zlib.h>

#include "filter_movie.h"
#include "game_movie.h"
#include "swf_writer.h"

namespace gb::sample {
namespace {

// Reads bits most significant first, as SWF packs them.
class BitReader {
 public:
  BitReader(const std::string& bytes, std::size_t offset) : bytes_(bytes), bit_(offset * 8) {}
  // Shifts bits in from the top of the byte down: with bit_ at 0 the shift is 7, so five bits of
  // 0x78 (01111000) give 01111, which is 15. A count of 0 gives 0 and moves nothing. Running off
  // the end throws, which fails the test instead of reading outside the string.
  std::uint32_t ub(int count) {
    std::uint32_t v = 0;
    for (int i = 0; i < count; ++i, ++bit_) {
      if (bit_ / 8 >= bytes_.size()) throw std::out_of_range("past the end");
      v = v << 1 | ((static_cast<unsigned char>(bytes_[bit_ / 8]) >> (7 - bit_ % 8)) & 1u);
    }
    return v;
  }
  std::int32_t sb(int count) {
    std::uint32_t v = ub(count);
    // Sign extension: five bits 11111 have the top bit set, so the bits above are filled and the
    // result is -1, while 01111 stays 15. A count of 32 is left out because shifting by 32 is
    // undefined and the value already has its full width.
    if (count > 0 && count < 32 && (v >> (count - 1)) & 1u) v |= ~((1u << count) - 1);
    return static_cast<std::int32_t>(v);
  }
  // Rounds up to a byte boundary and stays put on one: bit 13 goes to 16, bit 16 stays at 16.
  void align() { bit_ = (bit_ + 7) / 8 * 8; }
  // Rounds down, so inside a partly read byte it still names that byte; align first to get the
  // position of the next field.
  std::size_t byte() const { return bit_ / 8; }
  std::uint32_t u8() {
    align();
    return ub(8);
  }
  std::uint32_t u16() { return u8() | u8() << 8; }
  std::uint32_t u32() { return u16() | u16() << 16; }

 private:
  // Held by reference: the string must outlive the reader.
  const std::string& bytes_;
  std::size_t bit_;
};

SwfRect readRect(BitReader& r) {
  int n = static_cast<int>(r.ub(5));
  // One width serves all four numbers. The braces matter: a braced list is evaluated left to
  // right, so the reads follow the stored order.
  SwfRect rect{r.sb(n), r.sb(n), r.sb(n), r.sb(n)};
  r.align();
  return rect;
}

// Scale and rotation each sit behind a presence bit and have their own width; an absent pair keeps
// SwfMatrix's defaults. The translation has no presence bit, so it is read even when it is zero.
SwfMatrix readMatrix(BitReader& r) {
  SwfMatrix m;
  if (r.ub(1)) {
    int n = static_cast<int>(r.ub(5));
    m.scaleX = r.sb(n);
    m.scaleY = r.sb(n);
  }
  if (r.ub(1)) {
    int n = static_cast<int>(r.ub(5));
    m.rotateSkew0 = r.sb(n);
    m.rotateSkew1 = r.sb(n);
  }
  int n = static_cast<int>(r.ub(5));
  m.translateX = r.sb(n);
  m.translateY = r.sb(n);
  r.align();
  return m;
}

// A tag with its header taken off, so a reader of body starts at offset 0.
struct Tag {
  int code;
  std::string body;
};

struct Movie {
  int version = 0;
  std::uint32_t length = 0;
  SwfRect frame;
  std::uint32_t frameCount = 0;
  std::vector<Tag> tags;  // up to and including End
};

// Takes the header fields in file order, then cuts the rest into tags. The header's values are
// handed back unchecked for the tests to compare. The loop also ends when the bytes run out, so a
// missing End tag shows as a last tag with another code.
Movie parse(const std::string& bytes) {
  Movie m;
  BitReader r(bytes, 0);
  EXPECT_EQ(bytes.substr(0, 3), "FWS");
  r.ub(24);
  m.version = static_cast<int>(r.u8());
  m.length = r.u32();
  m.frame = readRect(r);
  r.u16();  // frame rate
  m.frameCount = r.u16();
  while (r.byte() < bytes.size()) {
    std::uint32_t head = r.u16();
    // The low six bits are the length and the rest is the code: 0x0243 is code 9 with 3 bytes. A
    // length of 0x3F means the real one follows as 32 bits.
    std::uint32_t length = head & 0x3F;
    if (length == 0x3F) length = r.u32();
    Tag tag{static_cast<int>(head >> 6), bytes.substr(r.byte(), length)};
    EXPECT_LE(r.byte() + length, bytes.size());
    // Moves the reader past the body. A length reaching beyond the file throws here, after the
    // check above has reported it.
    for (std::uint32_t i = 0; i < length; ++i) r.u8();
    m.tags.push_back(tag);
    if (tag.code == 0) break;
  }
  return m;
}

SampleGame someGame(const std::string& id, std::uint32_t colour) {
  SampleGame g;
  g.id = id;
  g.colour = colour;
  return g;
}

TEST(SwfWriter, BitFieldsReadBackAsWritten) {
  struct Case {
    SwfMatrix matrix;
  };
  SwfMatrix turned;
  // A 45 degree turn in 16.16 fixed point: 65536 times 0.7071 is about 46341. The negative skew
  // and translation exercise the sign bit next to positive values of the same width.
  turned.scaleX = turned.scaleY = 46341;
  turned.rotateSkew0 = 46341;
  turned.rotateSkew1 = -46341;
  turned.translateX = 5500;
  turned.translateY = -120;
  SwfMatrix moved;
  moved.translateX = 1;
  moved.translateY = 0;
  for (const SwfMatrix& m : {turned, moved, SwfMatrix{}}) {
    SwfBits bits;
    // Rectangle and matrix share one bit stream. readRect skips to a byte boundary, so the matrix
    // reads back right only if the writer padded the rectangle too.
    writeRect(bits, {-1, 11000, 0, 8000});
    writeMatrix(bits, m);
    BitReader r(bits.bytes(), 0);
    SwfRect rect = readRect(r);
    EXPECT_EQ(rect.xMin, -1);
    EXPECT_EQ(rect.xMax, 11000);
    EXPECT_EQ(rect.yMax, 8000);
    SwfMatrix back = readMatrix(r);
    EXPECT_EQ(back.scaleX, m.scaleX);
    EXPECT_EQ(back.scaleY, m.scaleY);
    EXPECT_EQ(back.rotateSkew0, m.rotateSkew0);
    EXPECT_EQ(back.rotateSkew1, m.rotateSkew1);
    EXPECT_EQ(back.translateX, m.translateX);
    EXPECT_EQ(back.translateY, m.translateY);
    EXPECT_EQ(r.byte(), bits.bytes().size());
  }
}

// The width is that of the shortest two's complement form: -1 is a lone 1 bit, and 15 bits span
// -16384 to 16383, so 16384 needs a sixteenth.
TEST(SwfWriter, SignedWidthCountsTheSignBit) {
  EXPECT_EQ(SwfBits::signedWidth({0}), 1);
  EXPECT_EQ(SwfBits::signedWidth({1}), 2);
  EXPECT_EQ(SwfBits::signedWidth({-1}), 1);
  EXPECT_EQ(SwfBits::signedWidth({-2}), 2);
  EXPECT_EQ(SwfBits::signedWidth({11000}), 15);
  EXPECT_EQ(SwfBits::signedWidth({-16384}), 15);
  EXPECT_EQ(SwfBits::signedWidth({16384}), 16);
}

TEST(GameMovie, HeaderMatchesTheFile) {
  std::string bytes = gameMovie(someGame("12346", 0x3366CC));
  Movie m = parse(bytes);
  EXPECT_EQ(m.version, kMovieVersion);
  EXPECT_EQ(m.length, bytes.size());
  EXPECT_EQ(m.frame.xMin, 0);
  // The frame is stored in twips, 20 to a pixel.
  EXPECT_EQ(m.frame.xMax, kMovieWidth * 20);
  EXPECT_EQ(m.frame.yMax, kMovieHeight * 20);
  EXPECT_EQ(m.frameCount, static_cast<std::uint32_t>(kMovieFrames));
  ASSERT_FALSE(m.tags.empty());
  EXPECT_EQ(m.tags.back().code, 0);  // End, exactly at the end of the file
  int shown = 0, shapes = 0, placed = 0;
  for (const Tag& t : m.tags) {
    // Codes 1, 2 and 26 are ShowFrame, DefineShape and PlaceObject2; each comparison adds 0 or 1.
    shown += t.code == 1;
    shapes += t.code == 2;
    placed += t.code == 26;
  }
  EXPECT_EQ(shown, kMovieFrames);
  EXPECT_EQ(shapes, 2);
  EXPECT_EQ(placed, kMovieFrames + 1);
}

TEST(GameMovie, BackgroundIsTheGamesColourAndTheShapeMoves) {
  Movie m = parse(gameMovie(someGame("12346", 0x3366CC)));
  ASSERT_GE(m.tags.size(), 2u);
  EXPECT_EQ(m.tags.front().code, 9);
  EXPECT_EQ(m.tags.front().body, "\x33\x66\xCC");
  std::set<std::pair<std::int32_t, std::int32_t>> places;
  for (const Tag& t : m.tags) {
    if (t.code != 26) continue;
    BitReader r(t.body, 0);
    std::uint32_t flags = r.u8();
    ASSERT_TRUE(flags & 0x04);  // has a matrix
    r.u16();                    // depth
    // The character id is there only when its flag is set; skipping this step would start the
    // matrix two bytes off.
    if (flags & 0x02) r.u16();  // character
    SwfMatrix matrix = readMatrix(r);
    EXPECT_EQ(r.byte(), t.body.size());
    places.insert({matrix.translateX, matrix.translateY});
  }
  // The set drops repeated positions, so a shape that stood still would leave too few.
  EXPECT_GE(places.size(), static_cast<std::size_t>(kMovieFrames));
}

TEST(GameMovie, ShapeRecordsParseToTheirEnd) {
  Movie m = parse(gameMovie(someGame("80959", 0x102030)));
  for (const Tag& t : m.tags) {
    if (t.code != 2) continue;
    BitReader r(t.body, 0);
    r.u16();
    readRect(r);
    ASSERT_EQ(r.u8(), 1u);  // one fill style
    EXPECT_EQ(r.u8(), 0u);  // solid
    r.u8(), r.u8(), r.u8();
    EXPECT_EQ(r.u8(), 0u);  // no line styles
    int fillBits = static_cast<int>(r.ub(4)), lineBits = static_cast<int>(r.ub(4));
    int edges = 0;
    // A record starting with 0 changes style or position, and five zero flags end the shape; one
    // starting with 1 is an edge. A lost end record makes the reader throw rather than loop on.
    for (;;) {
      if (r.ub(1) == 0) {
        std::uint32_t flags = r.ub(5);
        if (flags == 0) break;
        if (flags & 1) {
          int n = static_cast<int>(r.ub(5));
          r.sb(n), r.sb(n);
        }
        if (flags & 2) r.ub(fillBits);
        if (flags & 4) r.ub(fillBits);
        if (flags & 8) r.ub(lineBits);
        // New styles would change the index widths read above, so the test stops here rather than
        // misread the rest.
        ASSERT_FALSE(flags & 16);
      } else {
        ASSERT_EQ(r.ub(1), 1u);  // straight edges only
        // The stored width is two less than the real one. A general line carries both deltas;
        // otherwise one bit picks the axis and a single delta follows.
        int n = static_cast<int>(r.ub(4)) + 2;
        if (r.ub(1)) r.sb(n), r.sb(n);
        else r.ub(1), r.sb(n);
        ++edges;
      }
    }
    r.align();
    EXPECT_EQ(r.byte(), t.body.size());
    EXPECT_GE(edges, 3);
  }
}

TEST(GameMovie, DiffersFromGameToGame) {
  EXPECT_NE(gameMovie(someGame("12346", 0x3366CC)), gameMovie(someGame("12346", 0x3366CD)));
  EXPECT_NE(gameMovie(someGame("12346", 0x3366CC)), gameMovie(someGame("12347", 0x3366CC)));
  // Equal input must give equal bytes, so nothing such as the time may enter the movie.
  EXPECT_EQ(gameMovie(someGame("12346", 0x3366CC)), gameMovie(someGame("12346", 0x3366CC)));
}

// The filter records as PlaceObject3 carries them: a glow's colour in RGBA
// order, its blur in 16.16 and strength in 8.8 fixed point, then one byte of
// flags (composite source) and passes; a colour matrix as 20 little-endian
// floats.
TEST(SwfFilters, EncodeAsPlaceObject3ReadsThem) {
  const std::string glow = glowFilter(0x11223344, 24, 8);
  // Blur 24 is 0x00180000 and strength 8 is 0x0800, both low byte first. The length is passed
  // because the text holds zero bytes.
  const std::string expectedGlow("\x02\x11\x22\x33\x44\x00\x00\x18\x00\x00\x00\x18\x00\x00\x08\x21", 16);
  EXPECT_EQ(glow, expectedGlow);
  std::array<float, 20> matrix{};
  matrix[1] = 1;     // red from green
  matrix[19] = 0.5;  // alpha offset
  const std::string encoded = colourMatrixFilter(matrix);
  ASSERT_EQ(encoded.size(), 1u + 20 * 4);
  EXPECT_EQ(encoded[0], '\x06');
  EXPECT_EQ(encoded.substr(1 + 4, 4), std::string("\x00\x00\x80\x3f", 4));   // 1.0f
  EXPECT_EQ(encoded.substr(1 + 76, 4), std::string("\x00\x00\x00\x3f", 4));  // 0.5f
}

std::string inflated(const std::string& stream, std::size_t expected) {
  // The 16 spare bytes let a slightly overlong stream inflate, so that the comparison shows the
  // surplus.
  std::string out(expected + 16, '\0');
  uLongf length = out.size();
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(stream.data()),
                       stream.size()),
            Z_OK);
  out.resize(length);
  return out;
}

// Stored blocks hold at most 65535 bytes: sizes around that edge.
TEST(SwfBitmaps, StoredZlibStreamsInflateToTheirBytes) {
  // 65535 fills one block, 65536 needs a second, and 140000 needs three, the last holding 8930
  // bytes.
  for (std::size_t size : {0u, 1u, 65535u, 65536u, 140000u}) {
    std::string bytes(size, '\0');
    // i * 7 alone repeats every 256 bytes; adding i / 300 makes misplaced stretches show.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 300);
    EXPECT_EQ(inflated(zlibStored(bytes), size), bytes) << size;
  }
}

// The filter movie's bitmap: DefineBitsLossless with its pixels, and a shape
// filling a square with it, smoothed.
TEST(SwfBitmaps, TheFilterMoviesBitmapFillsItsSquare) {
  Movie movie = parse(filterMovie());
  const Tag* bitmap = nullptr;
  const Tag* filled = nullptr;
  for (const Tag& tag : movie.tags) {
    if (tag.code == 20) bitmap = &tag;
    // The id's low byte comes first, so this picks the shape with id 4.
    if (tag.code == 2 && tag.body.size() > 2 && tag.body[0] == 4) filled = &tag;
  }
  ASSERT_NE(bitmap, nullptr);
  ASSERT_NE(filled, nullptr);
  BitReader b(bitmap->body, 0);
  EXPECT_EQ(b.u16(), 3u);  // id
  EXPECT_EQ(b.u8(), 5u);   // 32-bit pixels
  EXPECT_EQ(b.u16(), 2u);
  EXPECT_EQ(b.u16(), 2u);
  // The pixels start after id, format, width and height: 2 + 1 + 2 + 2 = 7 bytes. Two by two
  // pixels of 4 bytes make 16.
  EXPECT_EQ(inflated(bitmap->body.substr(7), 16),
            std::string("\0\xff\0\0\0\xff\xff\xff\0\xff\xff\xff\0\xff\0\0", 16));

  BitReader s(filled->body, 0);
  EXPECT_EQ(s.u16(), 4u);
  SwfRect bounds = readRect(s);
  EXPECT_EQ(bounds.xMin, kBitmapSquareLeft * 20);
  EXPECT_EQ(bounds.yMax, (kBitmapSquareTop + kBitmapSquareSide) * 20);
  EXPECT_EQ(s.u8(), 1u);     // one fill style
  EXPECT_EQ(s.u8(), 0x41u);  // clipped bitmap, smoothed
  EXPECT_EQ(s.u16(), 3u);    // the bitmap
  SwfMatrix place = readMatrix(s);
  // The bitmap is two pixels wide, so each covers half the side, in twips and then 16.16. A side
  // of 100 would give 50 * 20 = 1000, shifted by 16.
  EXPECT_EQ(place.scaleX, kBitmapSquareSide / 2 * 20 << 16);
  EXPECT_EQ(place.translateX, kBitmapSquareLeft * 20);
  EXPECT_EQ(place.translateY, kBitmapSquareTop * 20);
}

}  // namespace
}  // namespace gb::sample
