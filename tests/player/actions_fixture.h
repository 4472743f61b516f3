#pragma once
// The player window on the headless backend for the toolbar actions: a
// player of the test's own showing a game (Chinese name) after its load,
// and a private data root. Narrow literals are GBK.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/encoding.h"
#include "catalogue/game_record.h"
#include "platform/headless/headless_backend.h"
#include "player/player.h"
#include "skin/control_access.h"
#include "skin/skin_manager.h"
#include "skin/skin_registry.h"
#include "skin/skin_window_proc.h"

namespace gb::test {

class PlayerActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "gb-player-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    setenv("GAMEBOX_HOME", root.c_str(), 1);

    auto backend = std::make_unique<platform::HeadlessBackend>();
    headless = backend.get();
    platform::installBackend(std::move(backend));
    skinRegistry().clear();
    forgetRestoreRectangle();
    player = std::make_unique<Player>();
    player->settings().downloadSite = "http://127.0.0.1:9/down.html";

    shown = GameRecord{};
    shown.id = "1001";
    shown.name = "连连看";
    shown.address = "http://127.0.0.1:9/games/1001.swf";
    showGame(shown);
  }

  // The game is on screen, as after its load; its play in the history is
  // no file of the actions'.
  void showGame(const GameRecord& game) {
    player->open(game);
    headless->dispatchPending();
    headless->fireDownloadComplete(player->window().gameBrowser);
    std::error_code ignored;
    std::filesystem::remove(root / "Data" / "Recently.Q-MDB", ignored);
  }

  void TearDown() override {
    player.reset();
    skinRegistry().clear();
    platform::installBackend(nullptr);
    unsetenv("GAMEBOX_HOME");
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }

  const PlayerWindow& handles() const { return player->window(); }
  PlayerSettings& settings() { return player->settings(); }
  const SessionState& session() const { return player->session(); }

  std::string helpCaption() {
    return ControlAccess::getLabelCaption(handles().window, player->labels().helpCaption());
  }

  // The texts of the program's own message boxes that are open: every other
  // top-level window's read-only edit.
  std::vector<std::string> programMessages() {
    std::vector<std::string> texts;
    for (WindowHandle w : headless->topLevelWindows()) {
      if (w == handles().window) continue;
      for (WindowHandle child : headless->children(w))
        if (headless->isEdit(child)) texts.push_back(headless->editText(child));
    }
    return texts;
  }

  // A file under the data root by its GBK relative path.
  std::filesystem::path dataFile(const std::string& gbkRelative) const { return root / gbkToUtf8(gbkRelative); }

  // Every regular file under the data root, as GBK paths relative to it, sorted.
  std::vector<std::string> filesInDataRoot() const {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
      if (entry.is_regular_file()) files.push_back(utf8ToGbk(entry.path().lexically_relative(root).string()));
    std::sort(files.begin(), files.end());
    return files;
  }

  static std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // The game the player shows.
  GameRecord shown;
  std::unique_ptr<Player> player;
  std::filesystem::path root;
  platform::HeadlessBackend* headless = nullptr;
};

}  // namespace gb::test
