#pragma once
// The pinyin table: the toneless Mandarin readings of every two-byte GBK
// character, generated at build time by cmake/pinyin_table.py from the
// Unihan readings file of Debian's unicode-data package. Read it through
// pinyin_readings.h.
#include <cstdint>

namespace gb::pinyin_table {

// A character's place in the table: (lead - 0x81) * kTrailSpan + (trail - 0x40),
// for lead bytes 0x81-0xFE and second bytes 0x40-0xFE.
inline constexpr unsigned kTrailSpan = 0xFF - 0x40;
inline constexpr unsigned kCodeCount = (0xFF - 0x81) * kTrailSpan;
// Every spelling (at most "zhuang") with its NUL padding.
inline constexpr unsigned kSpellingBytes = 8;

extern const char kSpellings[][kSpellingBytes];
// The readings of code c are kReadings[kFirstReading[c]] up to
// kReadings[kFirstReading[c + 1]], the customary one first; each is an index
// into kSpellings.
extern const std::uint16_t kFirstReading[kCodeCount + 1];
extern const std::uint16_t kReadings[];

}  // namespace gb::pinyin_table
