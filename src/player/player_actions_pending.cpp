// Stand-ins for the toolbar's actions until their own file arrives; they do
// nothing, so the player window links and its tests run without them.
#include "player/player_actions.h"

namespace gb {

void addFavourite() {}
void shareGame() {}
void saveScreenshot() {}
void toggleHelp() {}
void replayGame() {}
void toggleFullScreen() {}
std::string captureWindowBitmap(platform::WindowHandle) { return {}; }
void buildHelpPage(const std::string&) {}

}  // namespace gb
