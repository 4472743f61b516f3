#include "platform/flash_player_folder.h"

#include <system_error>

namespace gb::platform {
namespace {
namespace fs = std::filesystem;

bool holdsPlayer(const fs::path& folder) {
  std::error_code error;
  return !folder.empty() && fs::is_regular_file(folder / "ruffle.js", error);
}

}  // namespace

// The installed copy comes before the build tree's: an installed program
// must play with the files installed beside it even when the tree it was
// built from is still on the machine.
fs::path findFlashPlayerFolder(const FlashPlayerPlaces& places) {
  if (places.chosen && *places.chosen) return holdsPlayer(places.chosen) ? fs::path(places.chosen) : fs::path();
  const bool knowsExecutable = !places.executableFolder.empty();
  const fs::path candidates[] = {
      knowsExecutable && !places.installedRelative.empty()
          ? (places.executableFolder / places.installedRelative).lexically_normal()
          : fs::path(),
      knowsExecutable ? places.executableFolder / "ruffle" : fs::path(),
      places.buildTree,
  };
  for (const fs::path& folder : candidates)
    if (holdsPlayer(folder)) return folder;
  return {};
}

}  // namespace gb::platform
