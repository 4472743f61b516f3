// Matching in the catalogue index: a table of names, queries and the games
// each query finds in order (name substrings with ASCII case ignored, pinyin
// initials, whole GBK characters only, bytes that mean something to SQL).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/game_index.h"
#include "game_index_fixture.h"

namespace gb {
namespace {

using testing::foundIds;
using testing::game;
using Ids = std::vector<std::string>;

class GameIndexMatching : public testing::GameIndexTest {
 protected:
  void SetUp() override {
    GameIndexTest::SetUp();
    openGameIndex();
    // One listing, top first: with nothing played, results keep this order.
    rememberGames({
        game("1", "连连看"),
        game("2", "QQ连连看2"),
        game("3", "超级玛丽"),
        game("4", "Super Mario"),
        game("5", "亍连环"),          // a level-2 character first
        game("6", "\x81\x61xyz"),    // a GBK addition whose second byte is 'a'
        game("7", "100%_'\"] OR 1"),
        game("8", "看看"),
    });
  }
};

struct MatchCase {
  std::string query;
  Ids expected;
};

TEST_F(GameIndexMatching, QueriesFindTheirGamesInOrder) {
  const MatchCase cases[] = {
      {"连连看", {"1", "2"}},
      {"llk", {"1", "2"}},        // initials
      {"LLK", {"1", "2"}},        // in any case
      {"lk", {"1", "2"}},         // a part of the initials
      {"lll", {}},                // 看 is "k"
      {"qQ", {"2"}},
      {"super m", {"4"}},         // the name, blank included
      {"a", {"4"}},               // never the second byte of game 6
      {"\x81\x41", {}},           // second bytes are not folded
      {"\x81\x61", {"6"}},
      {"x", {"6"}},
      {"lh", {"5"}},              // the level-2 character has no initial
      {"亍", {"5"}},
      {"看", {"1", "2", "8"}},
      {"kk", {"8"}},
      {"cjml", {"3"}},
      {"jm", {"3"}},
      {"2", {"2"}},
      {"%", {"7"}},               // no wildcards
      {"_", {"7"}},
      {"'", {"7"}},
      {"\"", {"7"}},
      {"] or 1", {"7"}},
      {"\xC1", {}},               // the lead byte of 连 alone
      {"\xAC\xC1", {}},           // the second byte of 连 and the first of the next
      {"", {}},
      {std::string("\0", 1), {}},
      {"连连看连连看", {}},
  };
  for (const MatchCase& c : cases) EXPECT_EQ(testing::foundIds(c.query), c.expected) << "query " << c.query;
}

TEST_F(GameIndexMatching, TotalCountsEveryMatchBeyondTheLimit) {
  waitForGameIndex();
  const FoundGames found = findGames("看", 2);
  EXPECT_EQ(found.total, 3u);
  EXPECT_EQ(testing::ids(found), (Ids{"1", "2"}));
  EXPECT_EQ(findGames("看", 0).total, 3u);
  EXPECT_TRUE(findGames("看", 0).games.empty());
}

TEST_F(GameIndexMatching, FoundRecordsCarryTheirStoredTexts) {
  rememberGames({game("9", "贪吃蛇", "益智")});
  const FoundGames found = (waitForGameIndex(), findGames("tcs"));
  ASSERT_EQ(found.games.size(), 1u);
  EXPECT_EQ(found.games[0], game("9", "贪吃蛇", "益智"));
}

}  // namespace
}  // namespace gb
