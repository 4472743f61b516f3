#pragma once
// The program's spine: the order in which it comes up, the remote settings
// read at every start (with the update check that may end it at once), and
// what happens when the main window closes. To understand the program, start
// reading startProgram in start_program.cpp.
#include <string_view>

#include "app/remote_settings.h"
#include "platform/platform.h"
#include "player/player_state.h"

namespace gb {

class Player;

// The entry every front end calls once it has installed its platform backend
// (main.cpp installs the GTK one, tests the headless one). Creates the global
// state, loads the main window (whose creation attaches the pages and starts
// reading the remote settings on a thread) and runs the message loop. Returns
// the process exit code: 0 after the main window was closed, and 0 when the
// remote settings announce an update (told once the main window has shown).
// A start on a data root that another copy holds asks that copy to present
// its main window and returns 0 at once (1 when the holder does not answer).
int startProgram();

// Handler of the main window's creation: setMainCaption, the settings of an
// empty text, then attachPages; the settings text itself is read without
// holding the window and applied when it comes (loadRemoteSettings). True:
// the creation goes on. The pages' tiles play with player.
bool onMainWindowCreated(platform::WindowHandle mainWindow, Player& player);

// Caption = productName + " " + productVersion + " 官方网站: " + homePage.
void setMainCaption(platform::WindowHandle mainWindow);

// Takes the settings text fetched from vendorSite + "/GameBox/Up.Txt" and
// fills remoteSettings() and the player's settings from it. When the text
// announces an update it tells the user, opens the update page (web
// addresses only), ends the program with exit code 0 and returns false.
// UI thread, with the main window shown.
bool loadRemoteSettings(std::string_view settingsText);

// True once the settings text of this run has been read and applied (also
// when its fetch failed). UI thread.
bool remoteSettingsRead();

// Fills remoteSettings() and hands the values to the program's player (while
// startProgram runs). UI thread.
void applyRemoteSettings(const RemoteSettings& settings);

// What the player reads of the remote and host settings: the countdown, its
// pages, the sites, and the process-wide choices (copies kept; the prepared
// game view unless $GAMEBOX_PREPARE_GAMES turns it off).
PlayerSettings playerSettingsFrom(const RemoteSettings& settings);

// Brings the main window to the front (shown, un-minimised, focused): what a
// later start on the same data root asks of this copy before it ends.
void presentMainWindow(platform::WindowHandle mainWindow);

// Handler of the main window's close request, never refused: opens the home
// page and ends the program with exit code 0.
void onMainWindowClosing();

// Ends the program with the exit code: the loop stops, or, before the loop
// runs, startProgram returns the code once the main window's creation ends.
void endProgram(int exitCode);

}  // namespace gb
