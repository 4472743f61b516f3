#pragma once
// The player window's toolbar: which picture and which caption label runs
// which action. Pictures act on a left-button press, caption labels on a
// left-button release; the skin engine calls their routines with (window
// index, control index, 0). The envelope picture (3) and the caption label
// "保存游戏" (5) open the game's saves; the status labels (1 and 2) have no
// routine.
#include <array>

namespace gb {

enum class ToolbarAction { None, AddFavourite, Share, Saves, Screenshot, Help, Replay, FullScreen };

struct ToolbarRow {
  ToolbarAction action;
  int picture;  // picture index
  int label;    // label index; 0: no caption
};

inline constexpr std::array<ToolbarRow, 7> kToolbarRows{{
    {ToolbarAction::AddFavourite, 1, 3},
    {ToolbarAction::Share, 2, 4},
    {ToolbarAction::Saves, 3, 5},
    {ToolbarAction::Screenshot, 4, 0},
    {ToolbarAction::Help, 5, 6},
    {ToolbarAction::Replay, 6, 7},
    {ToolbarAction::FullScreen, 7, 8},
}};

// The action of a picture or label index; None for any index the table
// does not name.
ToolbarAction pictureAction(int pictureIndex);
ToolbarAction captionAction(int labelIndex);

class Player;

// The function behind an action (player_actions.h); null for None.
using ActionFunction = void (*)(Player& player);
ActionFunction actionFunction(ToolbarAction action);

}  // namespace gb
