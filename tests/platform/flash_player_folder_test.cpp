// Tests of where the Flash player's files are looked for: an installed tree
// (bin/ beside share/gamebox/ruffle), a folder beside the program, the build
// tree's copy and the folder chosen through the environment.
#include "platform/flash_player_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>

namespace gb::platform {
namespace {
namespace fs = std::filesystem;

class FlashPlayerFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "gamebox-player-folder.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "prefix/bin");
  }
  void TearDown() override { fs::remove_all(root_); }

  // A folder holding the player's script (or, with holdsScript false, only
  // its WebAssembly: not a player).
  fs::path player(const std::string& relative, bool holdsScript = true) {
    const fs::path folder = root_ / relative;
    fs::create_directories(folder);
    std::ofstream(folder / (holdsScript ? "ruffle.js" : "core.wasm")) << "x";
    return folder;
  }

  FlashPlayerPlaces places() const {
    return {.chosen = nullptr, .executableFolder = root_ / "prefix/bin", .installedRelative = "../share/gamebox/ruffle",
            .buildTree = root_ / "source/ruffle"};
  }

  fs::path root_;
};

TEST_F(FlashPlayerFolder, TheInstalledCopyComesBeforeTheOneBesideTheProgramAndTheBuildTree) {
  const fs::path buildTree = player("source/ruffle");
  EXPECT_EQ(findFlashPlayerFolder(places()), buildTree);
  const fs::path beside = player("prefix/bin/ruffle");
  EXPECT_EQ(findFlashPlayerFolder(places()), beside);
  const fs::path installed = player("prefix/share/gamebox/ruffle");
  EXPECT_EQ(findFlashPlayerFolder(places()), installed);
}

TEST_F(FlashPlayerFolder, AFolderWithoutTheScriptIsPassedOver) {
  player("prefix/share/gamebox/ruffle", false);
  EXPECT_EQ(findFlashPlayerFolder(places()), fs::path());
  const fs::path buildTree = player("source/ruffle");
  EXPECT_EQ(findFlashPlayerFolder(places()), buildTree);
}

TEST_F(FlashPlayerFolder, AnAbsoluteInstallFolderIsTakenAsItIs) {
  const fs::path installed = player("elsewhere/ruffle");
  FlashPlayerPlaces where = places();
  where.installedRelative = installed;
  EXPECT_EQ(findFlashPlayerFolder(where), installed);
}

TEST_F(FlashPlayerFolder, TheChosenFolderIsTheOnlyOneLookedAt) {
  player("prefix/share/gamebox/ruffle");
  const fs::path chosen = player("chosen");
  const std::string chosenText = chosen.string();
  const std::string emptyText = (root_ / "prefix").string();
  FlashPlayerPlaces where = places();
  where.chosen = chosenText.c_str();
  EXPECT_EQ(findFlashPlayerFolder(where), chosen);
  where.chosen = emptyText.c_str();  // set, but no player there
  EXPECT_EQ(findFlashPlayerFolder(where), fs::path());
  where.chosen = "";  // an empty value counts as unset
  EXPECT_EQ(findFlashPlayerFolder(where), root_ / "prefix/share/gamebox/ruffle");
}

TEST_F(FlashPlayerFolder, AnUnknownExecutableFolderLeavesOnlyTheBuildTree) {
  player("prefix/share/gamebox/ruffle");
  FlashPlayerPlaces where = places();
  where.executableFolder.clear();
  EXPECT_EQ(findFlashPlayerFolder(where), fs::path());
  const fs::path buildTree = player("source/ruffle");
  EXPECT_EQ(findFlashPlayerFolder(where), buildTree);
}

}  // namespace
}  // namespace gb::platform
