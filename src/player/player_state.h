#pragma once
// What the player window, its advertisement gate and its actions share: the
// names of the window's labels, the settings the program hands the player at
// start, and the window's handles while it is open. Where the player stands
// is the player session's (player_session.h). UI thread only.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/platform.h"

namespace gb {

struct PlayerState {
  std::string statusLabel1, statusLabel2;  // control names
  std::array<std::string, 6> captionLabels;  // control names of caption labels 3 to 8
  // Where the user saved the last screenshot of the run; empty before the first.
  std::filesystem::path screenshotFolder;
};
PlayerState& playerState();

// Filled once by the program at start (from the remote and host settings).
struct PlayerSettings {
  std::int32_t adSeconds = 0;  // 0: no countdown
  std::int32_t adChance = 0;   // the advertisement page shows with a chance of one in this
  std::string adAddress;
  std::string browseAddress;
  std::string downloadSite;    // base of the address in the share text
  std::string catalogueSite;   // where a game's page is fetched for its help
  bool keepGameCopies = false; // a Flash game played from its site is kept under Temp/Games (game_keeper.h)
  bool prepareGames = false;   // Flash games start in a prepared game view (game_view_preparation.h)
};
PlayerSettings& playerSettings();

// The open player window; all handles 0 while none is open.
struct PlayerWindow {
  platform::WindowHandle window = 0;
  platform::WindowHandle gameBrowser = 0;
  platform::WindowHandle helpBrowser = 0;
  platform::WindowHandle adBrowser = 0;
};
// Written by the player window when it is created and when it goes.
PlayerWindow& playerWindow();

}  // namespace gb
