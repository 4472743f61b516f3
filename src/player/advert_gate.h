#pragma once
// The advertisement gate: before a game is shown, the advertisement browser
// may show a vendor page for adSeconds seconds with a countdown in status
// label 2. It picks the page (the advertisement address with a chance of one
// in adChance, else the browse address), runs the countdown and hands the
// window to the game browser at its end. A user who opens a link of the
// advertisement page gets no further countdowns in this run.
//
// The gate's transitions are the player session's (player_session.h); its
// settings are the player's. Here: its texts and its draw.
#include <functional>
#include <string>

namespace gb {

// "广告剩余时间(" + seconds + ")秒,点击即可直接进入游戏!"
std::string countdownText(int seconds);

// The inclusive range the advertisement page is drawn from: 1 to adChance,
// a bound below 0 counted as 0, in either order (adChance 0 draws 0 or 1).
struct DrawRange {
  int low = 0, high = 0;
  bool operator==(const DrawRange&) const = default;
};
DrawRange advertDrawRange(int adChance);

// A whole number in the range, uniformly, from a generator reseeded from the
// clock at every draw: the player's draw, unless a test gives it another.
int clockSeededDraw(DrawRange range);
using AdvertDraw = std::function<int(DrawRange range)>;

}  // namespace gb
