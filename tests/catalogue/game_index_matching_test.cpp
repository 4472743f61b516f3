// Matching in the catalogue index: tables of names, queries and the games
// each query finds in order (name substrings with ASCII case ignored, pinyin
// initials, full pinyin and its beginnings, several words, characters beyond
// GB2312 level 1, whole GBK characters only, bytes that mean something to SQL).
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

std::string repeated(const std::string& text, int times) {
  std::string result;
  for (int k = 0; k < times; ++k) result += text;
  return result;
}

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

// Names to spell: level-1 and level-2 characters, GBK additions, a
// character read two ways, a ü, and ASCII.
class GameIndexSpelling : public testing::GameIndexTest {
 protected:
  void SetUp() override {
    GameIndexTest::SetUp();
    openGameIndex();
    rememberGames({
        game("s1", "恐龙快跑"),
        game("s2", "连连看"),
        game("s3", "QQ连连看2"),
        game("s4", "喵星大战"),       // 喵: level 2
        game("s5", "嘟嘟跑酷"),       // 嘟: level 2
        game("s6", "蜥蜴鳄鱼"),       // all four level 2
        game("s7", "Super Mario 3"),
        game("s8", "长城守卫"),       // 长: chang or zhang
        game("s9", "犇犇牛"),         // 犇: a GBK addition
        game("s10", "女孩"),          // nv
    });
  }
};

TEST_F(GameIndexSpelling, FullPinyinAndItsBeginnings) {
  const MatchCase cases[] = {
      {"konglong", {"s1"}},
      {"konglongkuaipao", {"s1"}},
      {"kongl", {"s1"}},
      {"kl", {"s1"}},
      {"klong", {"s1"}},           // an initial, then a whole reading
      {"konglo", {"s1"}},
      {"kongk", {}},               // the characters spelled stand together
      {"konglongg", {}},
      {"lianliankan", {"s2", "s3"}},
      {"lianlk", {"s2", "s3"}},
      {"li", {"s2", "s3"}},
      {"pao", {"s1", "s5"}},
      {"p", {"s1", "s5", "s7"}},   // 跑, and the p of Super
      {"lk", {"s1", "s2", "s3"}},  // 龙快 too
      {"qqlian", {"s3"}},          // ASCII letters spell themselves
      {"kan2", {"s3"}},
      {"3", {"s7"}},
      {"连lk", {"s2", "s3"}},      // a character stands for itself
      {"cc", {"s8"}},              // either reading of 长
      {"zc", {"s8"}},
      {"changcheng", {"s8"}},
      {"zhangchengshouwei", {"s8"}},
      {"nvhai", {"s10"}},
      {"nuhai", {}},
      {std::string(64, 'a'), {}},
  };
  for (const MatchCase& c : cases) EXPECT_EQ(testing::foundIds(c.query), c.expected) << "query " << c.query;
}

TEST_F(GameIndexSpelling, CharactersBeyondLevelOne) {
  const MatchCase cases[] = {
      {"miao", {"s4"}},
      {"miaoxingdazhan", {"s4"}},
      {"mx", {"s4"}},
      {"喵", {"s4"}},
      {"喵x", {"s4"}},
      {"dd", {"s5"}},
      {"dudupaoku", {"s5"}},
      {"xy", {"s6"}},
      {"xiyieyu", {"s6"}},
      {"ey", {"s6"}},
      {"bbn", {"s9"}},
      {"benbenniu", {"s9"}},
  };
  for (const MatchCase& c : cases) EXPECT_EQ(testing::foundIds(c.query), c.expected) << "query " << c.query;
}

TEST_F(GameIndexSpelling, EveryWordMustMatchInAnyCase) {
  const MatchCase cases[] = {
      {"ll k", {"s2", "s3"}},
      {"k ll", {"s2", "s3"}},
      {"dd pk", {"s5"}},
      {"kl kp", {"s1"}},
      {"kl xy", {}},               // each word matches another game
      {"lian 2", {"s3"}},
      {"连连 2", {"s3"}},          // a word as written, a word spelled
      {"连连 k", {"s2", "s3"}},
      {"mario super", {"s7"}},
      {"  ll   k  ", {"s2", "s3"}},
      {"ll\tk", {"s2", "s3"}},
      {"ll\xA1\xA1k", {"s2", "s3"}},  // the full-width blank
      {"KongLong", {"s1"}},
      {"LLK", {"s2", "s3"}},
      {"SUPER m", {"s7"}},
      {"Qq LLK", {"s3"}},
      {"MX", {"s4"}},
      {" ", {}},
      {"\xA1\xA1", {}},
      {repeated("ll LL ", 2000) + "k", {"s2", "s3"}},  // a pasted text
  };
  for (const MatchCase& c : cases) EXPECT_EQ(testing::foundIds(c.query), c.expected) << "query " << c.query;
}

TEST_F(GameIndexSpelling, ANewNameIsSpelledAfreshAndTotalsCountEveryWord) {
  rememberGames({game("s1", "恐怖城堡")});  // renamed
  EXPECT_EQ(foundIds("konglong"), Ids{});
  EXPECT_EQ(foundIds("kbcb"), Ids{"s1"});
  waitForGameIndex();
  EXPECT_EQ(findGames("ll k", 1).total, 2u);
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
