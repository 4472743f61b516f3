#pragma once
// The toolbar's actions, each on the game the player shows (its session's
// game).
#include <filesystem>
#include <string>

#include "catalogue/game_record.h"
#include "platform/platform.h"

namespace gb {

class Player;

void addFavourite(Player& player);    // writes the favourite entry and confirms
void shareGame(Player& player);       // the share text onto the clipboard, then the system message box
void saveScreenshot(Player& player);  // the game browser's picture where the user says and under Pics/
void toggleHelp(Player& player);      // the game's help page in place of the game, or back
void replayGame(Player& player);      // restarts the game without an advertisement
// The toolbar's "全屏游戏": a first press maximises the player window above
// the panel, a press while it is maximised makes it full screen (the game
// over the whole screen, toolbar and title area hidden).
void toggleFullScreen(Player& player);
// The player window's keys while the game has them: F11 makes the window full
// screen or puts it back where it was, Escape puts it back; true for a key
// used. Every other key belongs to the game.
bool fullScreenKey(Player& player, std::uintptr_t key, std::intptr_t modifiers);

// A bitmap file (BMP) of the browser's content; empty when nothing could be captured.
std::string captureWindowBitmap(platform::WindowHandle browser);
// Fetches the game's page from the catalogue site once and writes its help
// page to path (relative to the data root), with the key picture sheet beside it.
void buildHelpPage(const GameRecord& game, const std::string& path, const std::string& catalogueSite);
// The game's help page, built when it is not there yet.
void fetchHelpPage(const GameRecord& game, const std::string& catalogueSite);
// Where the game's help page is.
std::filesystem::path helpPageFile(const GameRecord& game);

}  // namespace gb
