// The player window: what its creation builds, reusing it for the next game,
// and what closing it leaves behind. Narrow literals are GBK.
#include <gtest/gtest.h>

#include "assets.h"
#include "base/base_texts.h"
#include "platform/messages.h"
#include "player/player_layout.h"
#include "player/screenshot.h"
#include "player_fixture.h"
#include "skin/keyboard_focus.h"

namespace gb {
namespace {

// Opens games through the shared fixture on the headless backend and reads the outcome back from
// the window's control records, the backend's window and browser queries, and the player's own
// state. A first opening builds the window, its controls and the game browser. A second one while
// the window stands navigates that same browser, and closing clears the stored handles so that the
// next opening builds afresh. The dialog test at the end needs no window.
class PlayerWindowTest : public test::PlayerTest {};

TEST_F(PlayerWindowTest, CreationBuildsTheSkinnedWindowWithGbkCaptions) {
  open(game("7", "连连看"));
  ASSERT_NE(window(), 0u);
  EXPECT_EQ(headless->topLevelWindows(), std::vector<WindowHandle>{window()});
  EXPECT_TRUE(headless->isVisible(window()));
  EXPECT_EQ(headless->caption(window()), std::string("连连看 - ") + productName);

  EXPECT_EQ(record().kind, kWindowTopLevel);
  EXPECT_EQ(record().look.titleHeight, 22);
  for (int button : {kMinimizeButton, kMaximizeButton, kCloseButton})
    EXPECT_NE(record().titleButton(button).state, kStateHidden) << button;

  ASSERT_EQ(record().controls.labels.size(), 8u);
  EXPECT_EQ(label(1).caption, std::string(productName) + ",正在努力加载中!");
  EXPECT_EQ(label(2).caption, "游戏加载时间取决于您的网络速度!");
  const char* captions[] = {"收藏游戏", "分享游戏", "保存游戏", "查看帮助", "重玩游戏", "全屏游戏"};
  for (int i = 3; i <= 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(label(i).caption, captions[i - 3]);
    EXPECT_EQ(label(i).centred, 0);
    EXPECT_EQ(label(i).name, player->labels().captionLabels[static_cast<std::size_t>(i - 3)]);
  }
  EXPECT_EQ(label(1).centred, 1);
  EXPECT_EQ(label(2).centred, 1);
  EXPECT_EQ(label(1).name, player->labels().statusLabel1);
  EXPECT_EQ(label(2).name, player->labels().statusLabel2);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(label(i).background, -1);
    EXPECT_EQ(label(i).bordered, 0);
  }

  const char* pictures[] = {"tool_heart.png",         "tool_penguin.png",        "tool_envelope.png",
                            "tool_camera.png",        "tool_speech_bubble.png", "tool_circular_arrow.png",
                            "tool_full_screen.png"};
  ASSERT_EQ(record().controls.pictures.size(), 7u);
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(picture(i).picture, assets::copy(pictures[i - 1])) << i;
    EXPECT_FALSE(picture(i).picture.empty()) << i;
  }
}

// The game browser comes with the window; the advertisement browser when
// its page is prepared, the help browser when help opens.
TEST_F(PlayerWindowTest, MakesItsBrowsersOverTheWindowAndOnlyTheHelpBrowserRunsNoScript) {
  open(game("7"));
  ASSERT_EQ(helpBrowser(), 0u) << "no help browser before help opens";
  const WindowHandle help = player->helpBrowser();
  for (WindowHandle browser : {gameBrowser(), help, adBrowser()}) {
    EXPECT_TRUE(headless->isBrowser(browser));
    EXPECT_EQ(headless->parent(browser), window());
  }
  EXPECT_TRUE(headless->browserInfo(gameBrowser())->scripts);
  EXPECT_FALSE(headless->browserInfo(help)->scripts);
  EXPECT_TRUE(headless->browserInfo(adBrowser())->scripts);
  // While the game loads nothing but the advertisement's page may show.
  EXPECT_FALSE(visible(gameBrowser()));
  EXPECT_FALSE(visible(help));
  EXPECT_FALSE(countdownTimerRuns());
}

