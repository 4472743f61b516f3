// Caret and selection positions between GBK bytes and edit characters.
#include "platform/gbk_offsets.h"

#include <gtest/gtest.h>

#include <string>

namespace gb::platform {
namespace {

// "中文ab" in GBK: two two-byte characters, then two ASCII letters.
const std::string kMixed = "\xD6\xD0\xCE\xC4" "ab";

TEST(GbkOffsets, ByteOffsetsBecomeCharacterIndices) {
  struct Case {
    int byteOffset, charIndex;
  } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 3}, {6, 4}, {99, 4}, {-1, 0}};
  for (const Case& c : cases) EXPECT_EQ(gbkCharIndex(kMixed, c.byteOffset), c.charIndex) << c.byteOffset;
}

TEST(GbkOffsets, CharacterIndicesBecomeByteOffsets) {
  struct Case {
    int charIndex, byteOffset;
  } cases[] = {{0, 0}, {1, 2}, {2, 4}, {3, 5}, {4, 6}, {9, 6}};
  for (const Case& c : cases) EXPECT_EQ(gbkByteOffset(kMixed, c.charIndex), c.byteOffset) << c.charIndex;
}

TEST(GbkOffsets, ALeadByteAtTheEndStandsAlone) {
  const std::string cut = "a\xD6";
  EXPECT_EQ(gbkCharIndex(cut, 2), 2);
  EXPECT_EQ(gbkByteOffset(cut, 2), 2);
}

}  // namespace
}  // namespace gb::platform
