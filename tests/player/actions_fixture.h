#pragma once
// A player-like window on the headless backend for the toolbar actions: a
// skinned 800 x 550 top-level window with the six caption labels and the
// three browsers where the player puts them, the player's shared state
// pointing at them, the shown game (Chinese name) and a private data
// root. Narrow literals are GBK.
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
#include "player/player_session.h"
#include "player/player_state.h"
#include "skin/control_access.h"
#include "skin/skin_manager.h"
#include "skin/skin_registry.h"
#include "skin/skin_window_proc.h"

namespace gb::test {

class PlayerActionsTest : public ::testing::Test {
 protected:
  static constexpr platform::Rect kPlayerRect{50, 50, 800, 550};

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
    playerState() = {};
    playerSettings() = {};
    playerSettings().downloadSite = "http://127.0.0.1:9/down.html";

    shown = GameRecord{};
    shown.id = "1001";
    shown.name = "连连看";
    shown.address = "http://127.0.0.1:9/games/1001.swf";
    makePlayer();
    // The game is on screen, as after its load.
    playerSession() = PlayerSession{};
    playerSession().showGame();
  }

  void TearDown() override {
    skinRegistry().clear();
    playerWindow() = {};
    playerState() = {};
    playerSession() = {};
    playerSettings() = {};
    platform::installBackend(nullptr);
    unsetenv("GAMEBOX_HOME");
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }

  void makePlayer() {
    platform::WindowSpec spec;
    spec.rect = kPlayerRect;
    const WindowHandle window = headless->createWindow(spec);
    WindowLook look;
    look.titleHeight = 22;
    SkinManager::skinWindow(window, kWindowTopLevel, look, {}, {});
    const char* captions[] = {"收藏游戏", "分享游戏", "保存游戏", "查看帮助", "重玩游戏", "全屏游戏"};
    for (std::size_t i = 0; i < 6; ++i)
      playerState().captionLabels[i] = SkinManager::addLabel(window, {10, 520, 50, 25}, captions[i]);

    PlayerWindow& player = playerWindow();
    player.window = window;
    player.gameBrowser = makeBrowser({1, 23, 798, 526}, true);
    // The help and advertisement browsers are made when their pages show.
  }

  WindowHandle makeBrowser(const platform::Rect& rect, bool visible, bool scripts = true) {
    platform::BrowserSpec spec;
    spec.parent = playerWindow().window;
    spec.rect = rect;
    spec.visible = visible;
    spec.scripts = scripts;
    return headless->createBrowser(spec);
  }

  std::string helpCaption() {
    return ControlAccess::getLabelCaption(playerWindow().window, playerState().captionLabels[3]);
  }

  // The texts of the program's own message boxes that are open: every other
  // top-level window's read-only edit.
  std::vector<std::string> programMessages() {
    std::vector<std::string> texts;
    for (WindowHandle w : headless->topLevelWindows()) {
      if (w == playerWindow().window) continue;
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

  // The game the player shows, handed to the actions as the toolbar hands them the session's.
  GameRecord shown;
  std::filesystem::path root;
  platform::HeadlessBackend* headless = nullptr;
};

}  // namespace gb::test
