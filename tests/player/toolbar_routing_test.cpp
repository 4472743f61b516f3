// The toolbar: which picture and which caption label runs which action, as a
// table and through real presses and releases on the player window.
#include "player/toolbar_routing.h"

#include <gtest/gtest.h>

#include "player/player_actions.h"
#include "player/saves_window.h"
#include "player_fixture.h"

namespace gb {
namespace {

using A = ToolbarAction;

// Pictures 1 to 7 and captions 3 to 8 do not line up: the first two labels show status, so a
// caption's index is two above its picture's. Saves, for instance, is picture 3 and caption 5. The
// exception is the end of the row, where picture 7 and caption 8 both mean FullScreen because
// Replay's caption is 7, Help's 6 and so on down. Indices outside either range, including -1, give
// None.
TEST(ToolbarRouting, PicturesAndCaptionsMapToTheirActions) {
  struct Case {
    int index;
    A picture, caption;
  } cases[] = {
      {-1, A::None, A::None},        {0, A::None, A::None},
      {1, A::AddFavourite, A::None}, {2, A::Share, A::None},       // labels 1 and 2: the status labels
      {3, A::Saves, A::AddFavourite}, {4, A::Screenshot, A::Share},  // envelope picture: the saves
      {5, A::Help, A::Saves},         {6, A::Replay, A::Help},       // caption "保存游戏": the saves
      {7, A::FullScreen, A::Replay}, {8, A::None, A::FullScreen},
      {9, A::None, A::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(pictureAction(c.index), c.picture);
    EXPECT_EQ(captionAction(c.index), c.caption);
  }
}

TEST(ToolbarRouting, EachActionRunsItsFunction) {
  // None has no function, so a caller has to test the pointer before calling through it.
  EXPECT_EQ(actionFunction(A::None), nullptr);
  EXPECT_EQ(actionFunction(A::AddFavourite), &addFavourite);
  EXPECT_EQ(actionFunction(A::Share), &shareGame);
  EXPECT_EQ(actionFunction(A::Saves), &showGameSaves);
  EXPECT_EQ(actionFunction(A::Screenshot), &saveScreenshot);
  EXPECT_EQ(actionFunction(A::Help), &toggleHelp);
  EXPECT_EQ(actionFunction(A::Replay), &replayGame);
  EXPECT_EQ(actionFunction(A::FullScreen), &toggleFullScreen);
}

// Records the actions the toolbar asks for instead of running them, so a test sees the routing
// without dialogs or files. Press and release are sent apart to show which of the two triggers the
// action.
class ToolbarClicks : public test::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    player->setToolbarRunner([this](A action) { routed.push_back(action); });
    open(game("1"));
  }
  // Integer division rounds down, so a box at left 10 with width 25 gives x 22, still inside it.
  static Point centre(const Box& box) { return {box.left + box.width / 2, box.top + box.height / 2}; }
  void press(const Box& box) { headless->sendMouse(window(), msg::LeftButtonDown, centre(box).x, centre(box).y); }
  void release(const Box& box) { headless->sendMouse(window(), msg::LeftButtonUp, centre(box).x, centre(box).y); }

  // Grows over a whole test and is not cleared between clicks, so later expectations repeat the
  // earlier actions.
  std::vector<A> routed;
};

TEST_F(ToolbarClicks, PicturesActOnThePress) {
  press(picture(6).box);
  EXPECT_EQ(routed, std::vector<A>{A::Replay});
  release(picture(6).box);
  EXPECT_EQ(routed, std::vector<A>{A::Replay}) << "the release over a picture runs nothing more";
}

TEST_F(ToolbarClicks, EveryPictureReachesItsRow) {
  // The actions are expected in index order, so two swapped pictures fail as surely as a missing
  // one.
  for (int i = 1; i <= 7; ++i) {
    headless->click(window(), centre(picture(i).box).x, centre(picture(i).box).y);
    headless->dispatchPending();
  }
  EXPECT_EQ(routed, (std::vector<A>{A::AddFavourite, A::Share, A::Saves, A::Screenshot, A::Help, A::Replay,
                                    A::FullScreen}));
}

TEST_F(ToolbarClicks, CaptionsActOnTheRelease) {
  press(label(6).box);
  // Nothing may run yet: captions wait for the button to come up, unlike pictures.
  EXPECT_TRUE(routed.empty());
  release(label(6).box);
  EXPECT_EQ(routed, std::vector<A>{A::Help});
  // Label 6 is left out because it was clicked above; its Help already heads the list expected
  // below.
  for (int i : {3, 4, 5, 7, 8}) {
    headless->click(window(), centre(label(i).box).x, centre(label(i).box).y);
    headless->dispatchPending();
  }
  EXPECT_EQ(routed, (std::vector<A>{A::Help, A::AddFavourite, A::Share, A::Saves, A::Replay, A::FullScreen}));
}

// These labels map to None, and the empty list shows that the runner is not even called with None.
TEST_F(ToolbarClicks, StatusLabelsHaveNoRoutine) {
  headless->click(window(), centre(label(1).box).x, centre(label(1).box).y);
  headless->click(window(), centre(label(2).box).x, centre(label(2).box).y);
  EXPECT_TRUE(routed.empty());
}

// The toolbar hands each action the game of the latest start: after a second
// game opened in the reused window, a favourite and a share are that game's.
class ToolbarOnTheShownGame : public test::PlayerTest {};

// No recording runner is set here, so the clicks run the real actions and the test reads what they
// leave in the favourites file and on the clipboard.
TEST_F(ToolbarOnTheShownGame, ActionsActOnTheGameOfTheLatestStart) {
  open(game("1", "连连看"));
  open(game("2", "泡泡龙"));
  const auto clickPicture = [this](int index) {
    const Box& box = picture(index).box;
    headless->click(window(), box.left + box.width / 2, box.top + box.height / 2);
    headless->dispatchPending();
  };
  clickPicture(1);  // the heart: add to favourites
  const ListFile favourites = loadListFile(dataPath(kFavouritesFile));
  // Comparing all section names also proves that game 1, opened first, was not added.
  EXPECT_EQ(favourites.sectionNames(), std::vector<std::string>{"2"});
  EXPECT_EQ(favourites.value("2", "名称"), "泡泡龙");
  clickPicture(2);  // the penguin: share
  EXPECT_NE(headless->clipboardText().find("泡泡龙"), std::string::npos) << headless->clipboardText();
  // Finding the second name is not enough, as a text naming both games would pass that check too.
  EXPECT_EQ(headless->clipboardText().find("连连看"), std::string::npos);
}

}  // namespace
}  // namespace gb