// A Flash game's saves are the game browser's local storage: they must outlive
// the run, and the vendor's pages must neither read nor fill them.
TEST_F(PlayerWindowTest, OnlyTheGameBrowserKeepsWebsiteDataAndItsFolderIsUnderTheDataRoot) {
  open(game("7"));
  EXPECT_EQ(headless->browserInfo(gameBrowser())->websiteData, dataRoot() / "Data" / "WebData");
  EXPECT_TRUE(headless->browserInfo(player->helpBrowser())->websiteData.empty());
  EXPECT_TRUE(headless->browserInfo(adBrowser())->websiteData.empty());
}

TEST_F(PlayerWindowTest, SecondGameReusesTheWindowAndKeepsTheFirstCaption) {
  open(game("1", "连连看"));
  const WindowHandle first = window();
  const WindowHandle firstGameBrowser = gameBrowser();
  open(game("2", "泡泡龙"));
  EXPECT_EQ(window(), first);
  EXPECT_EQ(gameBrowser(), firstGameBrowser);
  EXPECT_EQ(headless->topLevelWindows().size(), 1u);
  EXPECT_EQ(record().controls.labels.size(), 8u) << "the controls are built once";
  EXPECT_EQ(headless->caption(window()), std::string("连连看 - ") + productName);
  EXPECT_EQ(player->game(), game("2", "泡泡龙"));
  EXPECT_EQ(navigations(gameBrowser()),
            (std::vector<std::string>{"http://games.test/flash/1.swf", "http://games.test/flash/2.swf"}));
}

TEST_F(PlayerWindowTest, ClosingForgetsTheWindowAndTheNextOpeningBuildsANewOne) {
  open(game("1", "连连看"));
  const WindowHandle first = window();
  const Box close = record().titleButton(kCloseButton).box;
  headless->click(first, close.left + close.width / 2, close.top + close.height / 2);
  headless->dispatchPending();
  EXPECT_FALSE(headless->isWindow(first));
  EXPECT_EQ(player->window().window, 0u);
  EXPECT_EQ(player->window().gameBrowser, 0u);
  EXPECT_EQ(player->window().helpBrowser, 0u);
  EXPECT_EQ(player->window().adBrowser, 0u);

  open(game("2", "泡泡龙"));
  ASSERT_NE(window(), 0u);
  EXPECT_TRUE(headless->isWindow(window()));
  EXPECT_EQ(headless->caption(window()), std::string("泡泡龙 - ") + productName);
  EXPECT_EQ(navigations(gameBrowser()), std::vector<std::string>{"http://games.test/flash/2.swf"});
}

// Opened from a page (a child of the main window), the window stands beside
// the main window; the open window is reused where it is. Without an opener
// it takes its designed place.
TEST_F(PlayerWindowTest, OpensBesideTheTopLevelWindowOfItsOpener) {
  platform::WindowSpec mainSpec;
  mainSpec.rect = {480, 434, 800, 550};  // in the bottom right corner of the work area
  const WindowHandle mainWindow = headless->createWindow(mainSpec);
  platform::WindowSpec pageSpec;
  pageSpec.rect = {1, 81, 798, 468};
  pageSpec.parent = mainWindow;
  const WindowHandle page = headless->createWindow(pageSpec);

  player->open(game("1"), page);
  EXPECT_EQ(headless->windowRect(window()), (platform::Rect{440, 394, 800, 550}));
  headless->moveWindow(mainWindow, {50, 50, 800, 550}, false);
  player->open(game("2"), page);
  EXPECT_EQ(headless->windowRect(window()), (platform::Rect{440, 394, 800, 550})) << "reused where it stands";

  headless->destroyWindow(window());
  player->open(game("3"), page);
  EXPECT_EQ(headless->windowRect(window()), (platform::Rect{90, 90, 800, 550}));
  headless->destroyWindow(window());
  player->open(game("4"));
  EXPECT_EQ(headless->windowRect(window()), kPlayerWindowRect);
}

// Screen readers call the game area by the game shown in it.
TEST_F(PlayerWindowTest, TheGameAreaIsNamedAfterEachGame) {
  open(game("1", "连连看"));
  EXPECT_EQ(headless->accessibleName(gameBrowser()), "连连看");
  open(game("2", "泡泡龙"));
  EXPECT_EQ(headless->accessibleName(gameBrowser()), "泡泡龙");
}

