// Keys in skinned windows: the focus order over a frame and its shown page,
// Tab and the arrows, the key table (key x focused control -> the routine a
// click calls), the key routines, the child that takes keys, the focus ring,
// the message box. Narrow literals are GBK.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/messages.h"
#include "proc_fixture.h"
#include "skin/control_access.h"
#include "skin/keyboard_focus.h"
#include "skin/message_box.h"
#include "skin/paint_style.h"
#include "skin/skin_painter.h"

namespace gb::test {
namespace {

namespace k = msg::key;

// Which routine ran, with the control index it was given.
struct Call {
  std::string routine;
  int index = 0;
  bool operator==(const Call&) const = default;
};

// A frame of three tabs; the first page holds a grid of four tiles (the last
// an empty slot that takes no focus) and a pager whose buttons were added
// out of reading order, one of them disabled; the second page holds two
// picture tiles and a focusable caption label.
class KeyboardTest : public ProcTest {
 protected:
  void SetUp() override {
    ProcTest::SetUp();
    frame = makeWindow(800, 550, {}, kWindowTopLevel,
                       {.onKey = [this](int, std::uintptr_t key, std::intptr_t) { return frameKey(key); }});
    for (int p = 0; p < 3; ++p) {
      pages[p] = makeSkinned(380, 250, kWindowPage, {}, {},
                             {.onKey = [this, p](int, std::uintptr_t key, std::intptr_t) { return pageKey(p, key); }});
      tabs[p] = SkinManager::addTabPage(frame, "页" + std::to_string(p + 1), {}, {}, pages[p], routine("tab"));
    }
    const Box tileBoxes[] = {{125, 5, 326, 90}, {465, 5, 326, 90}, {125, 105, 326, 90}, {465, 105, 326, 90}};
    for (int t = 0; t < 4; ++t)
      tiles[t] = SkinManager::addTile(pages[0], tileBoxes[t], {}, "连连看", {}, {},
                                      {.onClick = routine("tile"), .focusable = t < 3 ? 1 : 0});
    SkinManager::addButton(pages[0], {616, 438, 70, 25}, "下一页", {.onClick = routine("button")});
    SkinManager::addButton(pages[0], {230, 438, 70, 25}, "上一页", {.onClick = routine("button")});
    SkinManager::addButton(pages[0], {333, 438, 30, 25}, "1", {.onClick = routine("button"), .state = kStateDisabled});
    SkinManager::addPicture(pages[1], {10, 10, 77, 80}, {}, {.onPress = routine("picture"), .framed = 1, .focusable = 1});
    SkinManager::addPicture(pages[1], {110, 10, 77, 80}, {}, {.onPress = routine("picture"), .framed = 1, .focusable = 1});
    SkinManager::addLabel(pages[1], {10, 100, 60, 20}, "收藏游戏", {.onClick = routine("label"), .focusable = 1});
    ControlAccess::selectTabPage(frame, tabs[0]);
    calls.clear();
    headless->dispatchPending();
  }

  ControlRoutine routine(std::string name) {
    return [this, name](int, int index, int) { calls.push_back({name, index}); };
  }
  bool frameKey(std::uintptr_t key) {
    keyLog.push_back("frame");
    return key == k::F5;
  }
  bool pageKey(int page, std::uintptr_t key) {
    keyLog.push_back("page" + std::to_string(page + 1));
    return key == k::PageDown;
  }

  std::intptr_t key(std::uintptr_t code, std::intptr_t modifiers = 0) { return headless->pressKey(frame, code, modifiers); }
  FocusStop stop(int page, FocusKind kind, int index) const {
    const WindowHandle window = page == 0 ? frame : pages[page - 1];
    return {window, {kind, index}, {}};
  }
  // The focused control as a stop without its box.
  FocusStop focused() const {
    const FocusHolder holder = KeyboardFocus::focusedControl(frame);
    return {holder.window, holder.control, {}};
  }
  static std::vector<FocusStop> withoutBoxes(std::vector<FocusStop> stops) {
    for (FocusStop& s : stops) s.box = {};
    return stops;
  }

