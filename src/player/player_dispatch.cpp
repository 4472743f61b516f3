// The one dispatch: every event goes through the session's transition, and
// its effects are carried out here, in order. This is the only place that
// shows or hides a browser of the player. An effect that asks something of
// the world (a load's number, a draw, a fetched help page) answers with an
// event of its own, sent from here.
#include <filesystem>

#include "base/wall_time.h"
#include "catalogue/kept_games.h"
#include "catalogue/record_files.h"
#include "platform/web_address.h"
#include "player/game_keeper.h"
#include "player/player.h"
#include "player/player_actions.h"
#include "player/player_window_parts.h"
#include "skin/control_access.h"

namespace gb {

struct Player::Dispatch {
  Player& p;

  platform::Backend& backend() const { return platform::backend(); }
  const PlayerWindow& handles() const { return p.handles_; }

  void operator()(const effect::HideGame&) const { backend().showWindow(handles().gameBrowser, false); }

  void operator()(const effect::ShowGame&) const {
    const platform::WindowHandle game = handles().gameBrowser;
    if (game == 0) return;
    backend().showWindow(game, true);
    // One pixel wider and back: the page lays itself out for the shown browser.
    const platform::Rect screen = backend().windowRect(game);
    const platform::Rect parent = backend().windowRect(handles().window);
    platform::Rect place{screen.left - parent.left, screen.top - parent.top, screen.width, screen.height};
    ++place.width;
    backend().moveWindow(game, place, false);
    --place.width;
    backend().moveWindow(game, place, false);
    backend().focusWindow(game);
  }

  void operator()(const effect::FocusGame&) const {
    if (handles().gameBrowser != 0) backend().focusWindow(handles().gameBrowser);
  }

  // A Flash game with a whole kept copy plays from it, the network untouched;
  // any other game plays from its site.
  void operator()(const effect::NavigateGame& e) const {
    const platform::WindowHandle browser = handles().gameBrowser;
    const GameRecord& game = e.game;
    backend().setAccessibleName(browser, game.name);  // screen readers call the game area by the game
    bool navigated = false;
    if (platform::isFlashAddress(game.address))
      if (const auto kept = usableKeptGame(game.id, game.address))
        navigated = backend().navigateWithLocalMovie(browser, game.address, *kept);
    if (!navigated) navigated = backend().navigate(browser, game.address);
    if (navigated) p.send(event::LoadBegan{e.start, backend().browserLoad(browser)});
  }

  void operator()(const effect::ClearGame&) const { backend().clearBrowser(handles().gameBrowser); }

  void operator()(const effect::KeepCopy& e) const {
    if (!usableKeptGame(e.game.id, e.game.address)) keepGameInBackground(e.game);
  }

  // The game plays whether or not its start reached the history file; the
  // search index remembered it already and the next start catches up.
  void operator()(const effect::RecordPlay& e) const { static_cast<void>(recordPlay(e.game, nowSeconds())); }

  void operator()(const effect::EndGameProcess&) const { backend().endBrowserProcess(handles().gameBrowser); }

  void operator()(const effect::DrawAdvert& e) const {
    p.send(event::AdvertDrawn{e.start, p.draw_(DrawRange{e.low, e.high})});
  }

  // The browser is told only web addresses; navigate refuses any other,
  // which simply leaves the advertisement browser without a page.
  void operator()(const effect::LoadAdvert& e) const {
    const platform::WindowHandle ad = p.advertBrowser();
    if (e.shown) backend().showWindow(ad, true);
    static_cast<void>(backend().navigate(ad, e.address));
  }

  void operator()(const effect::ShowAdvert& e) const { backend().showWindow(advertOn(e.address), true); }
  void operator()(const effect::ReloadAdvert& e) const { static_cast<void>(advertOn(e.address)); }

  // The advertisement browser, made again on its page when the help page had
  // taken its place.
  platform::WindowHandle advertOn(const std::string& address) const {
    if (handles().adBrowser != 0 || address.empty()) return p.advertBrowser();
    const platform::WindowHandle ad = p.advertBrowser();
    static_cast<void>(backend().navigate(ad, address));
    return ad;
  }

  void operator()(const effect::DropAdvert&) const { p.dropBrowser(p.handles_.adBrowser); }

  // The fetch waits on the network and dispatches events meanwhile.
  void operator()(const effect::FetchHelp& e) const {
    fetchHelpPage(e.game, p.settings_.catalogueSite);
    p.send(event::HelpFetched{e.start});
  }

  void operator()(const effect::ShowHelp& e) const {
    const platform::WindowHandle help = p.helpBrowser();
    if (help == 0) return;
    backend().showFile(help, helpPageFile(e.game));
    backend().showWindow(help, true);
    backend().showWindow(handles().gameBrowser, false);
    backend().redrawBrowser(help);
  }

  void operator()(const effect::DropHelp&) const { p.dropBrowser(p.handles_.helpBrowser); }

  void operator()(const effect::StartCountdown&) const {
    backend().setTimer(handles().window, kAdTimerId, kAdTimerPeriodMs);
  }
  void operator()(const effect::StopCountdown&) const { backend().killTimer(handles().window, kAdTimerId); }

  void operator()(const effect::SetStatus& e) const {
    ControlAccess::setLabelCaption(handles().window, p.labels_.statusLabel2, e.text);
  }
  void operator()(const effect::SetHelpCaption& e) const {
    ControlAccess::setLabelCaption(handles().window, p.labels_.helpCaption(), e.text);
  }

  void operator()(const effect::PostRestart& e) const {
    backend().postMessage(handles().window, kRestartGameMessage, static_cast<std::uintptr_t>(e.start), 0);
  }
};

// Effects that touch the window wait for one; a start opens it first, so
// without one only the play record is left to keep.
void Player::send(const PlayerEvent& event) {
  SessionStep step = stepSession(state_, event, sessionSettings());
  state_ = std::move(step.state);
  const Dispatch dispatch{*this};
  for (const PlayerEffect& effect : step.effects) {
    if (handles_.window == 0 && !std::holds_alternative<effect::RecordPlay>(effect)) continue;
    std::visit(dispatch, effect);
  }
}

}  // namespace gb
