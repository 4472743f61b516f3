#pragma once
// The plain records the player keeps (player.h): the settings the program
// hands it at start, the names of its window's labels and the window's
// handles while it is open. Where the player stands is its session's
// (player_session.h).
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/platform.h"

namespace gb {

// Filled by the program at start (from the remote and host settings).
struct PlayerSettings {
  std::int32_t adSeconds = 0;  // 0: no countdown
  std::int32_t adChance = 0;   // the advertisement page shows with a chance of one in this
  std::string adAddress;
  std::string browseAddress;
  std::string downloadSite;    // base of the address in the share text
  std::string catalogueSite;   // where a game's page is fetched for its help
  bool keepGameCopies = false; // a Flash game played from its site is kept under Temp/Games (game_keeper.h)
  bool prepareGames = false;   // Flash games start in a prepared game view (game_view_preparation.h)
  bool operator==(const PlayerSettings&) const = default;
};

// The control names of the player window's labels.
struct PlayerLabels {
  std::string statusLabel1, statusLabel2;
  std::array<std::string, 6> captionLabels;  // caption labels 3 to 8
  // Caption label 6 of the toolbar ("查看帮助"), the fourth of the six.
  const std::string& helpCaption() const { return captionLabels[3]; }
};

// The open player window; all handles 0 while none is open. The
// advertisement and help browsers exist only while their pages show.
struct PlayerWindow {
  platform::WindowHandle window = 0;
  platform::WindowHandle gameBrowser = 0;
  platform::WindowHandle helpBrowser = 0;
  platform::WindowHandle adBrowser = 0;
};

}  // namespace gb
