// The main window's frame: skinned as a fixed-size top-level window without a
// maximise button, its title area left at the skin's default height, and the
// six pages attached as its tabs with the first one shown. The catalogue
// site answers nothing, so the pages come up empty.
#include "app/main_window.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "app/app_texts.h"
#include "catalogue/record_files.h"
#include "platform/messages.h"
#include "player/player.h"
#include "skin/builtin_pictures.h"
#include "skin/control_access.h"
#include "skin/keyboard_focus.h"
#include "skin/skin_fixture.h"
#include "skin/skin_painter.h"
#include "support/local_server.h"

namespace gb::test {
namespace {

class MainWindowTest : public SkinTest {
 protected:
  void SetUp() override {
    SkinTest::SetUp();
    home_ = std::filesystem::temp_directory_path() / ("gamebox-main-window-" + std::to_string(::getpid()));
    ::setenv("GAMEBOX_HOME", home_.c_str(), 1);
    ::setenv("GAMEBOX_CATALOGUE_SITE", site_.address().c_str(), 1);
    platform::WindowSpec spec;
    spec.rect = mainWindowRect;
    window_ = platform::backend().createWindow(spec);
  }
  void TearDown() override {
    releasePages();
    SkinTest::TearDown();
    ::unsetenv("GAMEBOX_CATALOGUE_SITE");
    ::unsetenv("GAMEBOX_HOME");
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
  }

