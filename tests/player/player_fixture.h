#pragma once
// A player of the test's own and its window on the headless backend, with a
// private data root (the play history is written there). Narrow literals in
// the tests are GBK.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/host_settings.h"
#include "catalogue/game_record.h"
#include "catalogue/list_file.h"
#include "catalogue/record_files.h"
#include "platform/headless/headless_backend.h"
#include "player/advert_gate.h"
#include "player/player.h"
#include "player/player_actions.h"
#include "player/player_window_parts.h"
#include "player/toolbar_routing.h"
#include "skin/control_access.h"
#include "skin/skin_lookup.h"
#include "skin/skin_registry.h"

namespace gb::test {

inline constexpr const char* kAdAddress = "http://vendor.test/ad.html";
inline constexpr const char* kBrowseAddress = "http://vendor.test/browse.html";

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "gb-player-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    setenv("GAMEBOX_HOME", root_.c_str(), 1);

    auto backend = std::make_unique<platform::HeadlessBackend>();
    headless = backend.get();
    platform::installBackend(std::move(backend));
    skinRegistry().clear();
    player = std::make_unique<Player>();
    settings().adSeconds = 10;
    settings().adChance = 1;
    settings().adAddress = kAdAddress;
    settings().browseAddress = kBrowseAddress;
  }
  void TearDown() override {
    player.reset();
    skinRegistry().clear();
    platform::installBackend(nullptr);
    unsetenv("GAMEBOX_HOME");
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  PlayerSettings& settings() { return player->settings(); }
  const SessionState& session() const { return player->session(); }

  static GameRecord game(const std::string& id, const std::string& name = "连连看") {
    GameRecord record;
    record.id = id;
    record.name = name;
    record.address = "http://games.test/flash/" + id + ".swf";
    return record;
  }
  // Opens the player with the game and lets the first paint compose it.
  void open(const GameRecord& record) {
    player->open(record);
    headless->dispatchPending();
  }

  WindowHandle window() const { return player->window().window; }
  WindowHandle gameBrowser() const { return player->window().gameBrowser; }
  WindowHandle helpBrowser() const { return player->window().helpBrowser; }
  WindowHandle adBrowser() const { return player->window().adBrowser; }
  bool visible(WindowHandle browser) const { return headless->isVisible(browser); }
  std::vector<std::string> navigations(WindowHandle browser) const {
    return headless->browserInfo(browser).value_or(platform::HeadlessBackend::BrowserInfo{}).navigations;
  }
  // Every page sent to an advertisement browser in this test, in order: the
  // browser is made afresh when its page is to show, so no one browser's
  // record holds them all. The vendor's pages are the only ones on vendor.test.
  std::vector<std::string> adPages() const {
    std::vector<std::string> pages;
    for (const auto& record : headless->navigationLog())
      if (record.address.rfind("http://vendor.test/", 0) == 0) pages.push_back(record.address);
    return pages;
  }
  // The browsers alive in the player window.
  std::size_t liveBrowsers() const {
    std::size_t count = 0;
    for (WindowHandle child : headless->children(window())) count += headless->isBrowser(child) ? 1 : 0;
    return count;
  }
  std::string statusCaption() const { return ControlAccess::getLabelCaption(window(), player->labels().statusLabel2); }
  std::string helpCaption() const { return ControlAccess::getLabelCaption(window(), player->labels().helpCaption()); }
  bool countdownTimerRuns() const { return headless->hasTimer(window(), kAdTimerId); }

  SkinWindow& record() { return skinRegistry().at(SkinLookup::findWindow(window())); }
  Label& label(int index) { return record().controls.labels.at(static_cast<std::size_t>(index - 1)); }
  PictureBox& picture(int index) { return record().controls.pictures.at(static_cast<std::size_t>(index - 1)); }

  // "次数" of the game in the play history; empty when it was never played.
  std::string playCount(const std::string& id) const {
    return loadListFile(dataPath(kHistoryFile)).value(id, "次数");
  }

  platform::HeadlessBackend* headless = nullptr;
  std::unique_ptr<Player> player;
  std::filesystem::path root_;
};

}  // namespace gb::test
