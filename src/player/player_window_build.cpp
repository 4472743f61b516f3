#include "player/player_window_build.h"

#include <array>
#include <string_view>

#include "assets.h"
#include "base/base_texts.h"
#include "base/host_settings.h"
#include "catalogue/game_record.h"
#include "player/game_browser_rules.h"
#include "player/player_actions.h"
#include "player/player_session.h"
#include "player/player_state.h"
#include "player/player_texts.h"
#include "player/player_window_parts.h"
#include "player/toolbar_routing.h"
#include "skin/skin_manager.h"

namespace gb {
namespace {

using platform::WindowHandle;

// The toolbar's pictures, in picture-index order.
constexpr std::array<std::string_view, 7> kToolPictures{
    "tool_heart.png",       "tool_penguin.png",        "tool_envelope.png",   "tool_camera.png",
    "tool_speech_bubble.png", "tool_circular_arrow.png", "tool_full_screen.png",
};

// A hidden browser over the window; the events are filled in by the caller.
platform::BrowserSpec hiddenBrowser(WindowHandle window, const platform::Rect& rect) {
  platform::BrowserSpec spec;
  spec.parent = window;
  spec.rect = rect;
  spec.visible = false;
  return spec;
}

void createBrowsers(WindowHandle window) {
  PlayerWindow& handles = playerWindow();
  platform::Backend& backend = platform::backend();

  platform::BrowserSpec game = hiddenBrowser(window, kGameBrowserRect);
  game.events.aboutToNavigate = onGameNavigation;
  game.events.newWindow = onGameNewWindow;
  game.events.downloadComplete = [] { playerSession().gameLoaded(); };
  game.events.contextMenu = allowContextMenu;
  game.websiteData = dataPath(kGameWebDataFolder);
  game.takePrepared = playerSettings().prepareGames;
  handles.gameBrowser = backend.createBrowser(game);

  // The help and advertisement browsers are made when their pages are to
  // show (side_browsers.h).
}

void addStatusLabels(WindowHandle window, int outerWidth) {
  PlayerState& state = playerState();
  const PlayerWindowTexts& t = playerWindowTexts;
  const int left = static_cast<int>(outerWidth / 2.0 - 150);
  const LabelOptions centred{.centred = 1};
  state.statusLabel1 = SkinManager::addLabel(window, {left, kStatusLabel1Top, kStatusLabelWidth, kStatusLabelHeight},
                                             std::string(productName).append(t.loadingStatusTail), centred);
  state.statusLabel2 = SkinManager::addLabel(window, {left, kStatusLabel2Top, kStatusLabelWidth, kStatusLabelHeight},
                                             std::string(t.loadingHint), centred);
}

void addToolbar(WindowHandle window, int outerHeight) {
  const int top = outerHeight - kToolbarBottomGap;
  // While the game does not have the keys (loading, the help page), Tab
  // reaches the pictures that act; Enter presses them.
  for (std::size_t i = 0; i < kToolPictures.size(); ++i) {
    const int acts = pictureAction(static_cast<int>(i) + 1) != ToolbarAction::None ? 1 : 0;
    SkinManager::addPicture(window, {kToolbarFirstLeft, top, kToolPictureSize, kToolPictureSize},
                            assets::copy(kToolPictures[i]), {.onPress = toolbarPictureRoutine(), .focusable = acts});
  }
  const LabelOptions caption{.onClick = toolbarCaptionRoutine()};
  std::array<std::string, 6>& names = playerState().captionLabels;
  for (std::size_t i = 0; i < names.size(); ++i)
    names[i] = SkinManager::addLabel(window, {kToolbarFirstLeft, top, kCaptionLabelWidth, kCaptionLabelHeight},
                                     std::string(playerWindowTexts.toolbarCaptions[i]), caption);
}

}  // namespace

void buildPlayerWindow(WindowHandle window, const GameRecord& firstGame) {
  platform::Backend& backend = platform::backend();
  // Set once: reusing the window for another game keeps the first caption.
  backend.setCaption(window, firstGame.name + std::string(playerWindowTexts.captionSeparator) + productName);

  WindowLook look;
  look.titleHeight = kPlayerTitleHeight;
  SkinManager::skinWindow(window, kWindowTopLevel, look, WindowDefaults{},
                          {.onKey = [](int, std::uintptr_t key, std::intptr_t modifiers) {
                            return fullScreenKey(key, modifiers);
                          }});

  playerWindow().window = window;
  createBrowsers(window);
  // The countdown waits for the first loaded game.
  backend.killTimer(window, kAdTimerId);

  const platform::Rect outer = backend.windowRect(window);
  addStatusLabels(window, outer.width);
  addToolbar(window, outer.height);
}

}  // namespace gb
