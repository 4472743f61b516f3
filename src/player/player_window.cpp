// The one player window: created on the first opening, reused while it is
// open, forgotten when the user closes it. Its own procedure sees what the
// skin procedure passes on: size changes (the layout), the countdown's ticks
// and the posted restart after a blocked navigation.
#include "player/player_window.h"

#include "player/game_browser_rules.h"
#include "player/player_layout.h"
#include "player/player_place.h"
#include "player/player_session.h"
#include "player/player_state.h"
#include "player/player_texts.h"
#include "player/player_window_build.h"
#include "player/player_window_parts.h"

namespace gb {
namespace {

using platform::WindowHandle;

std::intptr_t playerWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                               std::intptr_t lParam) {
  switch (message) {
    case msg::Size:
      layoutPlayerWindow();
      break;
    case msg::Timer:
      if (wParam == kAdTimerId) playerSession().adTick();
      return 0;
    case kRestartGameMessage:
      restartBlockedGame(wParam);
      return 0;
    case msg::Destroy:
      // The browsers and the timer go with the window; the session's flags stay.
      if (playerWindow().window == window) {
        playerWindow() = PlayerWindow{};
        playerSession().windowClosed();
      }
      break;
    default:
      break;
  }
  return platform::backend().defaultWindowProc(window, message, wParam, lParam);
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

WindowHandle createPlayerWindow(const GameRecord& firstGame, WindowHandle opener) {
  platform::WindowSpec spec;
  spec.rect = playerWindowRect(opener);
  spec.visible = false;  // shown once built and laid out
  spec.proc = playerWindowProc;
  const WindowHandle window = platform::backend().createWindow(spec);
  if (window == 0) return 0;
  buildPlayerWindow(window, firstGame);
  layoutPlayerWindow();
  return window;
}

}  // namespace

void openPlayer(const GameRecord& game, WindowHandle opener) {
  platform::Backend& backend = platform::backend();
  WindowHandle window = playerWindow().window;
  if (window == 0 || !backend.isWindow(window)) window = createPlayerWindow(game, opener);
  if (window == 0) return;
  backend.showWindow(window, true);
  startGame(game);
}

}  // namespace gb