TEST_F(PlayerWindowTest, ScreenshotDialogAsksForBitmapFilesUnderItsOwnTitle) {
  const platform::SaveDialogSpec spec = screenshotSaveDialog(game("1"), WallTime{}, {});
  EXPECT_EQ(spec.filterName, "游戏截图文件 (*.Bmp)");
  EXPECT_EQ(spec.filterPattern, "*.Bmp");
  EXPECT_EQ(spec.defaultExtension, "Bmp");
  EXPECT_EQ(spec.title, "保存游戏截图");
}

}  // namespace
}  // namespace gb

namespace gb {
namespace {

// With the game on screen the keys go to the game (the procedure leaves them,
// 0), all but F11 and, in full screen, Escape. The toolbar's "全屏游戏"
// (caption label 8) maximises first and goes full screen second; there the
// game browser covers the whole window, title area and toolbar included.
TEST_F(PlayerWindowTest, TheGameHasTheKeysButF11AndEscapeWhichLeaveFullScreen) {
  settings().adSeconds = 0;
  open(game("1", "连连看"));
  // A new browser may first report the end of its empty page.
  for (int load = 0; load < 2 && !visible(gameBrowser()); ++load) {
    headless->fireDownloadComplete(gameBrowser());
    headless->dispatchPending();
  }
  ASSERT_TRUE(visible(gameBrowser()));
  EXPECT_EQ(headless->keyboardFocus(window()), gameBrowser());
  namespace k = msg::key;
  for (std::uintptr_t key : {k::Tab, k::Enter, k::Space, k::Right, k::Escape, k::Delete, std::uintptr_t{'A'}})
    EXPECT_EQ(headless->pressKey(window(), key), 0) << key;

  auto pressFullScreen = [&] {
    const Box caption = label(8).box;  // the toolbar follows the window's size
    headless->click(window(), caption.left + 2, caption.top + 2);
    headless->dispatchPending();
  };
  pressFullScreen();
  EXPECT_EQ(headless->windowRect(window()), platform::HeadlessBackend::kWorkArea);
  pressFullScreen();
  const platform::Rect screen = platform::HeadlessBackend::kScreen;
  EXPECT_EQ(headless->windowRect(window()), screen);
  EXPECT_EQ(headless->localRect(gameBrowser()), (platform::Rect{0, 0, screen.width, screen.height}));
  EXPECT_EQ(headless->keyboardFocus(window()), gameBrowser());

  EXPECT_EQ(headless->pressKey(window(), k::Escape), 1);
  EXPECT_EQ(headless->windowRect(window()), platform::HeadlessBackend::kWorkArea);
  EXPECT_EQ(headless->localRect(gameBrowser()), playerLayout(1280, 984, 1280).gameBrowser);
  EXPECT_EQ(headless->pressKey(window(), k::F11), 1);
  EXPECT_EQ(headless->windowRect(window()), screen);
  EXPECT_EQ(headless->pressKey(window(), k::F11), 1);
  EXPECT_EQ(headless->windowRect(window()), platform::HeadlessBackend::kWorkArea);
}

// While the game does not have the keys (it is still loading), Tab walks
// the toolbar's pictures that act, left to right, and Enter runs the action.
TEST_F(PlayerWindowTest, BeforeTheGameHasTheKeysTabReachesTheToolbarPicturesThatAct) {
  std::vector<ToolbarAction> ran;
  player->setToolbarRunner([&ran](ToolbarAction action) { ran.push_back(action); });
  open(game("1", "连连看"));
  ASSERT_EQ(headless->keyboardFocus(window()), window());
  std::vector<FocusedControl> stops;
  for (const FocusStop& stop : KeyboardFocus::focusOrder(window())) stops.push_back(stop.control);
  const auto picture = [](int index) { return FocusedControl{FocusKind::Picture, index}; };
  EXPECT_EQ(stops, (std::vector<FocusedControl>{picture(1), picture(2), picture(3), picture(4), picture(5),
                                                picture(6), picture(7)}))
      << "every picture acts (the envelope opens the saves) and takes the focus";
  for (int i = 0; i < 5; ++i) headless->pressKey(window(), msg::key::Tab);
  EXPECT_EQ(headless->pressKey(window(), msg::key::Enter), 1);
  EXPECT_EQ(ran, std::vector<ToolbarAction>{ToolbarAction::Help});
}

}  // namespace
}  // namespace gb
