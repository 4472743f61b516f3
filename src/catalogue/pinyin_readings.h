#pragma once
// The pinyin of GBK names, which the catalogue index matches a query against
// besides the name itself.
//
// Every two-byte GBK character with a Mandarin reading has its readings in
// the pinyin table (pinyin_table.h, generated from the Unihan readings):
// lower-case and without tones, ü spelled v, the customary reading first. A
// character read several ways (行: xing, hang, heng) has them all. Symbols,
// full-width letters and the few characters without a reading have none and
// are skipped. ASCII letters stand for themselves (in lower case) and so do
// digits, so "QQ" + "连连看" + "2" reads "qq lian lian kan 2"; other single
// bytes (blanks, punctuation) are skipped.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "catalogue/pinyin_table.h"

namespace gb {

// The place of the two-byte character lead + trail in the pinyin table, or
// -1 when it has no reading (or is no two-byte GBK character).
int pinyinCode(unsigned char lead, unsigned char trail);

// The readings of a place in the table (an index into pinyinSpelling each),
// the customary one first; none for -1. Inline: the search asks for them
// once per character it walks.
inline std::span<const std::uint16_t> pinyinReadings(int code) {
  if (code < 0 || static_cast<unsigned>(code) >= pinyin_table::kCodeCount) return {};
  const auto place = static_cast<unsigned>(code);
  return {pinyin_table::kReadings + pinyin_table::kFirstReading[place],
          pinyin_table::kReadings + pinyin_table::kFirstReading[place + 1]};
}

// A reading's spelling: one to seven lower-case letters, padded with NUL
// bytes to pinyin_table::kSpellingBytes.
inline const char* pinyinSpelling(std::uint16_t reading) { return pinyin_table::kSpellings[reading]; }

// The lower-case initial of the character's customary reading, or 0 when it
// has none.
char pinyinInitial(unsigned char lead, unsigned char trail);

// The initials of the name's customary readings by the rules above.
std::string pinyinInitials(std::string_view name);

// The name's customary readings run together ("konglong" for 恐龙), ASCII
// letters and digits as themselves.
std::string fullPinyin(std::string_view name);

}  // namespace gb
