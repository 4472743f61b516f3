#pragma once
// The toolbar's actions, each on the game the player shows (the player
// session's game, passed in by the toolbar).
#include <string>

#include "catalogue/game_record.h"
#include "platform/platform.h"

namespace gb {

void addFavourite(const GameRecord& game);    // writes the favourite entry and confirms
void shareGame(const GameRecord& game);       // the share text onto the clipboard, then the system message box
void saveScreenshot(const GameRecord& game);  // the game browser's picture where the user says and under Pics/
void toggleHelp(const GameRecord& game);      // the game's help page in place of the game, or back
void replayGame(const GameRecord& game);      // restarts the game without an advertisement
// The toolbar's "全屏游戏": a first press maximises the player window above
// the panel, a press while it is maximised makes it full screen (the game
// over the whole screen, toolbar and title area hidden). The game does not
// matter; the parameter makes it one of the toolbar's actions.
void toggleFullScreen(const GameRecord& game);
// The player window's keys while the game has them: F11 makes the window full
// screen or puts it back where it was, Escape puts it back; true for a key
// used. Every other key belongs to the game.
bool fullScreenKey(std::uintptr_t key, std::intptr_t modifiers);

// A bitmap file (BMP) of the browser's content; empty when nothing could be captured.
std::string captureWindowBitmap(platform::WindowHandle browser);
// Fetches the game's page once and writes its help page to path (relative to
// the data root), with the key picture sheet beside it.
void buildHelpPage(const GameRecord& game, const std::string& path);

}  // namespace gb
