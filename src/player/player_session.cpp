#include "player/player_session.h"

#include <chrono>

#include "player/advert_gate.h"
#include "player/player_state.h"
#include "player/player_texts.h"
#include "player/player_window_parts.h"
#include "skin/control_access.h"

namespace gb {
namespace {

std::int64_t steadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

SessionClock& sessionClock() {
  static SessionClock clock = steadyMilliseconds;
  return clock;
}

void setStatus(std::string_view text) {
  ControlAccess::setLabelCaption(playerWindow().window, playerState().statusLabel2, std::string(text));
}

// Caption label 6 of the toolbar, the fourth of the six caption labels.
void setHelpCaption(std::string_view caption) {
  ControlAccess::setLabelCaption(playerWindow().window, playerState().captionLabels[3], std::string(caption));
}

// The browser is told only web addresses; navigate refuses any other, which
// simply leaves the advertisement browser without a page.
void sendAdBrowserTo(const std::string& address) { platform::backend().navigate(playerWindow().adBrowser, address); }

}  // namespace

PlayerSession& playerSession() {
  static PlayerSession session;
  return session;
}

void setSessionClock(SessionClock clock) {
  sessionClock() = clock ? std::move(clock) : SessionClock(steadyMilliseconds);
}

bool PlayerSession::countdownDue() const {
  return !skipAdOnce_ && playerSettings().adSeconds != 0 && !adClicked_;
}

void PlayerSession::start(const GameRecord& game, const std::function<bool(const GameRecord&)>& navigate,
                          const std::function<void(const GameRecord&)>& play) {
  const PlayerWindow& handles = playerWindow();
  platform::Backend& backend = platform::backend();
  ++startNumber_;
  if (&game != &game_) game_ = game;  // a replay or a restart starts the session's own game
  if (helpUp()) setHelpCaption(actionTexts.showHelp);
  if (phase_ == PlayerPhase::CountingDown) {
    // Another game opened during the countdown: its ticks would reveal the new
    // game before it has loaded.
    backend.killTimer(handles.window, kAdTimerId);
    adRemaining_ = 0;
  }
  backend.showWindow(handles.gameBrowser, false);
  backend.showWindow(handles.helpBrowser, false);
  const bool navigated = navigate(game_);
  if (!navigated) backend.clearBrowser(handles.gameBrowser);  // the game played before stops
  // Either way one more load ends later; earlier ones still under way end as replaced.
  ++unfinishedLoads_;
  play(game_);
  if (!navigated) {
    // Nothing will load: no countdown, no advertisement, a status that says why.
    phase_ = PlayerPhase::Unplayable;
    skipAdOnce_ = false;
    backend.showWindow(handles.adBrowser, false);
    setStatus(playerWindowTexts.unplayableAddress);
    return;
  }
  phase_ = PlayerPhase::Loading;
  // gameLoaded clears the flag once it has shown the game.
  if (skipAdOnce_) return;
  setStatus(playerWindowTexts.loadingHint);
  prepareAdvert();
}

void PlayerSession::prepareAdvert() {
  const PlayerSettings& settings = playerSettings();
  if (adClicked_ || settings.adSeconds == 0) {
    platform::backend().showWindow(playerWindow().adBrowser, true);
    sendAdBrowserTo(settings.browseAddress);
    browseShown_ = true;
    browsePageWhileLoading_ = true;
    return;
  }
  // The page loads hidden while the game loads; the countdown shows it.
  browsePageWhileLoading_ = false;
  if (drawAdvert(advertDrawRange(settings.adChance)) == 1) {
    sendAdBrowserTo(settings.adAddress);
    browseShown_ = false;
  } else {
    sendAdBrowserTo(settings.browseAddress);
    browseShown_ = true;
  }
}

void PlayerSession::replay(const std::function<void()>& startGame) {
  if (adRemaining_ > 0) return;
  skipAdOnce_ = true;
  startGame();
}

void PlayerSession::gameLoaded() {
  if (unfinishedLoads_ > 0) --unfinishedLoads_;
  if (unfinishedLoads_ > 0) return;  // a navigation that a newer one replaced
  const PlayerPhase shown = helpUp() ? beneathHelp_ : phase_;
  if (shown == PlayerPhase::NoGame || shown == PlayerPhase::Unplayable) return;
  if (!countdownDue()) {
    skipAdOnce_ = false;
    showGame();
    return;
  }
  // A second download during a countdown starts it again from the top.
  startCountdown();
}

void PlayerSession::startCountdown() {
  const PlayerWindow& handles = playerWindow();
  platform::Backend& backend = platform::backend();
  if (helpUp()) leaveHelpFor(PlayerPhase::CountingDown);
  phase_ = PlayerPhase::CountingDown;
  adRemaining_ = playerSettings().adSeconds;
  setStatus(countdownText(adRemaining_));
  backend.setTimer(handles.window, kAdTimerId, kAdTimerPeriodMs);
  backend.showWindow(handles.helpBrowser, false);
  backend.showWindow(handles.gameBrowser, false);
  backend.showWindow(handles.adBrowser, true);
}

void PlayerSession::adTick() {
  --adRemaining_;
  setStatus(countdownText(adRemaining_));
  if (adRemaining_ < 1) {
    platform::backend().killTimer(playerWindow().window, kAdTimerId);
    showGame();
  }
}

void PlayerSession::adLinkOpened() {
  adRemaining_ = 0;
  if (!browseShown_) adClicked_ = true;
}

void PlayerSession::showGame() {
  const PlayerWindow& handles = playerWindow();
  platform::Backend& backend = platform::backend();
  // The advertisement goes in any case; with the help page up the game waits
  // beneath it and shows when the help page closes.
  backend.showWindow(handles.adBrowser, false);
  if (helpUp()) {
    beneathHelp_ = PlayerPhase::Playing;
    return;
  }
  phase_ = PlayerPhase::Playing;
  backend.showWindow(handles.gameBrowser, true);
  // One pixel wider and back: the page lays itself out for the shown browser.
  const platform::Rect screen = backend.windowRect(handles.gameBrowser);
  const platform::Rect parent = backend.windowRect(handles.window);
  platform::Rect place{screen.left - parent.left, screen.top - parent.top, screen.width, screen.height};
  ++place.width;
  backend.moveWindow(handles.gameBrowser, place, false);
  --place.width;
  backend.moveWindow(handles.gameBrowser, place, false);
  keysToGame();
}

void PlayerSession::keysToGame() const {
  if (phase_ == PlayerPhase::Playing && playerWindow().gameBrowser != 0)
    platform::backend().focusWindow(playerWindow().gameBrowser);
}

void PlayerSession::toggleHelp(const std::function<void()>& fetch, const std::function<void()>& showPage) {
  if (adRemaining_ > 0) return;
  switch (phase_) {
    case PlayerPhase::Help:
      closeHelp();
      return;
    case PlayerPhase::Loading:
    case PlayerPhase::Playing:
    case PlayerPhase::Unplayable:
      break;
    case PlayerPhase::NoGame:
    case PlayerPhase::CountingDown:
    case PlayerPhase::FetchingHelp:  // a second press while the page is fetched
      return;
  }
  const PlayerWindow& handles = playerWindow();
  platform::Backend& backend = platform::backend();
  beneathHelp_ = phase_;
  phase_ = PlayerPhase::FetchingHelp;
  setHelpCaption(actionTexts.backToGame);
  backend.showWindow(handles.gameBrowser, false);
  // The browse page that shows while the game loads would cover the help page.
  backend.showWindow(handles.adBrowser, false);
  const StartNumber fetchedFor = startNumber_;
  fetch();
  // The fetch dispatched events: a countdown, another start or the closed
  // window took the help page's place, and it is not shown.
  if (phase_ != PlayerPhase::FetchingHelp || startNumber_ != fetchedFor) return;
  phase_ = PlayerPhase::Help;
  showPage();
}

void PlayerSession::closeHelp() {
  const PlayerWindow& handles = playerWindow();
  platform::Backend& backend = platform::backend();
  backend.showWindow(handles.helpBrowser, false);
  setHelpCaption(actionTexts.showHelp);
  phase_ = beneathHelp_;
  beneathHelp_ = PlayerPhase::NoGame;
  switch (phase_) {
    case PlayerPhase::Playing:
      showGame();
      break;
    case PlayerPhase::Loading:
      // Back to the loading screen: the game shows when it has loaded.
      if (browsePageWhileLoading_) backend.showWindow(handles.adBrowser, true);
      break;
    default:
      break;
  }
}

// The help page gives way to a countdown or a start: the caption follows.
void PlayerSession::leaveHelpFor(PlayerPhase next) {
  platform::backend().showWindow(playerWindow().helpBrowser, false);
  setHelpCaption(actionTexts.showHelp);
  beneathHelp_ = PlayerPhase::NoGame;
  phase_ = next;
}

bool PlayerSession::allowRestart() {
  const auto now = sessionClock()();
  while (!restarts_.empty() && now - restarts_.front() >= kRestartSpanMs) restarts_.pop_front();
  if (restarts_.size() >= static_cast<std::size_t>(kRestartLimit)) return false;
  restarts_.push_back(now);
  return true;
}

void PlayerSession::restartPosted(StartNumber postedAt, const std::function<void()>& startGame) {
  if (postedAt != startNumber_ || phase_ == PlayerPhase::NoGame) return;
  skipAdOnce_ = true;
  startGame();
}

void PlayerSession::windowClosed() {
  // adRemaining keeps its value: help and replay stay blocked until the next
  // game's own countdown sets it afresh.
  phase_ = PlayerPhase::NoGame;
  beneathHelp_ = PlayerPhase::NoGame;
  unfinishedLoads_ = 0;
  browsePageWhileLoading_ = false;
}

}  // namespace gb
