// The player's texts: the share text, date and time words, and the paths of
// its files with names made from catalogue data. Narrow literals are GBK.
#include <gtest/gtest.h>

#include <string>

#include "base/encoding.h"
#include "player/date_time_text.h"
#include "player/player_files.h"
#include "player/share_text.h"
#include "support/hostile_ids.h"

namespace gb {
namespace {

TEST(ShareText, FourLinesJoinedByCarriageReturnLineFeed) {
  GameRecord game;
  game.id = "123";
  game.name = "连连看";
  EXPECT_EQ(shareText(game, "http://vendor.example/down.html"),
            "我发现了一个好玩的游戏,名字是: \r\n连连看\r\n这个游戏的地址是: http://vendor.example/down.html?GID=123"
            "\r\n这里还有几千个小游戏,有时间去看看吧!");
}

TEST(DateTimeText, RunsToTheLastPartThatIsNotZero) {
  struct Case {
    WallTime time;
    std::string text;
  } cases[] = {
      {{2010, 3, 3, 9, 5, 0}, "2010年3月3日9时5分"},
      {{2010, 3, 3, 9, 5, 7}, "2010年3月3日9时5分7秒"},
      {{2010, 3, 3, 0, 0, 7}, "2010年3月3日0时0分7秒"},
      {{2010, 3, 3, 9, 0, 0}, "2010年3月3日9时"},
      {{2010, 3, 3, 0, 5, 0}, "2010年3月3日0时5分"},
      {{2010, 12, 31, 0, 0, 0}, "2010年12月31日"},
      {{1970, 1, 1, 0, 0, 0}, "1970年1月1日"},
  };
  for (const Case& c : cases) EXPECT_EQ(dateTimeText(c.time), c.text);
}

TEST(PlayerFiles, ScreenshotCopyNamesIdNameAndTime) {
  GameRecord game;
  game.id = "123";
  game.name = "X";
  EXPECT_EQ(screenshotCopyPath(game, {2010, 3, 3, 9, 5, 0}), "Pics/123_X_2010年3月3日9时5分.Bmp");
  EXPECT_EQ(screenshotCopyPath(game, {2010, 3, 3, 0, 0, 0}), "Pics/123_X_2010年3月3日.Bmp");
}

TEST(PlayerFiles, EveryCharacterAFileNameMayNotHoldBecomesAnUnderscore) {
  GameRecord game;
  game.id = "../a\\b";
  game.name = std::string("c:d*e?f\"g<h>i|j/k\0l", 19);
  EXPECT_EQ(screenshotCopyPath(game, {2010, 3, 3, 0, 0, 0}), "Pics/.._a_b_c_d_e_f_g_h_i_j_k_l_2010年3月3日.Bmp");
  EXPECT_EQ(helpPagePath(game), "Temp/Html/.._a_b.Html") << "one file name: the path stays in Temp/Html";
  game.name = "乗癨弢";  // second bytes 0x5C and 0x7C belong to their characters
  EXPECT_EQ(screenshotCopyPath(game, {2010, 3, 3, 0, 0, 0}), "Pics/.._a_b_乗癨弢_2010年3月3日.Bmp");
}

// The paths are GBK and become UTF-8 on disk; the folder they name is the
// one they are written into.
TEST(PlayerFiles, HostileIdsAndNamesMakeFlatHelpPagesAndScreenshots) {
  const std::filesystem::path root = "/data";
  for (const std::string& hostile : test::hostileIds()) {
    GameRecord game;
    game.id = hostile;
    game.name = hostile;
    const std::filesystem::path help = root / gbkToUtf8(helpPagePath(game));
    const std::filesystem::path shot = root / gbkToUtf8(screenshotCopyPath(game, {2010, 3, 3, 0, 0, 0}));
    EXPECT_TRUE(test::isFlatIn(help, root / "Temp/Html")) << hostile << " -> " << help;
    EXPECT_TRUE(test::isFlatIn(shot, root / "Pics")) << hostile << " -> " << shot;
  }
  GameRecord game;
  game.id = "\x81/..\x81/x";
  EXPECT_EQ(helpPagePath(game), "Temp/Html/__..__x.Html");
}

}  // namespace
}  // namespace gb
