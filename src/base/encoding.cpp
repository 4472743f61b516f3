// The conversions go through iconv.
#include "base/encoding.h"

#include <iconv.h>

#include <cerrno>

#include "base/gbk_chars.h"

namespace gb {

namespace {

// Length of the well-formed UTF-8 sequence at data[0], or, when it is not
// well-formed, of its longest well-formed beginning (at least 1): the bytes
// that stand for one replacement character.
std::size_t utf8SequenceLength(const unsigned char* data, std::size_t size) {
  unsigned char lead = data[0];
  std::size_t length;
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  else return 1;
  if (lead == 0xE0) low = 0xA0;
  if (lead == 0xED) high = 0x9F;
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;
  std::size_t i = 1;
  for (; i < length && i < size; ++i) {
    unsigned char lo = i == 1 ? low : 0x80, hi = i == 1 ? high : 0xBF;
    if (data[i] < lo || data[i] > hi) return i;
  }
  return i;
}

// Length of the GBK character at data[0] that the converter rejected: a lead
// byte with a proper second byte stands for one character, anything else for
// itself alone.
std::size_t gbkSequenceLength(const unsigned char* data, std::size_t size) {
  return isGbkPair(std::string_view(reinterpret_cast<const char*>(data), size), 0) ? 2 : 1;
}

// Converts with iconv; each input sequence that is not well-formed or has no
// counterpart in the target becomes one '?'. badLength says how many input
// bytes such a sequence spans.
std::string convert(const char* to, const char* from, std::string_view input,
                    std::size_t (*badLength)(const unsigned char*, std::size_t)) {
  // Texts end at their first zero byte.
  input = input.substr(0, input.find('\0'));
  std::string output;
  if (input.empty()) return output;
  iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return output;
  output.resize(input.size() * 2 + 16);
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  std::size_t written = 0;
  while (inLeft > 0) {
    char* out = output.data() + written;
    std::size_t outLeft = output.size() - written;
    std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    written = output.size() - outLeft;
    if (result != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) {
      output.resize(output.size() * 2);
    } else if (errno == EILSEQ || errno == EINVAL) {
      std::size_t skip = badLength(reinterpret_cast<const unsigned char*>(in), inLeft);
      in += skip;
      inLeft -= skip;
      if (written == output.size()) output.resize(output.size() * 2);
      output[written++] = '?';
      iconv(converter, nullptr, nullptr, nullptr, nullptr);
    } else {
      break;
    }
  }
  iconv_close(converter);
  output.resize(written);
  return output;
}

}  // namespace

std::string utf8ToGbk(std::string_view utf8) { return convert("GBK", "UTF-8", utf8, utf8SequenceLength); }

std::string gbkToUtf8(std::string_view gbk) { return convert("UTF-8", "GBK", gbk, gbkSequenceLength); }

}  // namespace gb
