#pragma once
// The two character rules every GBK text walk shares. A byte of 128 or more
// leads a two-byte character; a lead byte at the very end of a text has no
// second byte and stands alone. Only ASCII letters have a case.
#include <cstddef>
#include <string_view>

namespace gb {

inline bool isLeadByte(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// Width in bytes (1 or 2) of the character that starts at byte i of text.
inline std::size_t gbkCharLength(std::string_view text, std::size_t i) {
  return isLeadByte(text[i]) && i + 1 < text.size() ? 2 : 1;
}

// True when bytes i and i+1 of text form one GBK character as the converter
// reads it: a lead byte 0x81-0xFE and a second byte 0x40-0xFE other than 0x7F.
// A walk that must agree with the converter byte for byte (file names) uses
// this stricter rule instead of gbkCharLength.
inline bool isGbkPair(std::string_view text, std::size_t i) {
  if (i + 1 >= text.size()) return false;
  const auto lead = static_cast<unsigned char>(text[i]), trail = static_cast<unsigned char>(text[i + 1]);
  return lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail <= 0xFE && trail != 0x7F;
}

// True when the text ends in a lead byte whose second byte is missing.
inline bool endsInLoneLeadByte(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); i += gbkCharLength(text, i))
    if (gbkCharLength(text, i) == 1 && isLeadByte(text[i])) return true;
  return false;
}

inline char foldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace gb
