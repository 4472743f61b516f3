#pragma once
// The toolbar's actions on the current game record.
#include <string>

#include "platform/platform.h"

namespace gb {

void addFavourite();     // writes the favourite entry and confirms
void shareGame();        // the share text onto the clipboard, then the system message box
void saveScreenshot();   // the game browser's picture where the user says and under Pics/
void toggleHelp();       // the game's help page in place of the game, or back
void replayGame();       // restarts the game without an advertisement
void toggleFullScreen(); // maximises the player window above the panel, or restores it

// A bitmap file (BMP) of the browser's content; empty when nothing could be captured.
std::string captureWindowBitmap(platform::WindowHandle browser);
// Fetches the current game's page once and writes its help page to path
// (relative to the data root), with the key picture sheet beside it.
void buildHelpPage(const std::string& path);

}  // namespace gb
