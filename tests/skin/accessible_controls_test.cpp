// What a skinned window shows assistive tools, and their default action: a
// click on the control, as the window procedure takes it. GBK captions and
// texts reach the description unchanged (the backend converts them).
#include "skin/accessible_controls.h"

#include <optional>
#include <string>
#include <vector>

#include "skin/builtin_pictures.h"
#include "skin/keyboard_focus.h"
#include "skin/message_box.h"
#include "skin/skin_painter.h"
#include "skin_fixture.h"

namespace gb::test {
namespace {

using platform::AccessibleControl;
using platform::AccessibleDescription;
using platform::AccessibleRole;

// Gives each test a skinned window of 600 by 400 and a page for its tab. Controls are looked up by
// name in the window's description and acted on by id; the routines made by note() write into
// clicked, so a test can tell which ran and how often.
class AccessibleControlsTest : public SkinTest {
 protected:
  void SetUp() override {
    SkinTest::SetUp();
    window = makeSkinned(600, 400);
    platform::WindowSpec pageSpec;
    pageSpec.parent = window;
    // Starts hidden, so that a page seen later was shown by its tab.
    pageSpec.visible = false;
    page = platform::backend().createWindow(pageSpec);
  }
  AccessibleDescription described() {
    const std::optional<AccessibleDescription> seen = headless->accessibleDescription(window);
    EXPECT_TRUE(seen.has_value()) << "every skinned window has a source";
    // The failure above does not stop the test, so an empty description stands in and the lookups
    // after it find nothing.
    return seen.value_or(AccessibleDescription{});
  }
  // Gives the first control of that name, as a copy because the description lasts only for the
  // loop. An empty name finds the first control without one.
  std::optional<AccessibleControl> control(const std::string& name) {
    for (const AccessibleControl& c : described().controls)
      if (c.name == name) return c;
    return std::nullopt;
  }
  // An unknown name gives an empty id, which tests reject or see fail when they use it.
  std::string idOf(const std::string& name) {
    const std::optional<AccessibleControl> c = control(name);
    return c ? c->id : std::string();
  }

  static PictureBytes icon() { return builtinPicture(BuiltinPicture::TabIconNewest); }

