#pragma once
// The advertisement and help browsers live only while their page is to show
// (or, for the advertisement, loads to be shown by the countdown): each is
// made hidden over the player window when asked for and destroyed when its
// page goes, so their web process ends while the game plays alone. Their
// handles are in playerWindow(), 0 while they do not exist.
#include "platform/platform.h"

namespace gb {

// The advertisement browser, made hidden where the layout puts it when it
// does not exist; 0 while no player window is open.
platform::WindowHandle advertBrowser();
void dropAdvertBrowser();

// The help browser (no scripts), likewise.
platform::WindowHandle helpPageBrowser();
void dropHelpPageBrowser();

}  // namespace gb
