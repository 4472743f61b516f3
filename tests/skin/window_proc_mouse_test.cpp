// The hover, press and release stages of the skin window procedure, driven by
// injected mouse messages on the headless backend.
#include <vector>

#include "proc_fixture.h"
#include "skin/skin_painter.h"
#include "support/pixels.h"

namespace gb::test {
namespace {

// Feeds mouse messages to one skinned 600 x 400 window and checks control states, routine calls
// and window moves after each stage. A move sets and clears hover states, a press marks buttons,
// selects tabs or starts a window move, and a release runs the routines of buttons, tiles and
// labels. Stages run in a fixed order and one that takes the message keeps it from those behind
// it, which several tests show by stacking controls. Tabs need a composition before they can be
// hit, because the painter gives them their boxes. Recorded calls list the window's position, the
// control's position and 0.
class MouseStagesTest : public ProcTest {
 protected:
  void SetUp() override {
    ProcTest::SetUp();
    makeWindow(600, 400);
  }
  std::string addButton(const Box& box, ButtonOptions options = {}) {
    return SkinManager::addButton(hwnd, box, "", options);
  }
  // Reads the window's own surface, so a change shows here only once it has been painted to the
  // window and not merely stored in the record.
  std::uint32_t shownAt(int x, int y) { return pixelAt(platform::backend().surface(hwnd), x, y); }
};

constexpr Box kButton{20, 100, 80, 30};
constexpr Box kOtherButton{120, 100, 80, 30};
// The centre of kButton: 20 + 40 and 100 + 15. The empty point below lies outside both buttons and
// below the title band.
constexpr int kButtonX = 60, kButtonY = 115;
constexpr int kEmptyX = 300, kEmptyY = 300;

TEST_F(MouseStagesTest, HoverTurnsAButtonToHoverAndMovingOffTurnsItBack) {
  addButton(kButton);
  // Paints the normal face first, to have a colour to compare with. The moves below are not
  // followed by a composition, so a changed pixel proves that the hover stage repaints the button
  // itself.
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
  // The title-button stage takes this move and the stage for ordinary buttons does not run, so the
  // button keeps a hover the mouse has already left. The next move over empty ground reaches both
  // stages and clears both.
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
  // The release resets the pressed button wherever the mouse is, but a routine runs for the
  // control under the release point, and here there is none.
  release(kEmptyX, kEmptyY);
  EXPECT_EQ(button(1).state, kStateNormal);
  EXPECT_TRUE(calls.empty());
}

TEST_F(MouseStagesTest, PressElsewhereAndReleaseOnAButtonFiresItsRoutineAfterItIsDrawnNormal) {
  std::vector<RoutineCall> calls;
  // Starts at a value the check does not accept, so the test cannot pass on a routine that never
  // ran.
  int stateInRoutine = 99;
  addButton(kButton);
  addButton(kOtherButton, {.onClick = [&](int w, int c, int z) {
                             calls.push_back({w, c, z});
                             stateInRoutine = button(2).state;
                           }});
  press(kEmptyX, kEmptyY);
  // The point (130, 110) is inside the second button. Its routine runs although the press was
  // elsewhere, since a release does not ask where the press happened. The button is already back
  // to normal when the routine reads its state.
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
  // A pressed state outlives the lost focus and is cleared by the next press that misses the
  // button. Without that step a release outside the window would leave the button looking pressed.
  press(kEmptyX, kEmptyY);
  EXPECT_EQ(button(1).state, kStateNormal);
}

TEST_F(MouseStagesTest, ReleaseOverADisabledButtonIsSwallowed) {
  std::vector<RoutineCall> buttonCalls, tileCalls, labelCalls;
  // The disabled button shares its box with a tile and a label. It comes first in the release
  // order and takes the message without acting, so neither of the two behind it hears the click.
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
  // A second click on a selected tile runs no routine, so the list still holds one call. The move
  // that follows goes to a neighbouring pixel and must not turn the selection into a hover.
  click(50, 230);
  move(50, 231);
  EXPECT_EQ(tile(1).state, kStateSelected) << "a selected tile does not hover";
  EXPECT_EQ(calls, (std::vector<RoutineCall>{{1, 1, 0}}));

  // Selecting the second tile returns the first to normal: one tile of the window is selected at a
  // time, and the newly selected one runs its routine.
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
  // Stops the test here if the layout differs, because the presses below rely on it: x = 30 is in
  // the first tab, columns 5 to 66, and x = 90 in the second, which starts at 67.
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
  // The tab keeps the handle of a window that no longer exists. Selecting it must still change its
  // state and run its routine, with no page to show.
  platform::backend().destroyWindow(page);
  tab(2).state = kStateDisabled;
  SkinPainter::composeWindow(index());

  press(30, 40);
  EXPECT_EQ(tab(1).state, kStateSelected);
  // The tabs lie in the title band, where an untaken press would start a window move. The disabled
  // tab keeps its state and stays silent, but it takes the press, so no drag is recorded.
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
  // The first tab is selected and the mouse moves inside it: hovering must not overwrite the
  // selection. The second tab does change to hover and returns to normal when the mouse leaves.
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
  // One pixel further and still on the label: the hover routine runs again, because it reports
  // moves and not just the first entry. Two moves therefore give two calls.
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
  // The states are written straight into the records, which gives a mix that a single mouse could
  // not produce.
  titleButton(kMinimizeButton).state = kStateHover;
  titleButton(kMaximizeButton).state = kStatePressed;
  button(1).state = kStateHover;
  button(2).state = kStatePressed;
  tab(1).state = kStateHover;
  tile(1).state = kStateHover;

  // The rule differs by kind of control: title buttons return to normal from both hover and
  // pressed, ordinary buttons and tabs lose a hover, a pressed button stays pressed, and tiles are
  // not touched.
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
  // Leaving the title button while it is pressed returns it to normal. The test therefore presses
  // it again before the release that closes the window.
  move(close.left + 10, 60);
  EXPECT_EQ(titleButton(kCloseButton).state, kStateNormal);
  press(close.left + 10, 5);
  // The release destroys the window inside its own message. It must still return 0, and afterwards
  // neither the window nor its record may be found.
  EXPECT_EQ(release(close.left + 10, 5), 0);
  EXPECT_FALSE(headless->isWindow(hwnd));
  EXPECT_EQ(SkinLookup::findWindow(hwnd), -1);
}

// The minimise box ends on the column where the maximise box starts (both
// edges count as inside): one release there runs one action, the first
// button's, and leaves the other button normal.
TEST_F(MouseStagesTest, OneReleaseOnTheColumnTwoTitleButtonsShareRunsOneAction) {
  std::vector<RoutineCall> calls;
  window().events.onTitleButton = recorder(calls);
  // The close box is 39 wide and the maximise box 28, so the maximise box starts 67 from the right
  // edge, at 533. The minimise box starts at 505 and its right edge, 505 + 28, is the same column.
  const int shared = 600 - 67;
  ASSERT_TRUE(titleButton(kMinimizeButton).box.contains(shared, 5));
  ASSERT_TRUE(titleButton(kMaximizeButton).box.contains(shared, 5));
  // Kept for comparison after the release: an unchanged rectangle shows that the maximise action
  // did not run along with the minimise action.
  const platform::Rect before = headless->windowRect(hwnd);

  press(shared, 5);
  release(shared, 5);
  EXPECT_EQ(calls, (std::vector<RoutineCall>{{1, kMinimizeButton, 0}}));
  EXPECT_TRUE(headless->isMinimized(hwnd));
  EXPECT_EQ(headless->windowRect(hwnd), before) << "not maximised as well";
  EXPECT_EQ(titleButton(kMaximizeButton).state, kStateNormal);
}

// Boxes count their right and bottom edges as inside: a button at
// (20, 100) of 80 x 30 takes clicks from x 20 to 100 and y 100 to 130.
TEST_F(MouseStagesTest, HitTestsIncludeTheRightAndBottomEdges) {
  std::vector<RoutineCall> calls;
  addButton(kButton, {.onClick = recorder(calls)});
  struct Point {
    int x, y;
    bool hits;
  };
  // The four hits are the top left corner, the bottom right corner, the right edge and the bottom
  // edge. The four misses lie one pixel beyond the right, bottom, left and top edges.
  for (const Point& p : {Point{20, 100, true}, Point{100, 130, true}, Point{100, 115, true}, Point{60, 130, true},
                         Point{101, 115, false}, Point{60, 131, false}, Point{19, 115, false}, Point{60, 99, false}}) {
    calls.clear();
    click(p.x, p.y);
    EXPECT_EQ(calls.size(), p.hits ? 1u : 0u) << p.x << ", " << p.y;
  }
}

// Controls stacked on one point of the title area: the press goes to the
// picture, else the tab, else the tile or a solid label, which take it
// without acting; only a press that none of them takes moves the window.
TEST_F(MouseStagesTest, PressPrecedenceAndWhatBlocksAWindowMove) {
  struct Case {
    const char* name;
    bool picture, tab, tile, label;
    int labelTransparent;
    const char* taker;  // "picture", "tab", "" (taken silently) or "move"
  };
  const std::vector<Case> cases = {
      {"all four", true, true, true, true, 0, "picture"},
      {"tab first", false, true, true, true, 0, "tab"},
      {"tile", false, false, true, true, 0, ""},
      {"solid label", false, false, false, true, 0, ""},
      {"glass label", false, false, false, true, 1, "move"},
      {"nothing", false, false, false, false, 0, "move"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new window, so the controls of the previous one cannot take the press.
    makeWindow(600, 400);
    std::vector<RoutineCall> presses, selects, clicks;
    // Matches the box the composition gives the first tab, so the picture, the tab, the tile and
    // the label all cover the point (30, 40), which is also in the title band.
    const Box spot{5, 18, 62, 62};  // where the first tab is laid out
    if (c.picture) SkinManager::addPicture(hwnd, spot, "", {.onPress = recorder(presses)});
    if (c.tab) SkinManager::addTabPage(hwnd, "tab", "", {}, 0, recorder(selects));
    if (c.tile) SkinManager::addTile(hwnd, spot, "", "", "", "", {.onClick = recorder(clicks)});
    if (c.label)
      SkinManager::addLabel(hwnd, spot, "x", {.onClick = recorder(clicks), .mouseTransparent = c.labelTransparent});
    SkinPainter::composeWindow(index());
    // The backend's list of drags goes on growing through the cases, so the check below counts
    // what this press adds: 1 when nothing takes it, else 0.
    const std::size_t drags = headless->systemDrags().size();

    press(30, 40);
    const std::string taker = c.taker;
    EXPECT_EQ(presses.size(), taker == "picture" ? 1u : 0u);
    EXPECT_EQ(selects.size(), taker == "tab" ? 1u : 0u);
    EXPECT_TRUE(clicks.empty()) << "tiles and labels act on the release";
    EXPECT_EQ(headless->systemDrags().size() - drags, taker == "move" ? 1u : 0u);
  }
}

}  // namespace
}  // namespace gb::test
