/*
 * Both conversions walk the text from its start, one character width at a time.
 */
#include "platform/gbk_offsets.h"

#include "base/gbk_chars.h"

namespace gb::platform {
namespace {
int characterWidth(std::string_view gbk, std::size_t i) { return static_cast<int>(gbkCharLength(gbk, i)); }
}  // namespace

int gbkCharIndex(std::string_view gbk, int byteOffset) {
  int chars = 0;
  std::size_t i = 0;
  while (i < gbk.size()) {
    int width = characterWidth(gbk, i);
    // A character counts only once it ends by byteOffset: with a two-byte character first, offset
    // 1 gives 0 and offset 2 gives 1.
    if (static_cast<long>(i) + width > byteOffset) break;
    i += static_cast<std::size_t>(width);
    ++chars;
  }
  return chars;
}

int gbkByteOffset(std::string_view gbk, int charIndex) {
  std::size_t i = 0;
  for (int chars = 0; chars < charIndex && i < gbk.size(); ++chars) i += static_cast<std::size_t>(characterWidth(gbk, i));
  return static_cast<int>(i);
}

}  // namespace gb::platform
