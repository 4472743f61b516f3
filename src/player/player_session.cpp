#include "player/player_session.h"

#include "platform/web_address.h"
#include "player/advert_gate.h"
#include "player/player_texts.h"

namespace gb {
namespace {

// One transition under way: the state it changes and the effects it gathers.
class Transition {
 public:
  Transition(SessionState& state, const SessionSettings& settings) : s_(state), settings_(settings) {}

  void operator()(const event::Start& e) { start(e.game); }
  void operator()(const event::ReplayPressed&);
  void operator()(const event::LoadBegan& e) {
    if (e.start == s_.start) s_.gameLoad = e.load;
  }
  void operator()(const event::LoadEnded& e);
  void operator()(const event::ProcessResponsive& e);
  void operator()(const event::AdvertDrawn& e);
  void operator()(const event::AdTick&);
  void operator()(const event::AdLinkOpened&);
  void operator()(const event::HelpPressed&);
  void operator()(const event::HelpFetched& e);
  void operator()(const event::ForeignNavigation& e);
  void operator()(const event::RestartPosted& e);
  void operator()(const event::ActionDone&) {
    if (s_.phase == PlayerPhase::Playing) add(effect::FocusGame{});
  }
  void operator()(const event::WindowClosed&);
  void operator()(const event::WindowMinimised& e) { s_.minimised = e.minimised; }
  void operator()(const event::PlayTimeTick&) {}  // the play clock's (countPlayTime)

  Effects effects;

 private:
  template <typename Effect>
  void add(Effect e) {
    effects.emplace_back(std::move(e));
  }
  bool helpUp() const { return s_.phase == PlayerPhase::FetchingHelp || s_.phase == PlayerPhase::Help; }
  bool countdownDue() const { return !s_.skipAdOnce && settings_.adSeconds != 0 && !s_.adClicked; }
  // The phase the player shows, or will once the help page closes.
  PlayerPhase shown() const { return helpUp() ? s_.beneathHelp : s_.phase; }
  void setShown(PlayerPhase phase) { (helpUp() ? s_.beneathHelp : s_.phase) = phase; }

  void start(const GameRecord& game);
  void prepareAdvert();
  void forgetAdvert();
  void showGame();
  void startCountdown();
  void processEnded();
  void closeHelp();
  void leaveHelp();
  void status(std::string_view text) { add(effect::SetStatus{std::string(text)}); }

