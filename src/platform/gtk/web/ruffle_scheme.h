#pragma once
// The private URI scheme that serves the Flash player's files (Ruffle's
// script, its core modules and its WebAssembly) to the pages that show a
// Flash movie, and the local copies of movies the program plays. Only the
// player's files of one folder, by plain name, and the movie files handed to
// servedMovieAddress are served.
#include <webkit2/webkit2.h>

#include <filesystem>
#include <string>

namespace gb::platform {

// "gamebox-ruffle://player/": where the wrapper page finds the player.
inline constexpr const char* kRuffleScheme = "gamebox-ruffle";
inline constexpr const char* kRuffleBase = "gamebox-ruffle://player/";
// "gamebox-ruffle://movie/N.swf": a local movie file.
inline constexpr const char* kLocalMovieBase = "gamebox-ruffle://movie/";

// The address the scheme serves file at, from now on, for the life of the
// process; the same file keeps its address. UI thread.
std::string servedMovieAddress(const std::filesystem::path& file);

// The view may read the local movies the scheme serves: the game browser's
// view, in which the program starts a kept copy. Other views are refused.
void markKeptCopyViewer(GtkWidget* view);

// The player's folder: $GAMEBOX_RUFFLE_DIR when set, else the installed copy
// (share/gamebox/ruffle beside the program's bin/), else "ruffle" beside the
// executable, else the source tree's copy (compiled in). Empty when none of
// them holds ruffle.js (flash_player_folder.h).
std::filesystem::path ruffleFolder();

// Registers the scheme on the context, secure and CORS-enabled so that a
// page from an http origin may load the script and fetch the WebAssembly.
void registerRuffleScheme(WebKitWebContext* context);

}  // namespace gb::platform