  LocalServer site_{[](httplib::Server&) {}};
  std::filesystem::path home_;
  WindowHandle window_ = 0;
  Player player_;  // no tile is clicked here
};

TEST_F(MainWindowTest, AttachingThePagesSkinsAFixedFrameWithoutAMaximiseButton) {
  attachPages(window_, player_);

  ASSERT_NE(SkinLookup::findWindow(window_), -1);
  const SkinWindow& frame = record(window_);
  EXPECT_EQ(frame.look.fixedSize, 1);
  EXPECT_EQ(frame.look.maximizeHidden, 1);
  EXPECT_EQ(frame.look.fixedPosition, 0);
  EXPECT_EQ(frame.look.titleHeight, kDefaultTitleHeight);
  EXPECT_EQ(frame.titleButton(1).state, 0);   // minimise
  EXPECT_EQ(frame.titleButton(2).state, -1);  // maximise, hidden
  EXPECT_EQ(frame.titleButton(3).state, 0);   // close
  // The hidden maximise button leaves no gap: minimise sits beside close.
  EXPECT_EQ(frame.titleButton(1).box.left, mainWindowRect.width - 67);
  EXPECT_EQ(frame.titleButton(3).box.left, mainWindowRect.width - 39);
}

TEST_F(MainWindowTest, TheSixPagesAreTabsAndTheFirstIsShown) {
  attachPages(window_, player_);
  SkinPainter::composeWindow(SkinLookup::findWindow(window_));

  const std::vector<TabPage>& tabs = record(window_).controls.tabs;
  ASSERT_EQ(tabs.size(), 6u);
  const BuiltinPicture icons[] = {BuiltinPicture::TabIconNewest, BuiltinPicture::TabIconHot,
                                  BuiltinPicture::TabIconAllGames, BuiltinPicture::TabIconHistory,
                                  BuiltinPicture::TabIconFavourites, BuiltinPicture::TabIconSearch};
  const char* captions[] = {"最新游戏", "热门游戏", "全部游戏", "游戏记录", "我的收藏", "搜索游戏"};
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    SCOPED_TRACE(i);
    const TabPage& tab = tabs[i];
    EXPECT_EQ(tab.caption, captions[i]);
    EXPECT_EQ(tab.icon, builtinPicture(icons[i]));
    // An all-zero style: the window's defaults apply.
    EXPECT_TRUE(tab.style.face.empty());
    EXPECT_EQ(tab.style.size, 0);
    EXPECT_EQ(tab.style.colourNormal, 0u);
    EXPECT_EQ(tab.state, i == 0 ? kStateSelected : kStateNormal);
    // Tabs of 62 x 62 side by side from x = 5, as the default font size
    // places them: the sixth ends at 377, far left of the title buttons.
    EXPECT_EQ(tab.box, (Box{5 + 62 * static_cast<int>(i), tab.box.top, 62, 62}));
    ASSERT_NE(tab.page, 0);
    EXPECT_EQ(headless->parent(tab.page), window_);
    // Below the title area with a one-pixel margin: 798 x 468 at (1, 81).
    EXPECT_EQ(headless->localRect(tab.page), (platform::Rect{1, 81, 798, 468}));
    EXPECT_EQ(headless->isVisible(tab.page), i == 0);
  }
}

TEST_F(MainWindowTest, OpeningTheSearchTabPutsTheKeysInItsQueryBox) {
  attachPages(window_, player_);
  const std::vector<TabPage>& tabs = record(window_).controls.tabs;
  const WindowHandle searchPage = tabs.at(5).page;
  const WindowHandle queryBox = record(searchPage).controls.edits.at(0).child;
  ASSERT_NE(queryBox, 0);
  EXPECT_NE(headless->focusedWindow(), queryBox);

  const Box& searchTab = tabs.at(5).box;
  headless->click(window_, searchTab.left + searchTab.width / 2, searchTab.top + searchTab.height / 2);
  EXPECT_TRUE(headless->isVisible(searchPage));
  EXPECT_EQ(headless->focusedWindow(), queryBox);

  // The other tabs leave the focus where it is.
  const Box& historyTab = tabs.at(3).box;
  headless->click(window_, historyTab.left + historyTab.width / 2, historyTab.top + historyTab.height / 2);
  EXPECT_TRUE(headless->isVisible(tabs.at(3).page));
  EXPECT_EQ(headless->focusedWindow(), queryBox);
}

// A game played or added after the pages were filled is listed as soon as
// its library tab is selected, with no pager click; the note of the empty
// page goes.
TEST_F(MainWindowTest, SelectingALibraryTabRefillsItsPage) {
  attachPages(window_, player_);
  const std::vector<TabPage>& tabs = record(window_).controls.tabs;
  GameRecord game;
  game.id = "1001";
  game.name = "连连看";
  struct Case {
    std::size_t tab;
    const char* emptyNote;
    bool (*write)(const GameRecord&, std::int64_t);
  };
  // The pages read their files on their loading threads.
  const auto pumpFor = [](const std::function<bool()>& done) {
    for (int wait = 0; wait < 500 && !done(); ++wait) platform::backend().waitDispatching(done, 20);
  };
  for (const Case& c : {Case{3, "还没有玩过游戏", recordPlay}, Case{4, "还没有收藏游戏", addFavouriteEntry}}) {
    SCOPED_TRACE(c.tab);
    const WindowHandle page = tabs.at(c.tab).page;
    ASSERT_EQ(record(page).controls.labels.size(), 2u);
    pumpFor([&] { return record(page).controls.labels[1].caption == c.emptyNote; });
    EXPECT_EQ(record(page).controls.labels[1].caption, c.emptyNote);
    ASSERT_TRUE(c.write(game, 1'700'000'000));
    EXPECT_EQ(record(page).controls.tiles.at(0).firstText, "") << "not before the tab is selected";

    const Box& tab = tabs.at(c.tab).box;
    headless->click(window_, tab.left + tab.width / 2, tab.top + tab.height / 2);
    pumpFor([&] { return record(page).controls.tiles.at(0).firstText == "连连看"; });
    EXPECT_EQ(record(page).controls.tiles.at(0).firstText, "连连看");
    EXPECT_EQ(record(page).controls.labels[1].caption, "");
  }
}

// The frame's keys choose tabs: the chosen tab takes the focus and shows its
// page; Ctrl+F opens the search tab with the keys in its query box.
TEST_F(MainWindowTest, CtrlTabCtrlDigitsAndCtrlFChooseTabs) {
  attachPages(window_, player_);
  namespace k = msg::key;
  struct Case {
    std::uintptr_t key;
    std::intptr_t modifiers;
    std::intptr_t result;
    int selected;
  };
  const Case cases[] = {
      {k::Tab, k::Control, 1, 2},   {k::Tab, k::Control | k::Shift, 1, 1}, {k::Tab, k::Control | k::Shift, 1, 6},
      {k::Tab, k::Control, 1, 1},   {'3', k::Control, 1, 3},               {'6', k::Control, 1, 6},
      {'1', k::Control, 1, 1},      {'7', k::Control, 0, 1},               {'3', k::Alt | k::Control, 0, 1},
      {'3', 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(headless->pressKey(window_, c.key, c.modifiers), c.result);
    EXPECT_EQ(ControlAccess::getSelectedTab(window_), c.selected);
    const std::vector<TabPage>& tabs = record(window_).controls.tabs;
    EXPECT_TRUE(headless->isVisible(tabs.at(static_cast<std::size_t>(c.selected - 1)).page));
    // The search tab hands the focus on to its query box.
    const FocusedControl expected =
        c.selected == 6 ? FocusedControl{FocusKind::Edit, 1} : FocusedControl{FocusKind::Tab, c.selected};
    if (c.result == 1) {
      EXPECT_EQ(KeyboardFocus::focusedControl(window_).control, expected);
    }
  }

  EXPECT_EQ(headless->pressKey(window_, 'F', k::Control), 1);
  const std::vector<TabPage>& tabs = record(window_).controls.tabs;
  const WindowHandle searchPage = tabs.at(5).page;
  EXPECT_EQ(ControlAccess::getSelectedTab(window_), 6);
  EXPECT_EQ(headless->keyboardFocus(window_), record(searchPage).controls.edits.at(0).child);
  const FocusHolder focus = KeyboardFocus::focusedControl(window_);
  EXPECT_EQ(focus.window, searchPage);
  EXPECT_EQ(focus.control, (FocusedControl{FocusKind::Edit, 1}));
  // Typed keys stay in the query box; Tab leaves it for the next control.
  EXPECT_EQ(headless->pressKey(window_, 'A'), 0);
  EXPECT_EQ(headless->pressKey(window_, k::Tab), 1);
  EXPECT_NE(KeyboardFocus::focusedControl(window_).control.kind, FocusKind::Edit);
  EXPECT_EQ(headless->keyboardFocus(window_), window_);
}

// F11 makes the frame full screen and back; Escape leaves full screen and is
// nobody's key otherwise.
TEST_F(MainWindowTest, F11AndEscapeToggleAndLeaveFullScreen) {
  attachPages(window_, player_);
  namespace k = msg::key;
  EXPECT_EQ(headless->pressKey(window_, k::Escape), 0);
  EXPECT_EQ(headless->pressKey(window_, k::F11), 1);
  EXPECT_EQ(headless->windowRect(window_), platform::HeadlessBackend::kScreen);
  EXPECT_TRUE(ControlAccess::isFullScreen(window_));
  EXPECT_EQ(headless->pressKey(window_, k::Escape), 1);
  EXPECT_EQ(headless->windowRect(window_), mainWindowRect);
  EXPECT_EQ(headless->pressKey(window_, k::F11), 1);
  EXPECT_EQ(headless->pressKey(window_, k::F11), 1);
  EXPECT_EQ(headless->windowRect(window_), mainWindowRect);
  EXPECT_FALSE(ControlAccess::isFullScreen(window_));
}

TEST_F(MainWindowTest, ReleasingThePagesDestroysTheirWindowsAndLeavesTheFrame) {
  attachPages(window_, player_);
  const std::vector<TabPage> tabs = record(window_).controls.tabs;

  releasePages();

  for (const TabPage& tab : tabs) EXPECT_FALSE(headless->isWindow(tab.page));
  EXPECT_TRUE(headless->isWindow(window_));
  releasePages();  // a second release finds nothing to do
}

}  // namespace
}  // namespace gb::test
