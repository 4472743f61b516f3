/*
 * Builds small picture files whose headers announce a chosen size, for trying a decoder's size
 * limits. The PNG is written from nothing, chunk by chunk, and its rows of zeros are compressed as
 * they are made. The JPEG and the GIF start from an existing file, of which only the size fields
 * are overwritten, so their pixel data no longer matches the header.
 */
#include "picture_bombs.h"

#include <zlib.h>

#include <cstdint>
#include <vector>

namespace gb::test {
namespace {

void putBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void putChunk(std::string& png, const char* type, const std::string& data) {
  // The length counts the data alone, while the checksum further down covers the type and the
  // data.
  putBigEndian(png, static_cast<std::uint32_t>(data.size()));
  std::string typed = std::string(type, 4) + data;
  png += typed;
  putBigEndian(png, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                                     static_cast<uInt>(typed.size()))));
}

// The zlib stream of height rows of filter byte 0 and zero pixels, made a
// row at a time so the whole image never exists in memory.
std::string zeroRows(int width, int height) {
  // One filter byte, then eight pixels to a byte, rounded up: 9000 pixels take 1 + 1125 bytes.
  std::vector<unsigned char> row(1 + (static_cast<std::size_t>(width) + 7) / 8, 0);
  z_stream stream{};
  deflateInit(&stream, Z_BEST_COMPRESSION);
  std::string out;
  unsigned char buffer[65536];
  // One turn more than there are rows: the last has no input and only finishes the stream.
  for (int y = 0; y <= height; ++y) {
    bool last = y == height;
    stream.next_in = last ? nullptr : row.data();
    stream.avail_in = last ? 0 : static_cast<uInt>(row.size());
    // A full buffer means that deflate may hold more output, so it is called again until some room
    // is left.
    do {
      stream.next_out = buffer;
      stream.avail_out = sizeof buffer;
      deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
      out.append(reinterpret_cast<char*>(buffer), sizeof buffer - stream.avail_out);
    } while (stream.avail_out == 0);
  }
  deflateEnd(&stream);
  return out;
}

}  // namespace

std::string pngDeclaring(int width, int height) {
  std::string png = "\x89PNG\r\n\x1A\n";
  std::string header;
  putBigEndian(header, static_cast<std::uint32_t>(width));
  putBigEndian(header, static_cast<std::uint32_t>(height));
  header += std::string("\x01\x00\x00\x00\x00", 5);  // 1-bit grey, deflate, no filter set, no interlace
  putChunk(png, "IHDR", header);
  putChunk(png, "IDAT", zeroRows(width, height));
  putChunk(png, "IEND", "");
  return png;
}

std::string jpegDeclaring(std::string jpeg, int width, int height) {
  // Baseline or progressive frame header: FF C0/C2, length, precision, height, width.
  for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
    auto byte = [&](std::size_t at) { return static_cast<unsigned char>(jpeg[at]); };
    // The search starts after the two-byte start marker. If no such frame header is found, the
    // bytes are returned unchanged.
    if (byte(i) != 0xFF || (byte(i + 1) != 0xC0 && byte(i + 1) != 0xC2)) continue;
    // High byte first: a height of 9000 is written as 23 28 in hexadecimal.
    jpeg[i + 5] = static_cast<char>(height >> 8);
    jpeg[i + 6] = static_cast<char>(height & 0xFF);
    jpeg[i + 7] = static_cast<char>(width >> 8);
    jpeg[i + 8] = static_cast<char>(width & 0xFF);
    break;
  }
  return jpeg;
}

std::string gifDeclaring(std::string gif, int width, int height) {
  // Low byte first, unlike the JPEG: 8000 becomes 40 1F. The input must hold at least ten bytes.
  gif[6] = static_cast<char>(width & 0xFF);
  gif[7] = static_cast<char>(width >> 8);
  gif[8] = static_cast<char>(height & 0xFF);
  gif[9] = static_cast<char>(height >> 8);
  return gif;
}

}  // namespace gb::test
