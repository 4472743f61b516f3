// The screenshot action: the save dialog's question, the bitmap file of the
// game browser where the user says, its copy under Pics/ and the confirmation.
#include <cstdint>
#include <string>
#include <vector>

#include "base/wall_time.h"
#include "player/date_time_text.h"
#include "player/player_actions.h"
#include "player/screenshot.h"
#include "actions_fixture.h"

namespace gb::test {
namespace {

const std::string kSaved = "提示: 游戏截图保存成功,您可以随时在软件截图功能内查看!";

std::uint32_t le32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}
std::uint16_t le16(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

class ScreenshotTest : public PlayerActionsTest {
 protected:
  void SetUp() override {
    PlayerActionsTest::SetUp();
    chosen = root / "chosen.Bmp";
    headless->setSaveDialogAnswer(chosen);
  }
  // The files under Pics/, as GBK paths relative to the data root.
  std::vector<std::string> picsFiles() {
    std::vector<std::string> found;
    for (const std::string& f : filesInDataRoot())
      if (f.starts_with("Pics/")) found.push_back(f);
    return found;
  }
  std::filesystem::path chosen;
};

TEST_F(ScreenshotTest, AsksForABitmapFileName) {
  saveScreenshot(*player);
  ASSERT_EQ(headless->saveDialogs().size(), 1u);
  const platform::SaveDialogSpec asked = headless->saveDialogs()[0];
  EXPECT_EQ(asked.title, "保存游戏截图");
  EXPECT_EQ(asked.filterName, "游戏截图文件 (*.Bmp)");
  EXPECT_EQ(asked.filterPattern, "*.Bmp");
  EXPECT_EQ(asked.defaultExtension, "Bmp");
}

// The name filled in: the game's name, file-name safe, and the date text.
TEST_F(ScreenshotTest, TheDialogFillsInTheGamesNameAndTheDateText) {
  shown.name = "连连看/2:决战";
  const WallTime taken{2027, 1, 2, 20, 5, 0};
  EXPECT_EQ(screenshotSaveDialog(shown, taken, {}).fileName, "连连看_2_决战_2027年1月2日20时5分.Bmp");

  showGame(shown);
  const WallTime before = nowWallTime();
  saveScreenshot(*player);
  const WallTime after = nowWallTime();
  ASSERT_EQ(headless->saveDialogs().size(), 1u);
  const std::string asked = headless->saveDialogs()[0].fileName;
  EXPECT_TRUE(asked == "连连看_2_决战_" + dateTimeText(before) + ".Bmp" ||
              asked == "连连看_2_决战_" + dateTimeText(after) + ".Bmp")
      << asked;
}

// The dialog opens where the run's last screenshot went while that folder
// is there, else in the user's pictures folder.
TEST_F(ScreenshotTest, TheDialogOpensInTheLastFolderUsedElseInThePicturesFolder) {
  const std::filesystem::path pictures = root / "图片";
  std::filesystem::create_directories(pictures);
  headless->setPicturesFolder(pictures);
  const std::filesystem::path elsewhere = root / "elsewhere";
  std::filesystem::create_directories(elsewhere);
  struct Case {
    const char* what;
    std::filesystem::path lastFolder;
    std::filesystem::path opensIn;
  };
  for (const Case& c : {Case{"first of the run", {}, pictures}, Case{"last folder there", elsewhere, elsewhere},
                        Case{"last folder gone", root / "gone", pictures}}) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(screenshotSaveDialog(shown, WallTime{}, c.lastFolder).folder, c.opensIn);
  }

  headless->setBrowserContent(player->window().gameBrowser, 0x123456);
  headless->setSaveDialogAnswer(elsewhere / "shot.Bmp");
  saveScreenshot(*player);
  saveScreenshot(*player);
  const std::vector<platform::SaveDialogSpec> asked = headless->saveDialogs();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].folder, pictures);
  EXPECT_EQ(asked[1].folder, elsewhere) << "the second opens where the first was saved";

  headless->setSaveDialogAnswer(std::nullopt);
  player->screenshotFolder().clear();
  saveScreenshot(*player);
  saveScreenshot(*player);
  EXPECT_EQ(headless->saveDialogs().back().folder, pictures) << "a cancelled dialog is no folder used";
}

TEST_F(ScreenshotTest, WritesTheGameBrowsersPictureAsABitmapTwiceAndConfirms) {
  headless->setBrowserContent(player->window().gameBrowser, 0x123456);
  // No help browser exists while the game shows: the picture is the game browser's.
  saveScreenshot(*player);

  const std::string file = readBytes(chosen);
  ASSERT_GE(file.size(), 54u);
  EXPECT_EQ(file.substr(0, 2), "BM");
  const std::uint32_t imageSize = le32(file, 34);
  EXPECT_EQ(le32(file, 2), 54 + imageSize);
  EXPECT_EQ(file.size(), 54 + imageSize);
  EXPECT_EQ(le16(file, 6), 0);
  EXPECT_EQ(le16(file, 8), 0);
  EXPECT_EQ(le32(file, 10), 54u);
  EXPECT_EQ(le32(file, 14), 40u);
  // The browser's size as the layout of the 800 x 550 window gives it.
  EXPECT_EQ(le32(file, 18), 798u);
  EXPECT_EQ(le32(file, 22), 491u);  // positive: bottom row first
  EXPECT_EQ(le16(file, 28), 24);
  EXPECT_EQ(le32(file, 30), 0u);    // uncompressed
  EXPECT_EQ(imageSize, ((798 * 3 + 3) / 4 * 4) * 491u);
  // Blue, green, red of the game browser's colour at the first and the last pixel.
  EXPECT_EQ(file.substr(54, 3), "\x56\x34\x12");
  EXPECT_EQ(file.substr(54 + imageSize - 2 - 3, 3), "\x56\x34\x12");  // before the row's padding

  const std::vector<std::string> copies = picsFiles();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(readBytes(dataFile(copies[0])), file);
  EXPECT_EQ(programMessages(), std::vector<std::string>{kSaved});
}

