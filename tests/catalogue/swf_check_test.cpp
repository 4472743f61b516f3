// What counts as a whole Flash movie: the check a kept game copy passes before
// it is written and before it is played. Each kind of movie whole, and cut at
// the places a broken download cuts it.
#include "catalogue/swf_check.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "support/movie_bytes.h"

namespace gb {
namespace {

std::string le32(std::uint32_t value) {
  std::string out;
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

// The same movie with its body compressed by zlib, as Flash tools write "CWS".
std::string compressed(const std::string& movie) {
  const std::string body = movie.substr(8);
  uLongf size = compressBound(body.size());
  std::string out(size, '\0');
  EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(body.data()),
                      body.size(), 9),
            Z_OK);
  out.resize(size);
  return "CWS" + movie.substr(3, 5) + out;
}

// An LZMA movie's header and payload; only the lengths matter to the check.
std::string lzmaMovie(std::uint32_t declared, std::uint32_t payload, std::size_t present) {
  return "ZWS" + std::string(1, '\x0D') + le32(declared) + le32(payload) + std::string(5, '\x5D') +
         std::string(present, 'z');
}

std::string cut(const std::string& bytes, std::size_t dropped) { return bytes.substr(0, bytes.size() - dropped); }

struct Case {
  const char* what;
  std::string bytes;
  bool whole;
};

TEST(SwfCheck, TellsWholeMoviesFromCutOnes) {
  const std::string plain = test::wholeMovie(0x112233, 3000);
  const std::string zipped = compressed(plain);
  std::string wrongLength = zipped;
  wrongLength[4] = static_cast<char>(wrongLength[4] + 1);  // declares one byte more than it inflates to
  std::string hugeLength = plain;
  hugeLength.replace(4, 4, le32(0xFFFFFFF0u));
  const std::vector<Case> cases = {
      {"FWS whole", plain, true},
      {"FWS with bytes after its end", plain + "trailer", true},
      {"FWS cut by one byte", cut(plain, 1), false},
      {"FWS cut to half", plain.substr(0, plain.size() / 2), false},
      {"FWS header alone", plain.substr(0, 8), false},
      {"FWS declaring more than 256 MiB", hugeLength, false},
      {"CWS whole", zipped, true},
      {"CWS cut by one byte (the checksum)", cut(zipped, 1), false},
      {"CWS cut to half", zipped.substr(0, zipped.size() / 2), false},
      {"CWS declaring a length it does not inflate to", wrongLength, false},
      {"CWS with a body that is no zlib stream", "CWS\x06" + le32(100) + std::string(92, 'x'), false},
      {"ZWS whole", lzmaMovie(5000, 700, 700), true},
      {"ZWS cut by one byte", lzmaMovie(5000, 700, 699), false},
      {"ZWS header alone", lzmaMovie(5000, 700, 0).substr(0, 12), false},
      {"empty", "", false},
      {"an HTML page", "<html><head><title>404 Not Found</title></head></html>", false},
      {"a GIF", "GIF89a" + std::string(100, '\0'), false},
      {"FWS declaring less than a movie", "FWS\x06" + le32(9) + "x", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isWholeSwf(c.bytes), c.whole) << c.what;
}

}  // namespace
}  // namespace gb
