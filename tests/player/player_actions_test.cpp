// The toolbar's small actions: favourites, share, replay and full screen.
#include "player/player_actions.h"

#include <string>
#include <vector>

#include "base/wall_time.h"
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

TEST_F(PlayerActionsTest, FullScreenCoversTheScreenAboveThePanelAndComesBack) {
  const WindowHandle window = player->window().window;
  toggleFullScreen(*player);
  EXPECT_EQ(headless->windowRect(window), platform::HeadlessBackend::kWorkArea);
  toggleFullScreen(*player);
  EXPECT_EQ(headless->windowRect(window), kPlayerWindowRect);
  toggleFullScreen(*player);
  EXPECT_EQ(headless->windowRect(window), platform::HeadlessBackend::kWorkArea);
}

}  // namespace
}  // namespace gb::test