TEST_F(ScreenshotTest, TheCopyIsNamedAfterTheGameAndTheLocalTimeInsidePics) {
  shown.id = "1/2";
  shown.name = "连连看\\/:*?\"<>|";
  showGame(shown);
  headless->setBrowserContent(player->window().gameBrowser, 0xFF0000);
  const WallTime before = nowWallTime();
  saveScreenshot(*player);
  const WallTime after = nowWallTime();

  const std::vector<std::string> copies = picsFiles();
  ASSERT_EQ(copies.size(), 1u);
  const std::string prefix = "Pics/1_2_连连看" + std::string(9, '_') + "_";
  EXPECT_TRUE(copies[0] == prefix + dateTimeText(before) + ".Bmp" || copies[0] == prefix + dateTimeText(after) + ".Bmp")
      << copies[0];
  EXPECT_EQ(filesInDataRoot(), (std::vector<std::string>{copies[0], "chosen.Bmp"}));
}

const std::string kFailed = "提示: 游戏画面没有显示,截图未能保存!";

TEST_F(ScreenshotTest, AFailedCaptureWritesNothingAndSaysSo) {
  std::ofstream(chosen, std::ios::binary) << "kept";
  headless->setBrowserContent(player->window().gameBrowser, 0x123456);
  headless->setCapturesFail(true);
  saveScreenshot(*player);
  EXPECT_EQ(readBytes(chosen), "kept");
  EXPECT_TRUE(picsFiles().empty());
  EXPECT_EQ(programMessages(), std::vector<std::string>{kFailed});
}

// Help, the countdown or the loading screen hide the game: nothing of it to take.
TEST_F(ScreenshotTest, WhileTheGameIsHiddenNothingIsAskedOrWritten) {
  headless->setBrowserContent(player->window().gameBrowser, 0x123456);
  headless->showWindow(player->window().gameBrowser, false);
  saveScreenshot(*player);
  EXPECT_TRUE(headless->saveDialogs().empty());
  EXPECT_TRUE(filesInDataRoot().empty());
  EXPECT_EQ(programMessages(), std::vector<std::string>{kFailed});
}

// The capture waits for the browser to render; another game opened in that
// time makes the picture no longer the pressed game's, under either name.
TEST_F(ScreenshotTest, AnotherGameStartedDuringTheCaptureWritesNothing) {
  headless->setBrowserContent(player->window().gameBrowser, 0x123456);
  headless->setCaptureHook([this] {
    GameRecord other = shown;
    other.id = "2002";
    other.name = "俄罗斯方块";
    player->open(other);
  });
  saveScreenshot(*player);
  headless->setCaptureHook({});
  EXPECT_FALSE(std::filesystem::exists(chosen));
  EXPECT_TRUE(picsFiles().empty());
  EXPECT_EQ(programMessages(), std::vector<std::string>{kFailed});
}

TEST_F(ScreenshotTest, TheChosenFileIsReplaced) {
  std::ofstream(chosen, std::ios::binary) << std::string(100000, 'x');
  headless->setBrowserContent(player->window().gameBrowser, 0x000000);
  saveScreenshot(*player);
  const std::string file = readBytes(chosen);
  EXPECT_EQ(file.size(), 54 + le32(file, 34));
}

TEST_F(ScreenshotTest, ACancelledDialogWritesNothingAndSaysNothing) {
  headless->setSaveDialogAnswer(std::nullopt);
  headless->setBrowserContent(player->window().gameBrowser, 0x123456);
  saveScreenshot(*player);
  EXPECT_TRUE(filesInDataRoot().empty());
  EXPECT_FALSE(std::filesystem::exists(root / "Pics"));
  EXPECT_TRUE(programMessages().empty());
}

// A name longer than a file name may be: the copy stays unwritten, the rest goes on.
TEST_F(ScreenshotTest, ACopyNameTheFileSystemRefusesIsLeftOutSilently) {
  std::string longName;
  for (int i = 0; i < 150; ++i) longName += "长";
  shown.name = longName;
  showGame(shown);
  headless->setBrowserContent(player->window().gameBrowser, 0x123456);
  saveScreenshot(*player);
  EXPECT_EQ(filesInDataRoot(), std::vector<std::string>{"chosen.Bmp"});
  EXPECT_EQ(programMessages(), std::vector<std::string>{kSaved});
}

TEST_F(ScreenshotTest, CapturingSomethingThatIsNoWindowGivesNothing) {
  headless->setBrowserContent(player->window().gameBrowser, 0x123456);
  EXPECT_FALSE(captureWindowBitmap(player->window().gameBrowser).empty());
  EXPECT_TRUE(captureWindowBitmap(0).empty());
  EXPECT_TRUE(captureWindowBitmap(player->window().gameBrowser + 1000).empty());
}

}  // namespace
}  // namespace gb::test
