#pragma once
// The edit widgets count characters; the program counts GBK bytes. These two
// conversions translate caret and selection positions between the two.
#include <string_view>

namespace gb::platform {

// Number of characters in front of byteOffset in the GBK text. A byte of 128
// or more starts a two-byte character; an offset inside one counts only the
// characters before it. Offsets beyond the end give the whole count.
int gbkCharIndex(std::string_view gbk, int byteOffset);

// Byte offset of the character at charIndex; beyond the end gives the length.
int gbkByteOffset(std::string_view gbk, int charIndex);

}  // namespace gb::platform
