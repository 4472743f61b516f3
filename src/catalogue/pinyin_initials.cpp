#include "catalogue/pinyin_initials.h"

#include <array>

#include "base/gbk_chars.h"

namespace gb {
namespace {

struct InitialStart {
  unsigned code;  // lead * 256 + trail of the first character with this initial
  char letter;
};

// Pinyin has no syllable starting with i, u or v, so those letters have no
// range. Each range runs up to the code before the next start.
constexpr std::array<InitialStart, 23> kInitialStarts{{
    {0xB0A1, 'a'}, {0xB0C5, 'b'}, {0xB2C1, 'c'}, {0xB4EE, 'd'}, {0xB6EA, 'e'}, {0xB7A2, 'f'},
    {0xB8C1, 'g'}, {0xB9FE, 'h'}, {0xBBF7, 'j'}, {0xBFA6, 'k'}, {0xC0AC, 'l'}, {0xC2E8, 'm'},
    {0xC4C3, 'n'}, {0xC5B6, 'o'}, {0xC5BE, 'p'}, {0xC6DA, 'q'}, {0xC8BB, 'r'}, {0xC8F6, 's'},
    {0xCBFA, 't'}, {0xCDDA, 'w'}, {0xCEF4, 'x'}, {0xD1B9, 'y'}, {0xD4D1, 'z'},
}};
constexpr unsigned kLastLevelOneCode = 0xD7F9;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

char pinyinInitial(unsigned char lead, unsigned char trail) {
  // GB2312 rows use trail bytes 0xA1 to 0xFE only; lower trail bytes under
  // the same lead byte are GBK additions in no pinyin order.
  if (trail < 0xA1 || trail > 0xFE) return 0;
  const unsigned code = lead * 256u + trail;
  if (code < kInitialStarts.front().code || code > kLastLevelOneCode) return 0;
  char letter = 0;
  for (const InitialStart& start : kInitialStarts) {
    if (code < start.code) break;
    letter = start.letter;
  }
  return letter;
}

std::string pinyinInitials(std::string_view name) {
  std::string initials;
  for (std::size_t i = 0; i < name.size(); i += gbkCharLength(name, i)) {
    if (gbkCharLength(name, i) == 2) {
      if (char letter = pinyinInitial(static_cast<unsigned char>(name[i]), static_cast<unsigned char>(name[i + 1])))
        initials += letter;
    } else if (isLetter(name[i]) || isDigit(name[i])) {
      initials += foldAscii(name[i]);
    }
  }
  return initials;
}

}  // namespace gb
