// The hover, press and release stages of the skin window procedure, driven by
// injected mouse messages on the headless backend.
#include <vector>

#include "proc_fixture.h"
#include "skin/skin_painter.h"
#include "support/pixels.h"

namespace gb::test {
namespace {

class MouseStagesTest : public ProcTest {
 protected:
  void SetUp() override {
    ProcTest::SetUp();
    makeWindow(600, 400);
  }
  std::string addButton(const Box& box, ButtonOptions options = {}) {
    return SkinManager::addButton(hwnd, box, "", options);
  }
  std::uint32_t shownAt(int x, int y) { return pixelAt(platform::backend().surface(hwnd), x, y); }
};

constexpr Box kButton{20, 100, 80, 30};
constexpr Box kOtherButton{120, 100, 80, 30};
constexpr int kButtonX = 60, kButtonY = 115;
constexpr int kEmptyX = 300, kEmptyY = 300;

TEST_F(MouseStagesTest, HoverTurnsAButtonToHoverAndMovingOffTurnsItBack) {
  addButton(kButton);
  SkinPainter::composeWindow(index());
  const std::uint32_t normal = shownAt(kButtonX, kButtonY + 8);

  move(kButtonX, kButtonY);
  EXPECT_EQ(button(1).state, kStateHover);
  EXPECT_NE(shownAt(kButtonX, kButtonY + 8), normal) << "the hover face is painted at once";

  move(kEmptyX, kEmptyY);
  EXPECT_EQ(button(1).state, kStateNormal);
  EXPECT_EQ(shownAt(kButtonX, kButtonY + 8), normal);
}

TEST_F(MouseStagesTest, ButtonKeepsItsHoverWhenTheMouseGoesStraightOntoATitleButton) {
  addButton(kButton);
  move(kButtonX, kButtonY);
  const Box close = titleButton(kCloseButton).box;
  move(close.left + 5, close.top + 5);
  EXPECT_EQ(titleButton(kCloseButton).state, kStateHover);
  EXPECT_EQ(button(1).state, kStateHover) << "the title-button stage took the move";
  move(kEmptyX, kEmptyY);
  EXPECT_EQ(titleButton(kCloseButton).state, kStateNormal);
  EXPECT_EQ(button(1).state, kStateNormal);
}

TEST_F(MouseStagesTest, PressOnAButtonAndReleaseElsewhereCallsNothing) {
  std::vector<RoutineCall> calls;
  addButton(kButton, {.onClick = recorder(calls)});
  press(kButtonX, kButtonY);
  EXPECT_EQ(button(1).state, kStatePressed);
  release(kEmptyX, kEmptyY);
  EXPECT_EQ(button(1).state, kStateNormal);
  EXPECT_TRUE(calls.empty());
}

TEST_F(MouseStagesTest, PressElsewhereAndReleaseOnAButtonFiresItsRoutineAfterItIsDrawnNormal) {
  std::vector<RoutineCall> calls;
  int stateInRoutine = 99;
  addButton(kButton);
  addButton(kOtherButton, {.onClick = [&](int w, int c, int z) {
                             calls.push_back({w, c, z});
                             stateInRoutine = button(2).state;
                           }});
  press(kEmptyX, kEmptyY);
  release(130, 110);
  EXPECT_EQ(calls, (std::vector<RoutineCall>{{1, 2, 0}}));
  EXPECT_EQ(stateInRoutine, kStateNormal);
}

TEST_F(MouseStagesTest, ReleaseOutsideTheWindowLeavesTheButtonPressedUntilTheNextPressElsewhere) {
  addButton(kButton);
  press(kButtonX, kButtonY);
  // The release happens outside: the window never hears of it.
  platform::backend().sendMessage(hwnd, msg::KillFocus, 0, 0);
  EXPECT_EQ(button(1).state, kStatePressed) << "losing the focus clears only hover states";
  press(kEmptyX, kEmptyY);
  EXPECT_EQ(button(1).state, kStateNormal);
}

TEST_F(MouseStagesTest, ReleaseOverADisabledButtonIsSwallowed) {
  std::vector<RoutineCall> buttonCalls, tileCalls, labelCalls;
  addButton(kButton, {.onClick = recorder(buttonCalls), .state = kStateDisabled});
  SkinManager::addTile(hwnd, kButton, "", "a", "b", "c", {.onClick = recorder(tileCalls)});
  SkinManager::addLabel(hwnd, kButton, "x", {.onClick = recorder(labelCalls)});
  click(kButtonX, kButtonY);
  EXPECT_EQ(button(1).state, kStateDisabled);
  EXPECT_TRUE(buttonCalls.empty());
  EXPECT_TRUE(tileCalls.empty());
  EXPECT_TRUE(labelCalls.empty());
  EXPECT_EQ(tile(1).state, kStateNormal);
}

TEST_F(MouseStagesTest, ClickingTheSelectedTileAgainDoesNothingAndAnotherTileTakesTheSelection) {
  std::vector<RoutineCall> calls;
  SkinManager::addTile(hwnd, {20, 200, 100, 60}, "", "one", "", "", {.onClick = recorder(calls)});
  SkinManager::addTile(hwnd, {140, 200, 100, 60}, "", "two", "", "", {.onClick = recorder(calls)});

  move(50, 230);
  EXPECT_EQ(tile(1).state, kStateHover);
  click(50, 230);
  EXPECT_EQ(tile(1).state, kStateSelected);
  click(50, 230);
  move(50, 231);
  EXPECT_EQ(tile(1).state, kStateSelected) << "a selected tile does not hover";
  EXPECT_EQ(calls, (std::vector<RoutineCall>{{1, 1, 0}}));

  click(170, 230);
  EXPECT_EQ(tile(1).state, kStateNormal);
  EXPECT_EQ(tile(2).state, kStateSelected);
  EXPECT_EQ(calls, (std::vector<RoutineCall>{{1, 1, 0}, {1, 2, 0}}));
}

TEST_F(MouseStagesTest, PressOnATabRunsItsSelectRoutineBeforeItsPageIsShown) {
  const WindowHandle first = makePlainWindow(100, 100), second = makePlainWindow(100, 100);
  std::vector<bool> visibleInRoutine;
  SkinManager::addTabPage(hwnd, "first", "", {}, first,
                          [&](int, int, int) { visibleInRoutine.push_back(headless->isVisible(first)); });
  SkinManager::addTabPage(hwnd, "second", "", {}, second);
  SkinPainter::composeWindow(index());  // the tab painter lays the tabs out
  ASSERT_EQ(tab(1).box, (Box{5, 18, 62, 62}));

  press(30, 40);
  EXPECT_EQ(visibleInRoutine, std::vector<bool>{false});
  EXPECT_EQ(tab(1).state, kStateSelected);
  EXPECT_TRUE(headless->isVisible(first));
  EXPECT_FALSE(headless->isVisible(second));

  press(90, 40);
  EXPECT_EQ(tab(1).state, kStateNormal);
  EXPECT_EQ(tab(2).state, kStateSelected);
  EXPECT_FALSE(headless->isVisible(first));
  EXPECT_TRUE(headless->isVisible(second));
}

TEST_F(MouseStagesTest, ATabWhosePageIsGoneIsStillSelectedAndADisabledTabIsNot) {
  const WindowHandle page = makePlainWindow(100, 100);
  std::vector<RoutineCall> calls;
  SkinManager::addTabPage(hwnd, "gone", "", {}, page, recorder(calls));
  SkinManager::addTabPage(hwnd, "off", "", {}, 0, recorder(calls));
  platform::backend().destroyWindow(page);
  tab(2).state = kStateDisabled;
  SkinPainter::composeWindow(index());

  press(30, 40);
  EXPECT_EQ(tab(1).state, kStateSelected);
  press(90, 40);
  EXPECT_EQ(tab(2).state, kStateDisabled);
  EXPECT_EQ(calls, (std::vector<RoutineCall>{{1, 1, 0}}));
  EXPECT_TRUE(headless->systemDrags().empty()) << "a disabled tab still takes the press";
}

TEST_F(MouseStagesTest, TabHoverFollowsTheMouseButNeverTouchesTheSelectedTab) {
  SkinManager::addTabPage(hwnd, "a", "", {}, 0);
  SkinManager::addTabPage(hwnd, "b", "", {}, 0);
  SkinPainter::composeWindow(index());
  press(30, 40);
  move(31, 41);
  EXPECT_EQ(tab(1).state, kStateSelected);
  move(90, 40);
  EXPECT_EQ(tab(2).state, kStateHover);
  move(kEmptyX, kEmptyY);
  EXPECT_EQ(tab(2).state, kStateNormal);
}

TEST_F(MouseStagesTest, LabelsHearEveryMoveAndTheReleaseUnlessMouseTransparent) {
  std::vector<RoutineCall> hovers, clicks, throughClicks;
  SkinManager::addLabel(hwnd, {300, 100, 80, 20}, "label", {.onClick = recorder(clicks), .onHover = recorder(hovers)});
  SkinManager::addLabel(hwnd, {300, 30, 80, 20}, "glass",
                        {.onClick = recorder(throughClicks), .mouseTransparent = 1});
  move(310, 110);
  move(311, 110);
  EXPECT_EQ(hovers.size(), 2u);
  click(310, 110);
  EXPECT_EQ(clicks, (std::vector<RoutineCall>{{1, 1, 0}}));
  EXPECT_TRUE(headless->systemDrags().empty());

  // The transparent label lies in the title area: a press there moves the window.
  click(310, 40);
  EXPECT_TRUE(throughClicks.empty());
  ASSERT_EQ(headless->systemDrags().size(), 1u);
  EXPECT_EQ(headless->systemDrags()[0].hitTestCode, msg::HitCaption);
}

TEST_F(MouseStagesTest, LosingTheFocusClearsHoverStatesButTilesKeepTheirs) {
  addButton(kButton);
  addButton(kOtherButton);
  SkinManager::addTile(hwnd, {20, 200, 100, 60}, "", "", "", "");
  SkinManager::addTabPage(hwnd, "a", "", {}, 0);
  titleButton(kMinimizeButton).state = kStateHover;
  titleButton(kMaximizeButton).state = kStatePressed;
  button(1).state = kStateHover;
  button(2).state = kStatePressed;
  tab(1).state = kStateHover;
  tile(1).state = kStateHover;

  platform::backend().sendMessage(hwnd, msg::KillFocus, 0, 0);
  EXPECT_EQ(titleButton(kMinimizeButton).state, kStateNormal);
  EXPECT_EQ(titleButton(kMaximizeButton).state, kStateNormal);
  EXPECT_EQ(button(1).state, kStateNormal);
  EXPECT_EQ(button(2).state, kStatePressed);
  EXPECT_EQ(tab(1).state, kStateNormal);
  EXPECT_EQ(tile(1).state, kStateHover);
}

TEST_F(MouseStagesTest, TitleButtonsHoverPressAndCloseTheWindowOnRelease) {
  const Box close = titleButton(kCloseButton).box;
  move(close.left + 10, 5);
  EXPECT_EQ(titleButton(kCloseButton).state, kStateHover);
  press(close.left + 10, 5);
  EXPECT_EQ(titleButton(kCloseButton).state, kStatePressed);
  move(close.left + 10, 60);
  EXPECT_EQ(titleButton(kCloseButton).state, kStateNormal);
  press(close.left + 10, 5);
  EXPECT_EQ(release(close.left + 10, 5), 0);
  EXPECT_FALSE(headless->isWindow(hwnd));
  EXPECT_EQ(SkinLookup::findWindow(hwnd), -1);
}

}  // namespace
}  // namespace gb::test
