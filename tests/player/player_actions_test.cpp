// The toolbar's small actions: favourites, share, replay and full screen.
#include "player/player_actions.h"

#include <string>
#include <vector>

#include "base/wall_time.h"
#include "platform/messages.h"
#include "catalogue/list_file.h"
#include "catalogue/record_files.h"
#include "actions_fixture.h"
#include "player/player_window_parts.h"

namespace gb::test {
namespace {

TEST_F(PlayerActionsTest, ShareCopiesTheTextWithCrLfLinesAndConfirmsInASystemMessageBox) {
  shareGame(*player);
  EXPECT_EQ(headless->clipboardText(),
            "我发现了一个好玩的游戏,名字是: \r\n"
            "连连看\r\n"
            "这个游戏的地址是: http://127.0.0.1:9/down.html?GID=1001\r\n"
            "这里还有几千个小游戏,有时间去看看吧!");
  ASSERT_EQ(headless->messageBoxes().size(), 1u);
  EXPECT_EQ(headless->messageBoxes()[0].text,
            "提示: 该游戏的信息已经置入您的剪辑板内!\r\n您可以在任何地方按: Ctrl+V 键,将他粘贴发送!");
  EXPECT_EQ(headless->messageBoxes()[0].title, "分享游戏");
  EXPECT_TRUE(programMessages().empty());
}

TEST_F(PlayerActionsTest, AFavouriteAddedTwiceKeepsOneSectionWithTheLaterTime) {
  shown.rating = "4";
  showGame(shown);
  addFavourite(*player);
  const std::filesystem::path favourites = dataFile("Data/Favorite.Q-MDB");
  ASSERT_TRUE(editListFile(favourites, [](ListFile& file) { file.setValue("1001", "时间", "100"); }));
  addFavourite(*player);

  const ListFile file = loadListFile(favourites);
  EXPECT_EQ(file.sectionNames(), std::vector<std::string>{"1001"});
  EXPECT_EQ(file.value("1001", "名称"), "连连看");
  EXPECT_EQ(file.value("1001", "星级"), "4");
  const std::int64_t time = std::stoll(file.value("1001", "时间"));
  EXPECT_GT(time, 100);
  EXPECT_LE(time, nowSeconds());
  const std::string added = "提示: 游戏收藏成功,您可以随时在软件收藏功能内查看!";
  EXPECT_EQ(programMessages(), (std::vector<std::string>{added, added}));
  EXPECT_EQ(filesInDataRoot(), std::vector<std::string>{"Data/Favorite.Q-MDB"});
}

// A favourite that could not be written is reported, never confirmed: here
// a folder stands where the favourites file belongs, so it cannot be read.
TEST_F(PlayerActionsTest, AFavouriteThatCannotBeWrittenIsReportedNotConfirmed) {
  const std::filesystem::path favourites = dataFile("Data/Favorite.Q-MDB");
  std::filesystem::create_directories(favourites);
  addFavourite(*player);
  EXPECT_EQ(programMessages(),
            std::vector<std::string>{"提示: 游戏收藏失败,收藏记录未能写入磁盘,请检查磁盘空间后再试!"});
  EXPECT_TRUE(std::filesystem::is_directory(favourites));
}

// The replay is one more start, without an advertisement.
TEST_F(PlayerActionsTest, ReplayRestartsTheGameOnceWithoutAnAdvertisement) {
  replayGame(*player);
  EXPECT_TRUE(session().skipAdOnce);
  EXPECT_EQ(headless->browserInfo(player->window().gameBrowser)->navigations,
            std::vector<std::string>(2, "http://127.0.0.1:9/games/1001.swf"));
  EXPECT_EQ(handles().adBrowser, 0u);
}

// The first press maximises above the panel as before; the second asks the
// window system for full screen, and leaving full screen (F11 or Escape)
// comes back to the maximised window, from which a press goes full screen
// again.
TEST_F(PlayerActionsTest, FullScreenFirstMaximisesThenCoversTheWholeScreen) {
  const WindowHandle window = player->window().window;
  toggleFullScreen(*player);
  EXPECT_EQ(headless->windowRect(window), platform::HeadlessBackend::kWorkArea);
  EXPECT_FALSE(headless->isFullScreen(window));
  toggleFullScreen(*player);
  EXPECT_TRUE(headless->isFullScreen(window));
  EXPECT_EQ(headless->windowRect(window), platform::HeadlessBackend::kScreen);
  EXPECT_TRUE(fullScreenKey(*player, msg::key::Escape, 0));
  EXPECT_FALSE(headless->isFullScreen(window));
  EXPECT_EQ(headless->windowRect(window), platform::HeadlessBackend::kWorkArea);
  toggleFullScreen(*player);
  EXPECT_EQ(headless->windowRect(window), platform::HeadlessBackend::kScreen);
  EXPECT_TRUE(fullScreenKey(*player, msg::key::F11, 0));
  EXPECT_EQ(headless->windowRect(window), platform::HeadlessBackend::kWorkArea);
}

// F11 from the window as it opened goes full screen and back there; the keys
// the player does not use belong to the game.
TEST_F(PlayerActionsTest, OnlyF11AndEscapeInFullScreenAreThePlayersKeys) {
  const WindowHandle window = player->window().window;
  namespace k = msg::key;
  struct Case {
    std::uintptr_t key;
    std::intptr_t modifiers;
    bool used;
  };
  const Case normalCases[] = {{k::Escape, 0, false}, {k::Right, 0, false}, {k::Space, 0, false},
                              {k::Enter, 0, false},  {k::F11, k::Control, false}, {'F', k::Control, false}};
  for (const Case& c : normalCases) {
    EXPECT_EQ(fullScreenKey(*player, c.key, c.modifiers), c.used) << c.key;
    EXPECT_EQ(headless->windowRect(window), kPlayerWindowRect) << c.key;
  }
  EXPECT_TRUE(fullScreenKey(*player, k::F11, 0));
  EXPECT_EQ(headless->windowRect(window), platform::HeadlessBackend::kScreen);
  // Held down, F11 toggles once.
  EXPECT_TRUE(fullScreenKey(*player, k::F11, k::Repeat));
  EXPECT_TRUE(headless->isFullScreen(window));
  EXPECT_FALSE(fullScreenKey(*player, k::Space, 0));
  EXPECT_TRUE(fullScreenKey(*player, k::F11, 0));
  EXPECT_EQ(headless->windowRect(window), kPlayerWindowRect);
}

}  // namespace
}  // namespace gb::test
