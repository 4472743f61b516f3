#include "catalogue/swf_check.h"

#include <zlib.h>

#include <cstdint>

namespace gb {
namespace {

// Header, a frame rectangle of one byte, frame rate and frame count.
constexpr std::size_t kMinimalSwfLength = 13;
constexpr std::size_t kHeaderLength = 8;
constexpr std::size_t kLzmaHeaderLength = 17;  // header, compressed length, 5 bytes of LZMA properties

std::uint32_t littleEndian32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value |= std::uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
  return value;
}

// Inflates the zlib stream into a scratch buffer, counting what comes out; stops
// as soon as more than expected came.
bool inflatesToExactly(std::string_view compressed, std::size_t expected) {
  if (compressed.size() > kMaxSwfLength) return false;  // zlib counts its input in 32 bits
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return false;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  stream.avail_in = static_cast<uInt>(compressed.size());
  unsigned char scratch[65536];
  std::size_t produced = 0;
  int result = Z_OK;
  while (result == Z_OK && produced <= expected) {
    stream.next_out = scratch;
    stream.avail_out = sizeof scratch;
    result = inflate(&stream, Z_NO_FLUSH);
    produced += sizeof scratch - stream.avail_out;
  }
  inflateEnd(&stream);
  return result == Z_STREAM_END && produced == expected;
}

}  // namespace

bool isWholeSwf(std::string_view bytes) {
  if (bytes.size() < kHeaderLength) return false;
  const std::string_view signature = bytes.substr(0, 3);
  const std::size_t declared = littleEndian32(bytes, 4);
  if (declared < kMinimalSwfLength || declared > kMaxSwfLength) return false;
  if (signature == "FWS") return bytes.size() >= declared;
  // The zlib stream's length is not in the header: only inflating it to its
  // end tells a whole one from one cut short.
  if (signature == "CWS") return inflatesToExactly(bytes.substr(kHeaderLength), declared - kHeaderLength);
  if (signature == "ZWS") {
    if (bytes.size() < kLzmaHeaderLength) return false;
    return bytes.size() - kLzmaHeaderLength >= littleEndian32(bytes, kHeaderLength);
  }
  return false;
}

}  // namespace gb
