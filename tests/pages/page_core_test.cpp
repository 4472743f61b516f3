// The page core's states: every event in every state, and what a fill does
// to the games the tiles play.
#include "pages/page_core.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace gb::test {
namespace {

enum class Event { BeginFill, EndFill, Close };

PageDescription eightTiles() { return {.tiles = {.count = 8}}; }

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
    PageCore core(eightTiles());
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
  PageCore core(eightTiles());
  for (int slot : {-1, 0, 1, 8, 9}) EXPECT_FALSE(core.shownGame(slot)) << slot;
  ASSERT_TRUE(core.beginFill());
  EXPECT_FALSE(core.shownGame(1));
  PageCore::Token token = core.token();
  EXPECT_TRUE(token.open());
  core.close();
  EXPECT_FALSE(token.open());
}

TEST(PageCoreTest, ATokenOutlivesItsPageAndSaysItClosed) {
  PageCore::Token token;
  EXPECT_FALSE(token.open());
  {
    PageCore core(eightTiles());
    token = core.token();
    EXPECT_TRUE(token.open());
  }
  EXPECT_FALSE(token.open()) << "the page is gone";
}

}  // namespace
}  // namespace gb::test
