/*
 * Fills a newly created player window with its caption, skin, game browser, status labels and
 * toolbar. buildPlayerWindow runs the steps in order and collects the browser's handle and the
 * label names in one BuiltPlayerWindow, which it returns by value. The helpers keep no state of
 * their own: they take sizes from the window's outer rectangle and callbacks from
 * PlayerWindowParts.
 */
#include "player/player_window_build.h"

#include <array>
#include <string_view>

#include "assets.h"
#include "base/base_texts.h"
#include "base/host_settings.h"
#include "catalogue/game_record.h"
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

platform::WindowHandle createGameBrowser(WindowHandle window, const PlayerWindowParts& parts) {
  platform::BrowserSpec game;
  game.parent = window;
  game.rect = kGameBrowserRect;
  // Starts hidden, so the status labels are not covered while the first game loads.
  game.visible = false;
  game.events = parts.gameEvents;
  game.websiteData = dataPath(kGameWebDataFolder);
  game.takePrepared = parts.takePrepared;
  // The help and advertisement browsers are made when their pages are to show.
  return platform::backend().createBrowser(game);
}

void addStatusLabels(WindowHandle window, int outerWidth, PlayerLabels& labels) {
  const PlayerWindowTexts& t = playerWindowTexts;
  // 150 is half of kStatusLabelWidth, so the two must change together. A window 800 wide gives 400
  // - 150 = 250, and the label spans 250 to 550.
  const int left = static_cast<int>(outerWidth / 2.0 - 150);
  const LabelOptions centred{.centred = 1};
  labels.statusLabel1 = SkinManager::addLabel(window, {left, kStatusLabel1Top, kStatusLabelWidth, kStatusLabelHeight},
                                              std::string(productName).append(t.loadingStatusTail), centred);
  labels.statusLabel2 = SkinManager::addLabel(window, {left, kStatusLabel2Top, kStatusLabelWidth, kStatusLabelHeight},
                                              std::string(t.loadingHint), centred);
}

void addToolbar(WindowHandle window, int outerHeight, const PlayerWindowParts& parts, PlayerLabels& labels) {
  // For a height of 550 the top is 520, so the 25-pixel controls end at 545, above the bottom
  // edge.
  const int top = outerHeight - kToolbarBottomGap;
  // While the game does not have the keys (loading, the help page), Tab
  // reaches the pictures that act; Enter presses them.
  for (std::size_t i = 0; i < kToolPictures.size(); ++i) {
    // pictureAction counts pictures from 1 while i counts from 0, hence the + 1. A picture without
    // an action still gets the press routine but is left out of the Tab order.
    const int acts = pictureAction(static_cast<int>(i) + 1) != ToolbarAction::None ? 1 : 0;
    SkinManager::addPicture(window, {kToolbarFirstLeft, top, kToolPictureSize, kToolPictureSize},
                            assets::copy(kToolPictures[i]), {.onPress = parts.pictureRoutine, .focusable = acts});
  }
  const LabelOptions caption{.onClick = parts.captionRoutine};
  // Label i takes caption i, so both arrays must keep the same order and length. The names
  // returned by addLabel are the way to reach these labels later.
  for (std::size_t i = 0; i < labels.captionLabels.size(); ++i)
    labels.captionLabels[i] = SkinManager::addLabel(
        window, {kToolbarFirstLeft, top, kCaptionLabelWidth, kCaptionLabelHeight},
        std::string(playerWindowTexts.toolbarCaptions[i]), caption);
}

}  // namespace

// Expects a window that already has its final outer size, because the labels and toolbar are
// placed from it. Nothing here checks for a failed step: a browser that could not be created shows
// only in the returned handle.
BuiltPlayerWindow buildPlayerWindow(WindowHandle window, const GameRecord& firstGame, const PlayerWindowParts& parts) {
  platform::Backend& backend = platform::backend();
  // Set once: reusing the window for another game keeps the first caption.
  backend.setCaption(window, firstGame.name + std::string(playerWindowTexts.captionSeparator) + productName);

  WindowLook look;
  look.titleHeight = kPlayerTitleHeight;
  SkinManager::skinWindow(window, kWindowTopLevel, look, WindowDefaults{},
                          {.onKey = [onKey = parts.onKey](int, std::uintptr_t key, std::intptr_t modifiers) {
                            return onKey && onKey(key, modifiers);
                          }});

  BuiltPlayerWindow built;
  built.gameBrowser = createGameBrowser(window, parts);
  // The countdown waits for the first loaded game.
  backend.killTimer(window, kAdTimerId);

  const platform::Rect outer = backend.windowRect(window);
  addStatusLabels(window, outer.width, built.labels);
  addToolbar(window, outer.height, parts, built.labels);
  return built;
}

}  // namespace gb
