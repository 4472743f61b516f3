#include "player/advert_gate.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "player/player_state.h"
#include "player/player_texts.h"
#include "player/player_window_parts.h"
#include "skin/control_access.h"

namespace gb {
namespace {

AdvertDraw& advertDraw() {
  static AdvertDraw draw = clockSeededDraw;
  return draw;
}

void setCountdownCaption(int seconds) {
  ControlAccess::setLabelCaption(playerWindow().window, playerState().statusLabel2, countdownText(seconds));
}

// The browser is told only web addresses; navigate refuses any other, which
// simply leaves the advertisement browser without a page.
void sendAdBrowserTo(const std::string& address) { platform::backend().navigate(playerWindow().adBrowser, address); }

}  // namespace

void prepareAdvert() {
  PlayerState& state = playerState();
  const PlayerSettings& settings = playerSettings();
  platform::Backend& backend = platform::backend();
  if (state.adClicked || settings.adSeconds == 0) {
    backend.showWindow(playerWindow().adBrowser, true);
    sendAdBrowserTo(settings.browseAddress);
    state.browseShown = true;
    return;
  }
  // The page loads hidden while the game loads; onGameLoaded shows it.
  if (advertDraw()(advertDrawRange(settings.adChance)) == 1) {
    sendAdBrowserTo(settings.adAddress);
    state.browseShown = false;
  } else {
    sendAdBrowserTo(settings.browseAddress);
    state.browseShown = true;
  }
}

void onGameLoaded() {
  PlayerState& state = playerState();
  const PlayerSettings& settings = playerSettings();
  if (state.skipAdOnce || settings.adSeconds == 0 || state.adClicked) {
    showGame();
    state.skipAdOnce = false;
    return;
  }
  // A second download during a countdown starts it again from the top.
  const PlayerWindow& handles = playerWindow();
  platform::Backend& backend = platform::backend();
  state.adRemaining = settings.adSeconds;
  setCountdownCaption(state.adRemaining);
  backend.setTimer(handles.window, kAdTimerId, kAdTimerPeriodMs);
  backend.showWindow(handles.helpBrowser, false);
  backend.showWindow(handles.adBrowser, true);
}

void onAdTick() {
  PlayerState& state = playerState();
  --state.adRemaining;
  setCountdownCaption(state.adRemaining);
  if (state.adRemaining < 1) {
    platform::backend().killTimer(playerWindow().window, kAdTimerId);
    showGame();
  }
}

void onAdNewWindow(const std::string&, bool&) {
  PlayerState& state = playerState();
  state.adRemaining = 0;
  if (!state.browseShown) state.adClicked = true;
}

void showGame() {
  const PlayerWindow& handles = playerWindow();
  platform::Backend& backend = platform::backend();
  if (backend.isVisible(handles.helpBrowser)) return;
  backend.showWindow(handles.gameBrowser, true);
  // One pixel wider and back: the page lays itself out for the shown browser.
  const platform::Rect screen = backend.windowRect(handles.gameBrowser);
  const platform::Rect parent = backend.windowRect(handles.window);
  platform::Rect place{screen.left - parent.left, screen.top - parent.top, screen.width, screen.height};
  ++place.width;
  backend.moveWindow(handles.gameBrowser, place, false);
  --place.width;
  backend.moveWindow(handles.gameBrowser, place, false);
  backend.showWindow(handles.adBrowser, false);
}

std::string countdownText(int seconds) {
  const PlayerWindowTexts& t = playerWindowTexts;
  return std::string(t.countdownOpening).append(std::to_string(seconds)).append(t.countdownClosing);
}

DrawRange advertDrawRange(int adChance) {
  const int first = 1, second = std::max(0, adChance);
  return {std::min(first, second), std::max(first, second)};
}

int clockSeededDraw(DrawRange range) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  std::mt19937 generator(static_cast<std::mt19937::result_type>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
  return std::uniform_int_distribution<int>(range.low, range.high)(generator);
}

void setAdvertDraw(AdvertDraw draw) { advertDraw() = draw ? std::move(draw) : AdvertDraw(clockSeededDraw); }

}  // namespace gb
