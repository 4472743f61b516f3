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
// Maximises the player window above the panel, or restores it; the game does
// not matter, the parameter makes it one of the toolbar's actions.
void toggleFullScreen(const GameRecord& game);

// A bitmap file (BMP) of the browser's content; empty when nothing could be captured.
std::string captureWindowBitmap(platform::WindowHandle browser);
// Fetches the game's page once and writes its help page to path (relative to
// the data root), with the key picture sheet beside it.
void buildHelpPage(const GameRecord& game, const std::string& path);

}  // namespace gb
