#include "player/player_session.h"

#include <chrono>

#include "player/advert_gate.h"
#include "player/player_state.h"
#include "player/player_texts.h"
#include "player/player_window_parts.h"
#include "player/side_browsers.h"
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
  dropHelpPageBrowser();
  const bool navigated = navigate(game_);
  if (!navigated) backend.clearBrowser(handles.gameBrowser);  // the game played before stops
  // Either way one more load ends later; earlier ones still under way end as replaced.
  ++unfinishedLoads_;
  play(game_);
  if (!navigated) {
    // Nothing will load: no countdown, no advertisement, a status that says why.
    phase_ = PlayerPhase::Unplayable;
    skipAdOnce_ = false;
    dropAdvert();
    setStatus(playerWindowTexts.unplayableAddress);
    return;
  }
  const bool adShowing =
      phase_ == PlayerPhase::CountingDown || (phase_ == PlayerPhase::Loading && browsePageWhileLoading_);
  phase_ = PlayerPhase::Loading;
  // gameLoaded clears the flag once it has shown the game. An advertisement
  // that only loaded for a countdown is not needed any more.
  if (skipAdOnce_) {
    if (!adShowing) dropAdvert();
    return;
  }
  setStatus(playerWindowTexts.loadingHint);
  prepareAdvert();
}

void PlayerSession::prepareAdvert() {
  const PlayerSettings& settings = playerSettings();
  if (adClicked_ || settings.adSeconds == 0) {
    platform::backend().showWindow(advertBrowser(), true);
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

// The browser is told only web addresses; navigate refuses any other, which
// simply leaves the advertisement browser without a page.
void PlayerSession::sendAdBrowserTo(const std::string& address) {
  adPage_ = address;
  static_cast<void>(platform::backend().navigate(advertBrowser(), address));
}

// The advertisement browser, made again on this start's page when the help
// page had taken its place.
platform::WindowHandle PlayerSession::advertOnItsPage() {
  if (playerWindow().adBrowser != 0 || adPage_.empty()) return advertBrowser();
  const platform::WindowHandle ad = advertBrowser();
  static_cast<void>(platform::backend().navigate(ad, adPage_));
  return ad;
}

// The game or a status takes the advertisement's place: its browser goes,
// and with it the process its pages ran in.
void PlayerSession::dropAdvert() {
  dropAdvertBrowser();
  adPage_.clear();
  browsePageWhileLoading_ = false;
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
  dropHelpPageBrowser();
  backend.showWindow(handles.gameBrowser, false);
  backend.showWindow(advertOnItsPage(), true);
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
  dropAdvert();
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
  // The browse page that shows while the game loads would cover the help
  // page; it comes back on this start's page if the help page closes first.
  dropAdvertBrowser();
  const StartNumber fetchedFor = startNumber_;
  fetch();
  // The fetch dispatched events: a countdown, another start or the closed
  // window took the help page's place, and it is not shown.
  if (phase_ != PlayerPhase::FetchingHelp || startNumber_ != fetchedFor) return;
  phase_ = PlayerPhase::Help;
  if (helpPageBrowser() != 0) showPage();
}

void PlayerSession::closeHelp() {
  dropHelpPageBrowser();
  setHelpCaption(actionTexts.showHelp);
  phase_ = beneathHelp_;
  beneathHelp_ = PlayerPhase::NoGame;
  switch (phase_) {
    case PlayerPhase::Playing:
      showGame();
      break;
    case PlayerPhase::Loading: {
      // Back to the loading screen: the game shows when it has loaded, and
      // the advertisement that was loading for it loads again.
      if (adPage_.empty()) break;
      const platform::WindowHandle ad = advertOnItsPage();
      if (browsePageWhileLoading_) platform::backend().showWindow(ad, true);
      break;
    }
    default:
      break;
  }
}

// The help page gives way to a countdown or a start: the caption follows.
void PlayerSession::leaveHelpFor(PlayerPhase next) {
  dropHelpPageBrowser();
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
  adPage_.clear();
}

}  // namespace gb