  WindowHandle frame = 0;
  WindowHandle pages[3]{};
  std::string tabs[3];
  std::string tiles[4];
  std::vector<Call> calls;
  std::vector<std::string> keyLog;
};

TEST_F(KeyboardTest, TheFocusOrderReadsTheFrameThenItsShownPageTopToBottomLeftToRight) {
  const std::vector<FocusStop> expected{
      stop(0, FocusKind::Tab, 1),    stop(0, FocusKind::Tab, 2),    stop(0, FocusKind::Tab, 3),
      stop(1, FocusKind::Tile, 1),   stop(1, FocusKind::Tile, 2),   stop(1, FocusKind::Tile, 3),
      stop(1, FocusKind::Button, 2), stop(1, FocusKind::Button, 1),
  };
  EXPECT_EQ(withoutBoxes(KeyboardFocus::focusOrder(frame)), expected);
  // Boxes are in the frame's coordinates: the page sits below the title area.
  EXPECT_EQ(KeyboardFocus::focusOrder(frame)[3].box, (Box{126, 86, 326, 90}));
  ControlAccess::selectTabPage(frame, tabs[1]);
  EXPECT_EQ(withoutBoxes(KeyboardFocus::focusOrder(frame)),
            (std::vector<FocusStop>{stop(0, FocusKind::Tab, 1), stop(0, FocusKind::Tab, 2), stop(0, FocusKind::Tab, 3),
                                    stop(2, FocusKind::Picture, 1), stop(2, FocusKind::Picture, 2),
                                    stop(2, FocusKind::Label, 1)}));
}

TEST_F(KeyboardTest, TabAndShiftTabWalkTheOrderAndWrapRound) {
  const std::vector<FocusStop> order = withoutBoxes(KeyboardFocus::focusOrder(frame));
  EXPECT_TRUE(KeyboardFocus::focusedControl(frame).empty());
  for (const FocusStop& expected : order) {
    EXPECT_EQ(key(k::Tab), 1);
    EXPECT_EQ(focused(), expected);
  }
  EXPECT_EQ(key(k::Tab), 1);
  EXPECT_EQ(focused(), order.front());
  EXPECT_EQ(key(k::Tab, k::Shift), 1);
  EXPECT_EQ(focused(), order.back());
  EXPECT_EQ(key(k::Tab, k::Shift | k::Repeat), 1);  // held down, it keeps moving
  EXPECT_EQ(focused(), order[order.size() - 2]);
  EXPECT_TRUE(calls.empty());
}

// A tile emptied while it holds the focus keeps its place: Tab goes on to
// the stop after it, Shift+Tab to the one before.
TEST_F(KeyboardTest, ATileThatNoLongerTakesTheFocusStillCountsAsAPlace) {
  KeyboardFocus::focusControl(pages[0], {FocusKind::Tile, 2});
  record(pages[0]).controls.tiles[1].focusable = 0;
  key(k::Tab);
  EXPECT_EQ(focused(), stop(1, FocusKind::Tile, 3));
  EXPECT_FALSE(KeyboardFocus::focusControl(pages[0], {FocusKind::Tile, 2})) << "it takes no focus now";
  record(pages[0]).controls.tiles[1].focusable = 1;
  KeyboardFocus::focusControl(pages[0], {FocusKind::Tile, 2});
  record(pages[0]).controls.tiles[1].focusable = 0;
  key(k::Tab, k::Shift);
  EXPECT_EQ(focused(), stop(1, FocusKind::Tile, 1));
}

TEST_F(KeyboardTest, ArrowsMoveWithinTheGridAndStopAtItsEdges) {
  struct Case {
    int from;
    std::uintptr_t arrow;
    int to;
  };
  const Case cases[] = {
      {1, k::Right, 2}, {1, k::Down, 3}, {2, k::Left, 1}, {3, k::Up, 1},
      {1, k::Left, 1},  {1, k::Up, 1},   {2, k::Down, 2},  // tile 4 is an empty slot
      {3, k::Right, 3},
  };
  for (const Case& c : cases) {
    KeyboardFocus::focusControl(pages[0], {FocusKind::Tile, c.from});
    EXPECT_EQ(key(c.arrow), 1) << c.from << " " << c.arrow;
    EXPECT_EQ(focused(), stop(1, FocusKind::Tile, c.to)) << c.from << " " << c.arrow;
  }
  KeyboardFocus::focusControl(frame, {FocusKind::Tab, 1});
  key(k::Right);
  EXPECT_EQ(focused(), stop(0, FocusKind::Tab, 2));
  EXPECT_TRUE(calls.empty());
}

// Tiles laid edge to edge: a box ends one pixel before the next begins, so
// the diagonal neighbour shares no row or column with it, and at the grid's
// edge the focus stays.
TEST_F(KeyboardTest, TilesLaidEdgeToEdgeAreNoDiagonalNeighbours) {
  std::vector<Tile>& grid = record(pages[0]).controls.tiles;
  grid[1].box = {125 + 326, 5, 326, 90};  // right of tile 1, touching it
  grid[2].box = {125, 5 + 90, 326, 90};   // below tile 1, touching it
  const struct {
    int from;
    std::uintptr_t arrow;
    int to;
  } cases[] = {{1, k::Right, 2}, {1, k::Down, 3}, {2, k::Left, 1}, {3, k::Up, 1},
               {2, k::Down, 2},  // the slot below is empty: not on to tile 3
               {3, k::Right, 3}, // nothing right of tile 3: not up to tile 2
               {2, k::Up, 2},    {3, k::Left, 3}};
  for (const auto& c : cases) {
    KeyboardFocus::focusControl(pages[0], {FocusKind::Tile, c.from});
    EXPECT_EQ(key(c.arrow), 1);
    EXPECT_EQ(focused(), stop(1, FocusKind::Tile, c.to)) << c.from << " " << c.arrow;
  }
}

// Enter and Space call the routine a click calls, with the control's index;
// a held key, a modifier, or no focus calls nothing.
TEST_F(KeyboardTest, EnterAndSpaceCallTheRoutineAClickCalls) {
  ControlAccess::selectTabPage(frame, tabs[1]);  // the pictures' page on screen
  ControlAccess::selectTabPage(frame, tabs[0]);
  struct Case {
    FocusStop focus;
    std::uintptr_t key;
    std::intptr_t modifiers;
    std::intptr_t result;
    std::vector<Call> calls;
  };
  const Case cases[] = {
      {stop(1, FocusKind::Tile, 2), k::Enter, 0, 1, {{"tile", 2}}},
      {stop(1, FocusKind::Tile, 3), k::Space, 0, 1, {{"tile", 3}}},
      {stop(1, FocusKind::Tile, 3), k::Enter, 0, 1, {}},  // selected already: a click does nothing either
      {stop(1, FocusKind::Tile, 1), k::Enter, k::Repeat, 1, {}},
      {stop(1, FocusKind::Tile, 1), k::Enter, k::Control, 0, {}},
      {stop(1, FocusKind::Button, 1), k::Enter, 0, 1, {{"button", 1}}},
      {stop(1, FocusKind::Button, 2), k::Space, 0, 1, {{"button", 2}}},
      {stop(0, FocusKind::Tab, 2), k::Enter, 0, 1, {{"tab", 2}}},
      {stop(2, FocusKind::Picture, 2), k::Enter, 0, 1, {{"picture", 2}}},
      {stop(2, FocusKind::Label, 1), k::Space, 0, 1, {{"label", 1}}},
      {{}, k::Enter, 0, 0, {}},
  };
  for (const Case& c : cases) {
    calls.clear();
    if (c.focus.window == pages[1]) ControlAccess::selectTabPage(frame, tabs[1]);
    if (c.focus.window != 0)
      KeyboardFocus::focusControl(c.focus.window, c.focus.control);
    else
      KeyboardFocus::clearFocus(frame);
    calls.clear();
    EXPECT_EQ(key(c.key, c.modifiers), c.result) << c.calls.size();
    EXPECT_EQ(calls, c.calls);
    ControlAccess::selectTabPage(frame, tabs[0]);
  }
}

// Enter on a tab does what a press on it does: selected, its page shown,
// the tab selected before back to normal.
TEST_F(KeyboardTest, EnterOnATabShowsItsPage) {
  KeyboardFocus::focusControl(frame, {FocusKind::Tab, 3});
  key(k::Enter);
  EXPECT_EQ(ControlAccess::getSelectedTab(frame), 3);
  EXPECT_EQ(record(frame).controls.tabs[0].state, kStateNormal);
  EXPECT_TRUE(headless->isVisible(pages[2]));
  EXPECT_FALSE(headless->isVisible(pages[0]));
}

// The shown page's routine is asked before the frame's, a hidden page's
// never; the first that uses the key ends it.
TEST_F(KeyboardTest, KeyRoutinesRunFromThePageOutAndTheFirstToUseAKeyEndsIt) {
  EXPECT_EQ(key(k::PageDown), 1);
  EXPECT_EQ(keyLog, (std::vector<std::string>{"page1"}));
  keyLog.clear();
  EXPECT_EQ(key(k::F5), 1);
  EXPECT_EQ(keyLog, (std::vector<std::string>{"page1", "frame"}));
  keyLog.clear();
  EXPECT_EQ(key(k::F12), 0);
  EXPECT_EQ(keyLog, (std::vector<std::string>{"page1", "frame"}));
}

// The mouse leaves the focus where it is; a press and release over another
// tile only clicks it.
TEST_F(KeyboardTest, TheMouseNeverMovesTheFocus) {
  KeyboardFocus::focusControl(pages[0], {FocusKind::Tile, 1});
  headless->click(pages[0], 500, 40);
  EXPECT_EQ(calls, (std::vector<Call>{{"tile", 2}}));
  EXPECT_EQ(focused(), stop(1, FocusKind::Tile, 1));
}

// The ring: two pixels of the focus colour inside the control's edges, gone
// from the control that loses the focus.
TEST_F(KeyboardTest, TheFocusedControlShowsTheRingAndTheOneThatLosesItDoesNot) {
  const std::uint32_t ring = 0xFF000000 | (0 << 16) | (120 << 8) | 215;
  KeyboardFocus::focusControl(pages[0], {FocusKind::Tile, 1});
  for (auto [x, y] : {std::pair{125, 5}, {126, 6}, {125 + 325, 5 + 89}, {125 + 100, 5 + 1}})
    EXPECT_EQ(headless->pixel(pages[0], x, y), ring) << x << "," << y;
  EXPECT_NE(headless->pixel(pages[0], 125 + 2, 5 + 2), ring);
  key(k::Tab);
  EXPECT_NE(headless->pixel(pages[0], 125, 5), ring);
  EXPECT_EQ(headless->pixel(pages[0], 465, 5), ring);
}

// Removing a control ahead of the focused one moves the focus with the list;
// removing the focused one leaves no focus.
TEST_F(KeyboardTest, TheFocusFollowsItsControlWhenTheListChanges) {
  SkinWindow& page = record(pages[1]);
  page.focusedControl = {FocusKind::Picture, 2};
  page.controlRemoved(FocusKind::Picture, 1);
  EXPECT_EQ(page.focusedControl, (FocusedControl{FocusKind::Picture, 1}));
  page.controlRemoved(FocusKind::Label, 1);
  EXPECT_EQ(page.focusedControl, (FocusedControl{FocusKind::Picture, 1}));
  page.controlRemoved(FocusKind::Picture, 1);
  EXPECT_TRUE(page.focusedControl.empty());
}

// An edit that can be typed in takes every key but Tab; a read-only one
// takes none. A key while a browser child has the focus goes to it.
TEST_F(KeyboardTest, AChildThatTakesKeysGetsAllButTab) {
  const std::string query = SkinManager::addEdit(pages[0], {125, 400, 200, 30}, "连连看");
  const std::string text = SkinManager::addEdit(pages[0], {400, 400, 200, 30}, "只读", {.readOnly = true});
  ControlAccess::focusEdit(pages[0], query);
  EXPECT_EQ(focused(), stop(1, FocusKind::Edit, 1));
  for (std::uintptr_t code : {k::Enter, k::Space, k::Left, k::Delete, std::uintptr_t{'A'}})
    EXPECT_EQ(key(code), 0) << code;
  EXPECT_EQ(key(k::Tab), 1);
  EXPECT_EQ(focused(), stop(1, FocusKind::Button, 2));
  EXPECT_EQ(headless->keyboardFocus(frame), frame);

  const WindowHandle readOnly = record(pages[0]).controls.edits[1].child;
  headless->focusWindow(readOnly);
  KeyboardFocus::focusControl(pages[0], {FocusKind::Tile, 1});
  headless->focusWindow(readOnly);
  EXPECT_EQ(key(k::Enter), 1);
  EXPECT_EQ(calls, (std::vector<Call>{{"tile", 1}}));

  platform::BrowserSpec spec;
  spec.parent = pages[0];
  spec.rect = {0, 0, 100, 100};
  headless->focusWindow(headless->createBrowser(spec));
  calls.clear();
  EXPECT_EQ(key(k::Enter), 0);
  EXPECT_EQ(key(k::Tab), 0);
  EXPECT_EQ(key(k::PageDown), 1);  // the page's own key comes first
  EXPECT_TRUE(calls.empty());
  static_cast<void>(text);
}

// --- The message box ------------------------------------------------------

class MessageBoxKeysTest : public ProcTest {
 protected:
  WindowHandle show(int buttonSet) {
    answers.clear();
    return showMessageBox("确定要删除吗?", buttonSet, {}, {},
                          [this](int, int answer, int) { answers.push_back(answer); });
  }
  std::vector<int> answers;
};

TEST_F(MessageBoxKeysTest, EnterEscapeSpaceAndTabAnswerAsTheButtonsWould) {
  struct Case {
    int buttonSet;
    std::vector<std::pair<std::uintptr_t, std::intptr_t>> keys;
    std::vector<int> answers;
  };
  const Case cases[] = {
      {kButtonsOk, {{k::Enter, 0}}, {kAnswerOk}},
      {kButtonsOk, {{k::Space, 0}}, {kAnswerOk}},
      {kButtonsOk, {{k::Escape, 0}}, {kAnswerClosed}},
      {kButtonsOkCancel, {{k::Tab, 0}, {k::Enter, 0}}, {kAnswerCancel}},
      {kButtonsOkCancel, {{k::Tab, k::Shift}, {k::Space, 0}}, {kAnswerCancel}},
      {kButtonsOkCancelRetry, {{k::Right, 0}, {k::Right, 0}, {k::Enter, 0}}, {kAnswerRetry}},
      {kButtonsOkCancel, {{k::Enter, k::Repeat}, {k::Escape, k::Repeat}}, {}},
  };
  for (const Case& c : cases) {
    const WindowHandle box = show(c.buttonSet);
    headless->dispatchPending();
    for (auto [code, modifiers] : c.keys) headless->pressKey(box, code, modifiers);
    headless->dispatchPending();
    EXPECT_EQ(answers, c.answers) << c.buttonSet << " " << c.keys.size();
    EXPECT_EQ(headless->isWindow(box), c.answers.empty());
    if (headless->isWindow(box)) headless->destroyWindow(box);
  }
}

// The box opens with "确定" focused; without a focused button Enter still
// presses "确定".
TEST_F(MessageBoxKeysTest, EnterPressesOkWhenNoButtonHasTheFocus) {
  const WindowHandle box = show(kButtonsOkCancel);
  EXPECT_EQ(KeyboardFocus::focusedControl(box).control, (FocusedControl{FocusKind::Button, kAnswerOk}));
  KeyboardFocus::clearFocus(box);
  EXPECT_EQ(headless->pressKey(box, k::Enter), 1);
  EXPECT_EQ(answers, std::vector<int>{kAnswerOk});
  EXPECT_FALSE(headless->isWindow(box));
}

}  // namespace
}  // namespace gb::test
