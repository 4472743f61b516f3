#pragma once
// Where the player window's browsers and toolbar go for a client size. The
// seven pictures sit at one-sixth steps across the width with the camera in
// the middle; the captions of the left half stand right of their pictures,
// those of the right half left of theirs. Every position is cut toward zero.
#include <array>

#include "platform/platform.h"
#include "player/player_state.h"

namespace gb {

struct PlayerLayout {
  platform::Rect gameBrowser;  // the help browser shares it
  platform::Rect adBrowser;
  int statusLeft = 0;                 // both status labels
  std::array<int, 7> pictureLefts{};  // pictures 1 to 7
  std::array<int, 6> captionLefts{};  // caption labels 3 to 8
  int toolbarTop = 0;                 // pictures and caption labels
};

// The window has no system frame here, so the client width and the outer
// width are the same number; both are taken to keep the two rules apart.
PlayerLayout playerLayout(int clientWidth, int clientHeight, int outerWidth);

// Moves the open player window's browsers and writes the toolbar's and status
// labels' positions into their control records (drawn by the next
// composition). Nothing happens while no player window is open.
void layoutPlayerWindow(const PlayerWindow& handles);

}  // namespace gb