  SessionState& s_;
  const SessionSettings& settings_;
};

// Every start (a page's, a replay, a restart): game becomes the session's
// game, the game and the help page hide, the game browser loads it and the
// play is recorded; unless skipAdOnce is set, the advertisement is prepared.
void Transition::start(const GameRecord& game) {
  const PlayerPhase before = s_.phase;
  ++s_.start;
  s_.game = game;
  s_.gameLoad = 0;
  s_.retried = false;
  if (helpUp()) add(effect::SetHelpCaption{std::string(actionTexts.showHelp)});
  if (before == PlayerPhase::CountingDown) {
    // Its ticks would reveal the new game before it has loaded, and help
    // and replay would stay blocked.
    add(effect::StopCountdown{});
    s_.adRemaining = 0;
  }
  if (s_.pageHung) {
    // No new load joins a process that does not answer.
    add(effect::EndGameProcess{});
    s_.pageHung = false;
  }
  add(effect::HideGame{});
  add(effect::DropHelp{});
  s_.beneathHelp = PlayerPhase::NoGame;
  if (!platform::isWebAddress(game.address)) {
    // Nothing will load: no countdown, no advertisement, a status that says why.
    add(effect::ClearGame{});
    add(effect::RecordPlay{game});
    s_.phase = PlayerPhase::Unplayable;
    s_.skipAdOnce = false;
    forgetAdvert();
    status(playerWindowTexts.unplayableAddress);
    return;
  }
  add(effect::NavigateGame{game, s_.start});
  if (settings_.keepGameCopies && platform::isFlashAddress(game.address)) add(effect::KeepCopy{game});
  add(effect::RecordPlay{game});
  const bool adShowing = before == PlayerPhase::CountingDown ||
                         (before == PlayerPhase::Loading && s_.browsePageWhileLoading);
  s_.phase = PlayerPhase::Loading;
  // The load clears the flag once it has shown the game. An advertisement
  // that only loaded for a countdown is not needed any more.
  if (s_.skipAdOnce) {
    if (!adShowing) forgetAdvert();
    return;
  }
  status(playerWindowTexts.loadingHint);
  prepareAdvert();
}

void Transition::prepareAdvert() {
  if (s_.adClicked || settings_.adSeconds == 0) {
    add(effect::LoadAdvert{settings_.browseAddress, true});
    s_.adPage = settings_.browseAddress;
    s_.browseShown = true;
    s_.browsePageWhileLoading = true;
    return;
  }
  // The page loads hidden while the game loads; the countdown shows it.
  s_.browsePageWhileLoading = false;
  const DrawRange range = advertDrawRange(settings_.adChance);
  add(effect::DrawAdvert{s_.start, range.low, range.high});
}

void Transition::operator()(const event::AdvertDrawn& e) {
  if (e.start != s_.start || s_.phase != PlayerPhase::Loading) return;  // another start came meanwhile
  const bool advert = e.draw == 1;
  s_.adPage = advert ? settings_.adAddress : settings_.browseAddress;
  s_.browseShown = !advert;
  add(effect::LoadAdvert{s_.adPage, false});
}

// The game or a status takes the advertisement's place: its browser goes.
void Transition::forgetAdvert() {
  add(effect::DropAdvert{});
  s_.adPage.clear();
  s_.browsePageWhileLoading = false;
}

void Transition::operator()(const event::ReplayPressed&) {
  if (s_.adRemaining > 0 || s_.phase == PlayerPhase::NoGame) return;
  s_.skipAdOnce = true;
  start(s_.game);
}

// Only the end of this start's load counts; any other is a superseded one's.
void Transition::operator()(const event::LoadEnded& e) {
  if (e.report.load == 0 || e.report.load != s_.gameLoad) return;
  const PlayerPhase phase = shown();
  if (e.report.end == platform::LoadEnd::ProcessEnded) return processEnded();
  // A failed load ends the loading like a finished one: the browser shows what it has.
  switch (phase) {
    case PlayerPhase::Loading:
    case PlayerPhase::Playing:
      break;
    case PlayerPhase::CountingDown:
      if (s_.retried) return;  // the load tried again under the countdown: it runs on
      break;
    default:
      return;
  }
  if (!countdownDue()) {
    s_.skipAdOnce = false;
    showGame();
    return;
  }
  // A second download during a countdown starts it again from the top.
  startCountdown();
}

// The game's web process ended. During the load it is tried once more in a
// fresh process (the same start: no second play); after that, or once the
// game was on screen, a status says so.
void Transition::processEnded() {
  s_.pageHung = false;
  const PlayerPhase phase = shown();
  if ((phase == PlayerPhase::Loading || phase == PlayerPhase::CountingDown) && !s_.retried) {
    s_.retried = true;
    s_.gameLoad = 0;
    add(effect::NavigateGame{s_.game, s_.start});
    return;
  }
  if (phase != PlayerPhase::Loading && phase != PlayerPhase::CountingDown && phase != PlayerPhase::Playing) return;
  if (s_.phase == PlayerPhase::CountingDown) {
    add(effect::StopCountdown{});
    s_.adRemaining = 0;
  }
  forgetAdvert();
  s_.skipAdOnce = false;
  s_.gameLoad = 0;
  add(effect::HideGame{});
  setShown(phase == PlayerPhase::Loading ? PlayerPhase::LoadFailed : PlayerPhase::PlayEnded);
  status(phase == PlayerPhase::Loading ? playerWindowTexts.processEndedWhileLoading
                                       : playerWindowTexts.processEndedWhilePlaying);
}

// A page that stops answering may still recover: it is ended at the next
// start or when its window closes. One that stops answering while this
// start loads holds the load: it is ended now and the start tried once more
// in a fresh process; after that it is left to the next start.
void Transition::operator()(const event::ProcessResponsive& e) {
  s_.pageHung = !e.responsive;
  if (!s_.pageHung || s_.retried) return;
  const PlayerPhase phase = shown();
  if (phase != PlayerPhase::Loading) return;
  add(effect::EndGameProcess{});
  s_.pageHung = false;
  s_.retried = true;
  s_.gameLoad = 0;
  add(effect::NavigateGame{s_.game, s_.start});
}

// The advertisement goes in any case; with the help page up the game waits
// beneath it and shows when the help page closes.
void Transition::showGame() {
  forgetAdvert();
  if (helpUp()) {
    s_.beneathHelp = PlayerPhase::Playing;
    return;
  }
  s_.phase = PlayerPhase::Playing;
  add(effect::ShowGame{});
}

void Transition::startCountdown() {
  if (helpUp()) leaveHelp();
  s_.phase = PlayerPhase::CountingDown;
  s_.adRemaining = settings_.adSeconds;
  status(countdownText(s_.adRemaining));
  add(effect::StartCountdown{});
  add(effect::DropHelp{});
  add(effect::HideGame{});
  add(effect::ShowAdvert{s_.adPage});
}

void Transition::operator()(const event::AdTick&) {
  if (s_.phase != PlayerPhase::CountingDown) {
    add(effect::StopCountdown{});  // a tick left over from a countdown that has ended
    return;
  }
  --s_.adRemaining;
  status(countdownText(s_.adRemaining));
  if (s_.adRemaining < 1) {
    add(effect::StopCountdown{});
    showGame();
  }
}

void Transition::operator()(const event::AdLinkOpened&) {
  s_.adRemaining = 0;
  if (!s_.browseShown) s_.adClicked = true;
}

void Transition::operator()(const event::HelpPressed&) {
  if (s_.adRemaining > 0) return;
  switch (s_.phase) {
    case PlayerPhase::Help:
      return closeHelp();
    case PlayerPhase::Loading:
    case PlayerPhase::Playing:
    case PlayerPhase::Unplayable:
    case PlayerPhase::PlayEnded:
    case PlayerPhase::LoadFailed:
      break;
    case PlayerPhase::NoGame:
    case PlayerPhase::CountingDown:
    case PlayerPhase::FetchingHelp:  // a second press while the page is fetched
      return;
  }
  s_.beneathHelp = s_.phase;
  s_.phase = PlayerPhase::FetchingHelp;
  add(effect::SetHelpCaption{std::string(actionTexts.backToGame)});
  add(effect::HideGame{});
  // The browse page that shows while the game loads would cover the help
  // page; it comes back on this start's page if the help page closes first.
  add(effect::DropAdvert{});
  add(effect::FetchHelp{s_.game, s_.start});
}

// The fetch dispatched events: a countdown, another start or the closed
// window took the help page's place, and it is not shown.
void Transition::operator()(const event::HelpFetched& e) {
  if (s_.phase != PlayerPhase::FetchingHelp || e.start != s_.start) return;
  s_.phase = PlayerPhase::Help;
  add(effect::ShowHelp{s_.game});
}

void Transition::closeHelp() {
  add(effect::DropHelp{});
  add(effect::SetHelpCaption{std::string(actionTexts.showHelp)});
  s_.phase = s_.beneathHelp;
  s_.beneathHelp = PlayerPhase::NoGame;
  if (s_.phase == PlayerPhase::Playing) {
    add(effect::ShowGame{});
  } else if (s_.phase == PlayerPhase::Loading && !s_.adPage.empty()) {
    // Back to the loading screen: the advertisement that was loading for
    // it loads again, shown when it showed.
    if (s_.browsePageWhileLoading)
      add(effect::ShowAdvert{s_.adPage});
    else
      add(effect::ReloadAdvert{s_.adPage});
  }
}

// The help page gives way to a countdown: the caption follows.
void Transition::leaveHelp() {
  add(effect::DropHelp{});
  add(effect::SetHelpCaption{std::string(actionTexts.showHelp)});
  s_.beneathHelp = PlayerPhase::NoGame;
}

// A page that keeps navigating restarts the game at most kRestartLimit
// times within kRestartSpanMs; beyond that its navigations are only
// cancelled and the game stays as it is.
void Transition::operator()(const event::ForeignNavigation& e) {
  if (s_.phase == PlayerPhase::NoGame) return;
  while (!s_.restarts.empty() && e.nowMs - s_.restarts.front() >= kRestartSpanMs) s_.restarts.pop_front();
  if (s_.restarts.size() >= static_cast<std::size_t>(kRestartLimit)) return;
  s_.restarts.push_back(e.nowMs);
  add(effect::PostRestart{s_.start});
}

// The posted restart acts only when no other start came since it was posted.
void Transition::operator()(const event::RestartPosted& e) {
  if (e.start != s_.start || s_.phase == PlayerPhase::NoGame) return;
  s_.skipAdOnce = true;
  start(s_.game);
}

// adRemaining keeps its value: help and replay stay blocked until the next
// game's own countdown sets it afresh.
void Transition::operator()(const event::WindowClosed&) {
  if (s_.pageHung) add(effect::EndGameProcess{});
  s_.pageHung = false;
  s_.phase = PlayerPhase::NoGame;
  s_.beneathHelp = PlayerPhase::NoGame;
  s_.minimised = false;  // the next window opens on screen
  s_.gameLoad = 0;
  s_.retried = false;
  s_.browsePageWhileLoading = false;
  s_.adPage.clear();
}

struct Describer {
  std::string operator()(const effect::HideGame&) const { return "HideGame"; }
  std::string operator()(const effect::ShowGame&) const { return "ShowGame"; }
  std::string operator()(const effect::FocusGame&) const { return "FocusGame"; }
  std::string operator()(const effect::NavigateGame& e) const { return "NavigateGame " + e.game.id; }
  std::string operator()(const effect::ClearGame&) const { return "ClearGame"; }
  std::string operator()(const effect::KeepCopy& e) const { return "KeepCopy " + e.game.id; }
  std::string operator()(const effect::RecordPlay& e) const { return "RecordPlay " + e.game.id; }
  std::string operator()(const effect::EndGameProcess&) const { return "EndGameProcess"; }
  std::string operator()(const effect::DrawAdvert& e) const {
    return "DrawAdvert " + std::to_string(e.low) + ".." + std::to_string(e.high);
  }
  std::string operator()(const effect::LoadAdvert& e) const {
    return "LoadAdvert " + e.address + (e.shown ? " shown" : " hidden");
  }
  std::string operator()(const effect::ShowAdvert& e) const { return "ShowAdvert " + e.address; }
  std::string operator()(const effect::ReloadAdvert& e) const { return "ReloadAdvert " + e.address; }
  std::string operator()(const effect::DropAdvert&) const { return "DropAdvert"; }
  std::string operator()(const effect::FetchHelp& e) const { return "FetchHelp " + e.game.id; }
  std::string operator()(const effect::ShowHelp& e) const { return "ShowHelp " + e.game.id; }
  std::string operator()(const effect::DropHelp&) const { return "DropHelp"; }
  std::string operator()(const effect::StartCountdown&) const { return "StartCountdown"; }
  std::string operator()(const effect::StopCountdown&) const { return "StopCountdown"; }
  std::string operator()(const effect::SetStatus& e) const { return "SetStatus " + e.text; }
  std::string operator()(const effect::SetHelpCaption& e) const { return "SetHelpCaption " + e.text; }
  std::string operator()(const effect::PostRestart&) const { return "PostRestart"; }
  std::string operator()(const effect::AddPlayTime& e) const {
    return "AddPlayTime " + e.game.id + " " + std::to_string(e.seconds);
  }
  std::string operator()(const effect::StartPlayTimer&) const { return "StartPlayTimer"; }
  std::string operator()(const effect::StopPlayTimer&) const { return "StopPlayTimer"; }
};

// The game counts as played while it is on screen: playing, not under the
// help page or the advertisement, its window not minimised (its movie is
// paused then).
bool counts(const SessionState& s) { return s.phase == PlayerPhase::Playing && !s.minimised; }

// The play clock follows what the transition left: it starts when the game
// comes on screen and playing, and stops when it leaves (the seconds go to
// the game it ran for, which a new start has replaced by now). Its timer
// runs with it; a tick writes the whole seconds so far.
void countPlayTime(SessionState& s, const GameRecord& counted, bool tick, std::int64_t nowMs, Effects& effects) {
  const bool wasRunning = s.playClock.running();
  const bool running = counts(s);
  if (wasRunning && !running) {
    Effects clock;
    clock.emplace_back(effect::StopPlayTimer{});
    if (const std::int64_t seconds = s.playClock.stop(nowMs); seconds > 0)
      clock.emplace_back(effect::AddPlayTime{counted, seconds});
    effects.insert(effects.begin(), clock.begin(), clock.end());
  } else if (!wasRunning && running) {
    s.playClock.start(nowMs);
    effects.emplace_back(effect::StartPlayTimer{});
  } else if (tick && running) {
    if (const std::int64_t seconds = s.playClock.takeWholeSeconds(nowMs); seconds > 0)
      effects.emplace_back(effect::AddPlayTime{s.game, seconds});
  } else if (tick) {
    effects.emplace_back(effect::StopPlayTimer{});  // a tick left over from a clock that has stopped
  }
}

}  // namespace

const char* phaseName(PlayerPhase phase) {
  switch (phase) {
    case PlayerPhase::NoGame: return "NoGame";
    case PlayerPhase::Loading: return "Loading";
    case PlayerPhase::CountingDown: return "CountingDown";
    case PlayerPhase::Playing: return "Playing";
    case PlayerPhase::Unplayable: return "Unplayable";
    case PlayerPhase::PlayEnded: return "PlayEnded";
    case PlayerPhase::LoadFailed: return "LoadFailed";
    case PlayerPhase::FetchingHelp: return "FetchingHelp";
    case PlayerPhase::Help: return "Help";
  }
  return "?";
}

std::string describeEffect(const PlayerEffect& effect) { return std::visit(Describer{}, effect); }

SessionStep stepSession(SessionState state, const PlayerEvent& event, const SessionSettings& settings,
                        std::int64_t nowMs) {
  const GameRecord counted = state.playClock.running() ? state.game : GameRecord{};
  Transition transition(state, settings);
  std::visit(transition, event);
  Effects effects = std::move(transition.effects);
  countPlayTime(state, counted, std::holds_alternative<event::PlayTimeTick>(event), nowMs, effects);
  return {std::move(state), std::move(effects)};
}

}  // namespace gb
