#pragma once
// The advertisement gate: before a game is shown, the advertisement browser
// may show a vendor page for adSeconds seconds with a countdown in status
// label 2. It picks the page (the advertisement address with a chance of one
// in adChance, else the browse address), runs the countdown and hands the
// window to the game browser at its end. A user who opens a link of the
// advertisement page gets no further countdowns in this run.
//
// The gate's state is the player state (player_state.h): adRemaining,
// skipAdOnce, adClicked and browseShown; its settings are playerSettings().
// UI thread only.
#include <functional>
#include <string>

namespace gb {

// Sends the advertisement browser to its page for this start. With adClicked
// set or adSeconds 0 the browse page shows at once; otherwise the page is
// drawn and loads hidden until the game has loaded.
void prepareAdvert();

// The game browser finished a download: shows the game at once (after a
// restart, or when no countdown is due), or starts the countdown afresh.
void onGameLoaded();

// One second of the countdown: the caption counts down, and the tick that
// takes adRemaining below 1 stops the timer and shows the game.
void onAdTick();

// The advertisement page opened a new window: the countdown ends at the next
// tick, and a click on the advertisement page (not the browse page) ends the
// advertisements of this run. The window is allowed: cancel stays as it is,
// and the platform hands the address to the desktop's browser.
void onAdNewWindow(const std::string& address, bool& cancel);

// The game browser takes over: shown, nudged one pixel wider and back so the
// page lays itself out again, and the advertisement browser hidden. Nothing
// changes while the help browser is visible.
void showGame();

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
// clock at every draw.
int clockSeededDraw(DrawRange range);

// The draw prepareAdvert uses; tests put in one of their own, an empty one
// puts clockSeededDraw back.
using AdvertDraw = std::function<int(DrawRange range)>;
void setAdvertDraw(AdvertDraw draw);

}  // namespace gb
