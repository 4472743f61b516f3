#pragma once
// The player window's fixed parts: where it opens, where its browsers and
// controls start, its countdown timer and the message that restarts the game.
#include <cstdint>

#include "platform/messages.h"
#include "platform/platform.h"

namespace gb {

// Designed at 800 x 550, opened at (50, 50), like the main window.
inline constexpr platform::Rect kPlayerWindowRect{50, 50, 800, 550};
inline constexpr int kPlayerTitleHeight = 22;

// The game and help browsers share one place; the advertisement browser starts
// lower, below the two status labels.
inline constexpr platform::Rect kGameBrowserRect{1, 23, 798, 526};
inline constexpr platform::Rect kAdBrowserRect{0, 100, 799, 449};

// Under the data root: what the games store in the game browser (a Flash
// game's saves are its local storage) lasts from one run to the next there.
// The advertisement and help browsers keep nothing, so a vendor's page never
// reads or fills the games' storage.
inline constexpr const char* kGameWebDataFolder = "Data/WebData";

// Status labels: 300 x 30, centred on the window, at these tops.
inline constexpr int kStatusLabelWidth = 300, kStatusLabelHeight = 30;
inline constexpr int kStatusLabel1Top = 30, kStatusLabel2Top = 60;

// Toolbar: pictures 25 x 25 and caption labels 50 x 25, all created at left
// 10 and 30 pixels above the bottom edge until the layout spreads them.
inline constexpr int kToolbarFirstLeft = 10;
inline constexpr int kToolbarBottomGap = 30;
inline constexpr int kToolPictureSize = 25;
inline constexpr int kCaptionLabelWidth = 50, kCaptionLabelHeight = 25;

// The countdown timer of the player window (1000 ms while it runs).
inline constexpr std::uintptr_t kAdTimerId = 1;
inline constexpr int kAdTimerPeriodMs = 1000;
inline constexpr std::uintptr_t kPlayTimeTimerId = 2;  // the play time's flush (player_session.h)

// Posted to the player window to restart the game once the browser event that
// asked for it has returned.
inline constexpr std::uint32_t kRestartGameMessage = msg::User + 1;

}  // namespace gb