  WindowHandle window = 0;
  WindowHandle page = 0;
  std::vector<std::string> clicked;
  ControlRoutine note(const std::string& what) {
    // The name is captured by value, but the fixture by pointer, so the routine must not run after
    // the test has ended. The three numbers a control passes are ignored.
    return [this, what](int, int, int) { clicked.push_back(what); };
  }
};

// Fourteen controls are added and eight of them are expected, after the window's own three
// buttons. The empty tile, the blank label, the picture without a routine and the empty grid slot
// with its caption are left out, and the filled slot's caption becomes its picture's name.
TEST_F(AccessibleControlsTest, EveryControlShowsWithItsRoleNameAndStates) {
  SkinManager::addTabPage(window, "最新游戏", {}, {}, page);
  SkinManager::addButton(window, {10, 100, 80, 30}, "确定", {.onClick = note("ok")});
  // Disabled shows as enabled being false; the control is still listed and still counts as
  // actionable.
  SkinManager::addButton(window, {100, 100, 80, 30}, "取消", {.state = kStateDisabled});
  SkinManager::addTile(window, {10, 150, 300, 90}, {}, "连连看", "已玩次数: 3 次", "最后游戏: 2027年1月2日",
                       {.state = kStateSelected});
  SkinManager::addTile(window, {320, 150, 270, 90}, {}, "", "", "");  // an empty slot
  SkinManager::addLabel(window, {10, 250, 100, 20}, "提示");
  // The routine makes the difference: this label is expected as a push button, the one before it
  // as a plain label.
  SkinManager::addLabel(window, {120, 250, 100, 20}, "收藏游戏", {.onClick = note("caption")});
  SkinManager::addLabel(window, {230, 250, 100, 20}, "", {.onClick = note("blank")});
  // No caption belongs to this picture, so it is expected as an image without a name.
  SkinManager::addPicture(window, {10, 280, 25, 25}, icon(), {.onPress = note("picture")});
  SkinManager::addPicture(window, {40, 280, 25, 25}, icon());
  // A picture grid's tile: the picture and its caption right below it; and
  // an empty slot of the grid.
  SkinManager::addPicture(window, {400, 250, 77, 80}, icon(), {.onPress = note("grid")});
  // The caption starts at 250 + 80 = 330 with the picture's left edge and width. The two are
  // expected as one list item, named by the caption and with the picture's box.
  SkinManager::addLabel(window, {400, 330, 77, 20}, "泡泡龙", {.centred = 1});
  SkinManager::addPicture(window, {500, 250, 77, 80}, {}, {.onPress = note("grid")});
  SkinManager::addLabel(window, {500, 330, 77, 20}, "", {.centred = 1});
  SkinPainter::composeWindow(SkinLookup::findWindow(window));  // places the tab

  const AccessibleDescription seen = described();
  EXPECT_EQ(seen.role, AccessibleRole::Window);
  struct Expected {
    AccessibleRole role;
    std::string name, description;
    platform::Rect box;
    bool enabled, selected, actionable;
  };
  // The order goes by kind, not by when a control was added: the tile comes before the buttons
  // although they were added first. The window's buttons end at its right edge, 561 + 39 = 600. A
  // tile's second and third texts are joined with "; " as its description.
  const std::vector<Expected> expected{
      {AccessibleRole::PushButton, "最小化", "", {505, -1, 28, 20}, true, false, true},
      {AccessibleRole::PushButton, "最大化", "", {533, -1, 28, 20}, true, false, true},
      {AccessibleRole::PushButton, "关闭", "", {561, -1, 39, 20}, true, false, true},
      {AccessibleRole::PageTab, "最新游戏", "", {5, 18, 62, 62}, true, false, true},
      {AccessibleRole::ListItem, "连连看", "已玩次数: 3 次; 最后游戏: 2027年1月2日", {10, 150, 300, 90}, true, true,
       true},
      {AccessibleRole::PushButton, "确定", "", {10, 100, 80, 30}, true, false, true},
      {AccessibleRole::PushButton, "取消", "", {100, 100, 80, 30}, false, false, true},
      {AccessibleRole::Image, "", "", {10, 280, 25, 25}, true, false, true},
      {AccessibleRole::ListItem, "泡泡龙", "", {400, 250, 77, 80}, true, false, true},
      {AccessibleRole::Label, "提示", "", {10, 250, 100, 20}, true, false, false},
      {AccessibleRole::PushButton, "收藏游戏", "", {120, 250, 100, 20}, true, false, true},
  };
  // Must stop the test on a mismatch, since the loop indexes both lists.
  ASSERT_EQ(seen.controls.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const AccessibleControl& c = seen.controls[i];
    EXPECT_EQ(c.role, expected[i].role);
    EXPECT_EQ(c.name, expected[i].name);
    EXPECT_EQ(c.description, expected[i].description);
    EXPECT_EQ(c.box, expected[i].box);
    EXPECT_EQ(c.enabled, expected[i].enabled);
    EXPECT_EQ(c.selected, expected[i].selected);
    EXPECT_EQ(c.actionable, expected[i].actionable);
    EXPECT_FALSE(c.id.empty());
    // Actions find their control by id, so two controls sharing one could not be told apart.
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(seen.controls[j].id, c.id);
  }
}

// The control holding the keyboard focus says so; only that one.
TEST_F(AccessibleControlsTest, TheFocusedControlReportsTheFocus) {
  SkinManager::addTile(window, {10, 150, 300, 90}, {}, "连连看", "", "", {.onClick = note("tile")});
  SkinManager::addButton(window, {10, 100, 80, 30}, "确定", {.onClick = note("ok")});
  // Collects the names afresh on each call, so comparing with a list of one name also proves that
  // no other control claims the focus.
  const auto focused = [&] {
    std::vector<std::string> names;
    for (const AccessibleControl& c : described().controls)
      if (c.focused) names.push_back(c.name);
    return names;
  };
  EXPECT_TRUE(focused().empty());
  // Control numbers start at 1 here: this is the first tile, although it is the window's only one.
  // Moving the focus to the button below must take it away from the tile.
  ASSERT_TRUE(KeyboardFocus::focusControl(window, {FocusKind::Tile, 1}));
  EXPECT_EQ(focused(), std::vector<std::string>{"连连看"});
  ASSERT_TRUE(KeyboardFocus::focusControl(window, {FocusKind::Button, 1}));
  EXPECT_EQ(focused(), std::vector<std::string>{"确定"});
}

// The default action is a click: the tile is selected and its routine runs
// once (a second action on the selected tile does nothing, as a second
// click does); the tab shows its page; a disabled button does nothing.
TEST_F(AccessibleControlsTest, TheDefaultActionDoesWhatAClickDoes) {
  SkinManager::addTabPage(window, "最新游戏", {}, {}, page, note("tab"));
  SkinManager::addButton(window, {10, 100, 80, 30}, "确定", {.onClick = note("ok")});
  SkinManager::addButton(window, {100, 100, 80, 30}, "取消", {.onClick = note("cancel"), .state = kStateDisabled});
  SkinManager::addTile(window, {10, 150, 300, 90}, {}, "连连看", "", "", {.onClick = note("tile")});
  SkinManager::addLabel(window, {120, 250, 100, 20}, "收藏游戏", {.onClick = note("caption")});
  SkinManager::addPicture(window, {10, 280, 25, 25}, icon(), {.onPress = note("picture")});
  // The tab gets its place when the window is composed; without this there would be no spot to
  // click.
  SkinPainter::composeWindow(SkinLookup::findWindow(window));

  struct Case {
    std::string name;
    std::vector<std::string> clicked;
  };
  // The cases run in order on one window, and the second depends on the first having selected the
  // tile. The empty name stands for the picture, the only control here without a name.
  for (const Case& c : {Case{"连连看", {"tile"}}, Case{"连连看", {}}, Case{"确定", {"ok"}}, Case{"取消", {}},
                        Case{"收藏游戏", {"caption"}}, Case{"最新游戏", {"tab"}}, Case{"", {"picture"}}}) {
    SCOPED_TRACE(c.name);
    clicked.clear();
    // The action is accepted even where no routine runs, as for the selected tile and the disabled
    // button; only clicked tells these cases apart.
    EXPECT_TRUE(headless->activateAccessible(window, idOf(c.name)));
    EXPECT_EQ(clicked, c.clicked);
  }
  // The tile stays selected through the clicks on other controls that followed.
  EXPECT_EQ(record(window).controls.tiles[0].state, kStateSelected);
  EXPECT_EQ(record(window).controls.tabs[0].state, kStateSelected);
  EXPECT_TRUE(headless->isVisible(page)) << "the selected tab shows its page";
}

// A control covered where its centre is is clicked where it is free; one
// covered whole, one removed since the tool looked, or one in a hidden
// window is left alone.
TEST_F(AccessibleControlsTest, ActionsReachOnlyControlsTheMouseCouldReach) {
  // The tile spans 10 to 310 across and 150 to 240 down, so its centre is (160, 195). The button
  // over it spans 100 to 220 and 160 to 220, which hides the centre but leaves the edges free.
  SkinManager::addTile(window, {10, 150, 300, 90}, {}, "半遮", "", "", {.onClick = note("half")});
  SkinManager::addButton(window, {100, 160, 120, 60}, "上面", {.onClick = note("over")});
  SkinManager::addTile(window, {320, 150, 100, 90}, {}, "全遮", "", "", {.onClick = note("whole")});
  // Has the same box as the tile under it, so no point of that tile is left to click.
  SkinManager::addButton(window, {320, 150, 100, 90}, "盖住", {});
  // The ids are taken before anything changes, as a tool would hold them while the window moves
  // on.
  const std::string half = idOf("半遮"), whole = idOf("全遮"), over = idOf("上面");

  EXPECT_TRUE(headless->activateAccessible(window, half));
  EXPECT_EQ(clicked, std::vector<std::string>{"half"});
  clicked.clear();
  EXPECT_FALSE(activateSkinControl(window, whole));
  EXPECT_TRUE(clicked.empty());

  // Removes the first button, and the covering one moves into its place. The old id must then be
  // refused, not land on the button that moved up.
  record(window).controls.buttons.erase(record(window).controls.buttons.begin());
  EXPECT_FALSE(activateSkinControl(window, over)) << "removed since";
  EXPECT_FALSE(activateSkinControl(window, "no such id"));
  EXPECT_TRUE(clicked.empty());

  headless->showWindow(window, false);
  // The tile was selected by the first action, so a click would run nothing anyway; the returned
  // false is what shows the refusal.
  EXPECT_FALSE(activateSkinControl(window, half));
  EXPECT_TRUE(clicked.empty());
}

// The message box is an alert whose description is its text; its button's
// action closes it with that answer.
TEST_F(AccessibleControlsTest, TheMessageBoxIsAnAlertWithItsText) {
  int answer = 0;
  const WindowHandle box = showMessageBox("提示: 游戏收藏成功!", kButtonsOk, {}, {},
                                          [&](int, int given, int) { answer = given; });
  const std::optional<AccessibleDescription> seen = headless->accessibleDescription(box);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->role, AccessibleRole::Alert);
  EXPECT_EQ(seen->description, "提示: 游戏收藏成功!");
  std::string ok;
  for (const AccessibleControl& c : seen->controls)
    if (c.name == "确定") ok = c.id;
  ASSERT_FALSE(ok.empty());
  EXPECT_TRUE(headless->activateAccessible(box, ok));
  // The box is checked only after the pending events have run.
  headless->dispatchPending();
  EXPECT_FALSE(headless->isWindow(box));
  // 1 is the answer of the OK button, and differs from the starting 0, so it also proves that the
  // routine ran.
  EXPECT_EQ(answer, 1);
}

TEST_F(AccessibleControlsTest, AWindowGoneDescribesNothingAndTakesNoAction) {
  SkinManager::addButton(window, {10, 100, 80, 30}, "确定", {.onClick = note("ok")});
  // Taken while the window still exists. Afterwards both calls get a handle to a destroyed window
  // and must answer with an empty description and a refusal.
  const std::string ok = idOf("确定");
  headless->destroyWindow(window);
  EXPECT_TRUE(describeSkinWindow(window, AccessibleRole::Window).controls.empty());
  EXPECT_FALSE(activateSkinControl(window, ok));
  EXPECT_TRUE(clicked.empty());
}

}  // namespace
}  // namespace gb::test
