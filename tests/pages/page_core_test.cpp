// The page core's states: every event in every state, and what a fill does
// to the games the tiles play.
#include "pages/page_core.h"
#include "player/player.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gb::test {
namespace {

enum class Event { BeginFill, EndFill, Close };

PageDescription eightTiles() { return {.tiles = {.count = 8}}; }

// Eight tiles that note which slots a fill empties.
PageDescription eightTilesNotingEmptied(std::vector<int>& emptied) {
  return {.tiles = {.count = 8,
                    .show = [](WindowHandle, int, const GameRecord&, const PictureBytes&) {},
                    .empty = [&emptied](WindowHandle, int slot) { emptied.push_back(slot); }}};
}

// Brings a new core into the state.
void reach(PageCore& core, PageState state) {
  if (state == PageState::Closed) core.close();
  if (state == PageState::Filling || state == PageState::Showing) {
    ASSERT_TRUE(core.beginFill());
  }
  if (state == PageState::Showing) core.endFill();
  ASSERT_EQ(core.state(), state);
}

TEST(PageCoreTest, EachEventInEachStateLeadsWhereTheTableSays) {
  Player player;  // the tiles play with it
  struct Case {
    PageState from;
    Event event;
    PageState to;
    bool accepted;  // what beginFill answers
  };
  using S = PageState;
  const std::vector<Case> cases = {
      {S::Empty, Event::BeginFill, S::Filling, true},    {S::Empty, Event::EndFill, S::Empty, false},
      {S::Empty, Event::Close, S::Closed, false},        {S::Filling, Event::BeginFill, S::Filling, false},
      {S::Filling, Event::EndFill, S::Showing, false},   {S::Filling, Event::Close, S::Closed, false},
      {S::Showing, Event::BeginFill, S::Filling, true},  {S::Showing, Event::EndFill, S::Showing, false},
      {S::Showing, Event::Close, S::Closed, false},      {S::Closed, Event::BeginFill, S::Closed, false},
      {S::Closed, Event::EndFill, S::Closed, false},     {S::Closed, Event::Close, S::Closed, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << static_cast<int>(c.from) << " event " << static_cast<int>(c.event));
    PageCore core(eightTiles(), player);
    reach(core, c.from);
    bool accepted = false;
    switch (c.event) {
      case Event::BeginFill:
        accepted = core.beginFill();
        break;
      case Event::EndFill:
        core.endFill();
        break;
      case Event::Close:
        core.close();
        break;
    }
    EXPECT_EQ(core.state(), c.to);
    EXPECT_EQ(accepted, c.accepted);
    EXPECT_EQ(core.busy(), c.to == PageState::Filling);
  }
}

TEST(PageCoreTest, NoTilePlaysAGameBeforeItShowsOne) {
  Player player;  // the tiles play with it
  PageCore core(eightTiles(), player);
  for (int slot : {-1, 0, 1, 8, 9}) EXPECT_FALSE(core.shownGame(slot)) << slot;
  ASSERT_TRUE(core.beginFill());
  EXPECT_FALSE(core.shownGame(1));
  PageCore::Token token = core.token();
  EXPECT_TRUE(token.open());
  core.close();
  EXPECT_FALSE(token.open());
}

TEST(PageCoreTest, ATokenOutlivesItsPageAndSaysItClosed) {
  Player player;  // the tiles play with it
  PageCore::Token token;
  EXPECT_FALSE(token.open());
  {
    PageCore core(eightTiles(), player);
    token = core.token();
    EXPECT_TRUE(token.open());
  }
  EXPECT_FALSE(token.open()) << "the page is gone";
}

// A fill's story without a window: the fetch, then the presentation, then
// Showing on the page presented. A fill asked for while one runs (here from
// its fetch, as an event dispatched during a wait would) is ignored.
TEST(PageCoreTest, AFillFetchesThenPresentsAndAFillAskedMeanwhileIsIgnored) {
  Player player;  // the tiles play with it
  std::vector<int> emptied;
  PageCore core(eightTilesNotingEmptied(emptied), player);
  std::vector<std::string> steps;
  const RecordList none;
  bool nestedAccepted = true;
  const auto present = [&](const char* step) {
    return [&steps, &none, step]() -> const RecordList& {
      steps.push_back(step);
      return none;
    };
  };
  const bool filled = core.fill({.page = 3,
                                 .fetch =
                                     [&](const std::atomic<bool>&) {
                                       steps.push_back("fetch");
                                       EXPECT_TRUE(core.busy());
                                       nestedAccepted = core.fill({.page = 4, .present = present("nested")});
                                     },
                                 .present = present("present")});
  EXPECT_TRUE(filled);
  EXPECT_FALSE(nestedAccepted);
  EXPECT_EQ(steps, (std::vector<std::string>{"fetch", "present"}));
  EXPECT_EQ(core.state(), PageState::Showing);
  EXPECT_EQ(core.page(), 3);
  EXPECT_EQ(emptied, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8})) << "no game: every tile emptied after the fill";
}

// A page closed while its fetch waits presents nothing and says so.
TEST(PageCoreTest, APageClosedDuringItsFetchPresentsNothing) {
  Player player;  // the tiles play with it
  PageCore core(eightTiles(), player);
  bool presented = false;
  const RecordList none;
  EXPECT_FALSE(core.fill({.fetch = [&](const std::atomic<bool>&) { core.close(); },
                          .present = [&]() -> const RecordList& {
                            presented = true;
                            return none;
                          }}));
  EXPECT_FALSE(presented);
  EXPECT_EQ(core.state(), PageState::Closed);
  EXPECT_EQ(core.page(), std::nullopt);
}

// The pager's navigation buttons lead where the rule says among the pages
// the description offers; while a fill runs, and on a page without a pager,
// a pager click does nothing.
TEST(PageCoreTest, PagerClicksFollowTheRuleAndWaitForAFill) {
  Player player;  // the tiles play with it
  const std::vector<std::string> buttons{"first", "previous", "next", "last"};
  const RecordList none;
  std::vector<int> emptied;
  PageDescription described = eightTilesNotingEmptied(emptied);
  described.pageCount = [] { return 5; };
  PageCore core(std::move(described), player);
  ASSERT_TRUE(core.fill({.page = 2, .present = [&]() -> const RecordList& { return none; }}));
  std::vector<int> shown;
  const auto show = [&](int page) { shown.push_back(page); };
  for (int position : {1, 2, 3, 4, 5, 0}) core.onPagerClick(buttons, position, show);
  EXPECT_EQ(shown, (std::vector<int>{1, 1, 3, 5}));

  shown.clear();
  ASSERT_TRUE(core.beginFill());
  core.onPagerClick(buttons, 3, show);
  core.endFill();
  PageCore withoutPager(eightTiles(), player);
  withoutPager.onPagerClick(buttons, 1, show);
  EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace gb::test
