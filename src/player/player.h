#pragma once
// The player: one object, owned by the application (tests make their own),
// that holds the player window's handles, its settings and its session. It
// is what the pages play a game with (open). What its browsers, its timer
// and its toolbar report it turns into events of the session
// (player_session.h); the effects of each transition it carries out in one
// dispatch (player_dispatch.cpp), the only place that decides which browser
// shows. UI thread only.
#include <cstdint>
#include <filesystem>
#include <functional>

#include "catalogue/game_record.h"
#include "platform/platform.h"
#include "player/advert_gate.h"
#include "player/player_session.h"
#include "player/player_state.h"
#include "player/toolbar_routing.h"

namespace gb {

class Player {
 public:
  explicit Player(PlayerSettings settings = {});
  // Closes the player window if it is open.
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // What every page does to play a game: the player window opens (the open
  // one is reused) and the game starts in it. A new window opens beside the
  // top-level window of opener (player_place.h); without one, at its
  // designed place.
  void open(const GameRecord& game, platform::WindowHandle opener = 0);
  // The event applied to the session and its effects carried out.
  void send(const PlayerEvent& event);

  const SessionState& session() const { return state_; }
  // The game of the latest start (the one the toolbar acts on).
  const GameRecord& game() const { return state_.game; }
  PlayerSettings& settings() { return settings_; }
  const PlayerSettings& settings() const { return settings_; }
  // The open window's handles (all 0 while none is open) and its labels' names.
  const PlayerWindow& window() const { return handles_; }
  const PlayerLabels& labels() const { return labels_; }
  // Where the user saved the run's last screenshot; empty before the first.
  std::filesystem::path& screenshotFolder() { return screenshotFolder_; }

  // The advertisement and help browsers, made hidden over the open window
  // when they do not exist (0 while no window is open). The dispatch makes
  // them when their pages are to show and destroys them when their pages
  // go, so their web process ends while the game plays alone.
  platform::WindowHandle advertBrowser();
  platform::WindowHandle helpBrowser();

  // The prepared game view, asked of the backend under the catalogue site's
  // origin, unless the settings turn it off.
  void prepareGameView() const;

  // A toolbar action as the toolbar runs it: its function, then the keys
  // back to the game on screen (the press, a dialog or a message box took them).
  void runToolbarAction(ToolbarAction action);

  // Test seams: the clock of the restart bound (ms of a monotonic clock),
  // the advertisement's draw and what the toolbar does with an action.
  // Empty ones put the defaults back.
  void setClock(std::function<std::int64_t()> clock);
  void setAdvertDraw(AdvertDraw draw);
  void setToolbarRunner(std::function<void(ToolbarAction)> runner);

 private:
  struct Dispatch;  // player_dispatch.cpp: one overload per effect

  platform::WindowHandle createWindow(const GameRecord& firstGame, platform::WindowHandle opener);
  std::intptr_t windowProc(platform::WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                           std::intptr_t lParam);
  platform::BrowserEvents gameBrowserEvents();
  void onGameNavigation(const platform::NavigationRequest& request, bool& cancel);
  void dropBrowser(platform::WindowHandle& browser);
  SessionSettings sessionSettings() const;

  PlayerSettings settings_;
  PlayerLabels labels_;
  PlayerWindow handles_;
  SessionState state_;
  std::function<std::int64_t()> clock_;
  AdvertDraw draw_;
  std::function<void(ToolbarAction)> runner_;
  std::filesystem::path screenshotFolder_;
};

}  // namespace gb
