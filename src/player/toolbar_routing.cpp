/*
 * Finds a toolbar control's index in kToolbarRows and turns that row's action into the player
 * function to run; an index outside the table ends as a null function pointer, which a caller must
 * check before calling.
 */
#include "player/toolbar_routing.h"

#include "player/player_actions.h"
#include "player/saves_window.h"

namespace gb {

ToolbarAction pictureAction(int pictureIndex) {
  for (const ToolbarRow& row : kToolbarRows)
    if (row.picture == pictureIndex) return row.action;
  return ToolbarAction::None;
}

ToolbarAction captionAction(int labelIndex) {
  // The Screenshot row holds label 0, so without this line index 0 would come back as Screenshot.
  if (labelIndex == 0) return ToolbarAction::None;  // 0 marks "no caption" in the table
  for (const ToolbarRow& row : kToolbarRows)
    if (row.label == labelIndex) return row.action;
  return ToolbarAction::None;
}

ActionFunction actionFunction(ToolbarAction action) {
  switch (action) {
    case ToolbarAction::AddFavourite: return addFavourite;
    case ToolbarAction::Share: return shareGame;
    case ToolbarAction::Saves: return showGameSaves;
    case ToolbarAction::Screenshot: return saveScreenshot;
    case ToolbarAction::Help: return toggleHelp;
    case ToolbarAction::Replay: return replayGame;
    case ToolbarAction::FullScreen: return toggleFullScreen;
    case ToolbarAction::None: break;
  }
  return nullptr;
}

}  // namespace gb
