/*
 * Turns a GBK name into the initials or the full pinyin of its characters' customary readings.
 * Both name functions hand a callback to forEachReading, which walks the name and looks up
 * two-byte characters through pinyinCode. A character without a reading gets -1 there and goes no
 * further, so the front() calls on a reading list have an element to return.
 */
#include "catalogue/pinyin_readings.h"

#include "base/gbk_chars.h"

namespace gb {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Calls each(spelling) for every character of the name that reads as
// something: the customary reading of a two-byte character, an ASCII letter
// (in lower case) or digit as itself.
template <typename Each>
void forEachReading(std::string_view name, Each each) {
  for (std::size_t i = 0; i < name.size(); i += gbkCharLength(name, i)) {
    if (gbkCharLength(name, i) == 2) {
      const int code = pinyinCode(static_cast<unsigned char>(name[i]), static_cast<unsigned char>(name[i + 1]));
      if (code >= 0) each(std::string_view(pinyinSpelling(pinyinReadings(code).front())));
    } else if (isLetter(name[i]) || isDigit(name[i])) {
      const char folded = foldAscii(name[i]);
      // The view points at a local, so the callback has to use the spelling before it returns.
      each(std::string_view(&folded, 1));
    }
  }
}

}  // namespace

int pinyinCode(unsigned char lead, unsigned char trail) {
  if (lead < 0x81 || lead > 0xFE || trail < 0x40 || trail > 0xFE || trail == 0x7F) return -1;
  // 0xB0 0xA1 gives 47 * 191 + 97 = 9074. The highest pair gives kCodeCount - 1, so code + 1 below
  // still hits the table's closing entry.
  const unsigned code = (lead - 0x81u) * pinyin_table::kTrailSpan + (trail - 0x40u);
  if (pinyin_table::kFirstReading[code] == pinyin_table::kFirstReading[code + 1]) return -1;
  return static_cast<int>(code);
}

char pinyinInitial(unsigned char lead, unsigned char trail) {
  const int code = pinyinCode(lead, trail);
  return code < 0 ? 0 : pinyinSpelling(pinyinReadings(code).front())[0];
}

std::string pinyinInitials(std::string_view name) {
  std::string initials;
  forEachReading(name, [&](std::string_view spelling) { initials += spelling.front(); });
  return initials;
}

std::string fullPinyin(std::string_view name) {
  std::string spelled;
  forEachReading(name, [&](std::string_view spelling) { spelled += spelling; });
  return spelled;
}

}  // namespace gb
