#pragma once
// Which folder holds the Flash player's files (Ruffle's ruffle.js, its core
// modules and its WebAssembly). The installed program finds its own copy
// relative to its executable, so the install prefix may be anywhere; a program
// run from the build tree finds the copy scripts/setup.sh installed.
#include <filesystem>

namespace gb::platform {

struct FlashPlayerPlaces {
  const char* chosen = nullptr;               // $GAMEBOX_RUFFLE_DIR: when set, the only place looked at
  std::filesystem::path executableFolder;     // the running program's folder
  std::filesystem::path installedRelative;    // the installed copy, relative to executableFolder (or absolute)
  std::filesystem::path buildTree;            // the source tree's copy, known when the program was built
};

// The first place that holds ruffle.js: the chosen folder alone when one is
// chosen; else the installed copy, then "ruffle" beside the executable, then
// the build tree's copy. Empty when none does.
std::filesystem::path findFlashPlayerFolder(const FlashPlayerPlaces& places);

}  // namespace gb::platform
