#include "player/toolbar_routing.h"

#include "player/player_actions.h"
#include "player/player_session.h"
#include "player/saves_window.h"

namespace gb {
namespace {

void runAction(ToolbarAction action) {
  if (ActionFunction run = actionFunction(action)) run(playerSession().game());
}

ToolbarRunner& toolbarRunner() {
  static ToolbarRunner runner = runAction;
  return runner;
}

// A copy runs: the action may open windows whose routines change the runner.
// Afterwards the keys go back to the game if it is on screen: the press (and
// a dialog or message box) took them.
void route(ToolbarAction action) {
  const ToolbarRunner runner = toolbarRunner();
  runner(action);
  playerSession().keysToGame();
}

}  // namespace

ToolbarAction pictureAction(int pictureIndex) {
  for (const ToolbarRow& row : kToolbarRows)
    if (row.picture == pictureIndex) return row.action;
  return ToolbarAction::None;
}

ToolbarAction captionAction(int labelIndex) {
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

ControlRoutine toolbarPictureRoutine() {
  return [](int, int pictureIndex, int) { route(pictureAction(pictureIndex)); };
}

ControlRoutine toolbarCaptionRoutine() {
  return [](int, int labelIndex, int) { route(captionAction(labelIndex)); };
}

void setToolbarRunner(ToolbarRunner runner) { toolbarRunner() = runner ? std::move(runner) : ToolbarRunner(runAction); }

}  // namespace gb
