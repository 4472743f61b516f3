// Captions under the tiles: 12 bytes of the name, never half a character.
// The literals here are GBK bytes (the tests' execution character set).
#include "pages/tile_kind.h"

#include <gtest/gtest.h>

namespace gb {
namespace {

TEST(TileCaption, CutsAtTwelveBytesWithoutSplittingACharacter) {
  struct Case {
    std::string name, caption;
  };
  const Case cases[] = {
      {"Short", "Short"},
      {"Exactly12byt", "Exactly12byt"},
      {"A name longer than twelve", "A name longe"},
      {"小游戏名字很长的一个", "小游戏名字很"},  // six characters fill 12 bytes
      {"ab小游戏名字很长", "ab小游戏名字"},      // 2 + 5 x 2 = 12
      {"a小游戏名字很长", "a小游戏名字"},        // the sixth would need bytes 12 and 13
      {"小游戏ab名字很长", "小游戏ab名字"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tileCaption(c.name), c.caption) << c.name;
    EXPECT_LE(tileCaption(c.name).size(), 12u);
  }
}

TEST(TileCaption, ALoneLeadByteAtTheEndCountsAsOneByte) {
  const std::string name = std::string("abcdefghijk") + '\xB0';
  EXPECT_EQ(tileCaption(name), name);
}

}  // namespace
}  // namespace gb
