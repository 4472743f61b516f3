// The player's window and what its browsers, timer and toolbar report: the
// one reusable top-level window, created on the first opening, reused while
// it is open, forgotten when the user closes it. Its own procedure sees what
// the skin procedure passes on: size changes (the layout), the countdown's
// ticks and the posted restart after a blocked navigation.
#include "player/player.h"

#include <chrono>

#include "player/game_browser_rules.h"
#include "player/game_view_preparation.h"
#include "player/player_actions.h"
#include "player/player_layout.h"
#include "player/player_place.h"
#include "player/player_window_build.h"
#include "player/player_window_parts.h"

namespace gb {
namespace {

using platform::WindowHandle;

std::int64_t steadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Beside the top-level window of opener; the designed place when the game
// comes from no window.
platform::Rect playerWindowRect(WindowHandle opener) {
  platform::Backend& backend = platform::backend();
  if (opener == 0 || !backend.isWindow(opener)) return kPlayerWindowRect;
  while (backend.parent(opener) != 0) opener = backend.parent(opener);
  return playerWindowPlace(backend.windowRect(opener), kPlayerWindowRect.width, kPlayerWindowRect.height,
                           backend.workArea());
}

}  // namespace

Player::Player(PlayerSettings settings) : settings_(std::move(settings)) {
  setClock({});
  setAdvertDraw({});
  setToolbarRunner({});
}

Player::~Player() {
  if (handles_.window != 0 && platform::hasBackend() && platform::backend().isWindow(handles_.window))
    platform::backend().destroyWindow(handles_.window);
}

void Player::setClock(std::function<std::int64_t()> clock) { clock_ = clock ? std::move(clock) : steadyMilliseconds; }

void Player::setAdvertDraw(AdvertDraw draw) { draw_ = draw ? std::move(draw) : AdvertDraw(clockSeededDraw); }

void Player::setToolbarRunner(std::function<void(ToolbarAction)> runner) {
  if (runner) {
    runner_ = std::move(runner);
    return;
  }
  runner_ = [this](ToolbarAction action) {
    if (ActionFunction run = actionFunction(action)) run(*this);
  };
}

// A copy runs: the action may open windows whose routines change the runner.
void Player::runToolbarAction(ToolbarAction action) {
  const std::function<void(ToolbarAction)> runner = runner_;
  runner(action);
  send(event::ActionDone{});
}

void Player::prepareGameView() const { gb::prepareGameView(settings_); }

SessionSettings Player::sessionSettings() const {
  return {settings_.adSeconds, settings_.adChance, settings_.adAddress, settings_.browseAddress,
          settings_.keepGameCopies};
}

void Player::open(const GameRecord& game, WindowHandle opener) {
  platform::Backend& backend = platform::backend();
  WindowHandle window = handles_.window;
  if (window == 0 || !backend.isWindow(window)) window = createWindow(game, opener);
  if (window == 0) return;
  backend.showWindow(window, true);
  send(event::Start{game});
}

WindowHandle Player::createWindow(const GameRecord& firstGame, WindowHandle opener) {
  platform::WindowSpec spec;
  spec.rect = playerWindowRect(opener);
  spec.visible = false;  // shown once built and laid out
  spec.proc = [this](WindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    return windowProc(window, message, wParam, lParam);
  };
  const WindowHandle window = platform::backend().createWindow(spec);
  if (window == 0) return 0;
  handles_ = PlayerWindow{};
  handles_.window = window;
  PlayerWindowParts parts;
  parts.gameEvents = gameBrowserEvents();
  parts.takePrepared = settings_.prepareGames;
  parts.pictureRoutine = [this](int, int pictureIndex, int) { runToolbarAction(pictureAction(pictureIndex)); };
  parts.captionRoutine = [this](int, int labelIndex, int) { runToolbarAction(captionAction(labelIndex)); };
  parts.onKey = [this](std::uintptr_t key, std::intptr_t modifiers) { return fullScreenKey(*this, key, modifiers); };
  BuiltPlayerWindow built = buildPlayerWindow(window, firstGame, parts);
  handles_.gameBrowser = built.gameBrowser;
  labels_ = std::move(built.labels);
  layoutPlayerWindow(handles_);
  return window;
}

std::intptr_t Player::windowProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                 std::intptr_t lParam) {
  switch (message) {
    case msg::Size:
      layoutPlayerWindow(handles_);
      break;
    case msg::Timer:
      if (wParam == kAdTimerId) send(event::AdTick{});
      return 0;
    case kRestartGameMessage:
      send(event::RestartPosted{static_cast<StartNumber>(wParam)});
      return 0;
    case msg::Destroy:
      // The browsers and the timer go with the window, after this; the
      // session's flags stay.
      if (handles_.window == window) {
        send(event::WindowClosed{});
        handles_ = PlayerWindow{};
        labels_ = PlayerLabels{};
      }
      break;
    default:
      break;
  }
  return platform::backend().defaultWindowProc(window, message, wParam, lParam);
}

// The browsers only report; the session decides.
platform::BrowserEvents Player::gameBrowserEvents() {
  platform::BrowserEvents events;
  events.aboutToNavigate = [this](const platform::NavigationRequest& request, bool& cancel) {
    onGameNavigation(request, cancel);
  };
  events.newWindow = onGameNewWindow;
  events.downloadComplete = [this](const platform::LoadReport& report) { send(event::LoadEnded{report}); };
  events.processResponsive = [this](bool responsive) { send(event::ProcessResponsive{responsive}); };
  events.contextMenu = allowContextMenu;
  return events;
}

// A foreign navigation is cancelled at once; restarting navigates this very
// browser, which waits until the browser has finished with the event.
void Player::onGameNavigation(const platform::NavigationRequest& request, bool& cancel) {
  if (gameMayNavigate(request, state_.game)) return;
  cancel = true;
  send(event::ForeignNavigation{clock_()});
}

// The advertisement and help browsers are made hidden over the player
// window when their pages are to show and destroyed when their pages go,
// so their web process ends while the game plays alone.
WindowHandle Player::advertBrowser() {
  if (handles_.adBrowser != 0 || handles_.window == 0) return handles_.adBrowser;
  platform::BrowserSpec spec;
  spec.parent = handles_.window;
  spec.rect = kAdBrowserRect;
  spec.visible = false;
  // The link opens in the desktop's browser: cancel stays as it is.
  spec.events.newWindow = [this](const std::string&, bool&) { send(event::AdLinkOpened{}); };
  handles_.adBrowser = platform::backend().createBrowser(spec);
  layoutPlayerWindow(handles_);  // the window may have changed size since it opened
  return handles_.adBrowser;
}

WindowHandle Player::helpBrowser() {
  if (handles_.helpBrowser != 0 || handles_.window == 0) return handles_.helpBrowser;
  platform::BrowserSpec spec;
  spec.parent = handles_.window;
  spec.rect = kGameBrowserRect;
  spec.visible = false;
  // The help page is made from the catalogue's text: it runs no script at all.
  spec.scripts = false;
  spec.events.contextMenu = allowContextMenu;
  handles_.helpBrowser = platform::backend().createBrowser(spec);
  layoutPlayerWindow(handles_);
  return handles_.helpBrowser;
}

void Player::dropBrowser(WindowHandle& browser) {
  const WindowHandle gone = browser;
  browser = 0;
  if (gone != 0) platform::backend().destroyWindow(gone);
}

}  // namespace gb
