// The screenshot action: the game browser's picture as a bitmap file where
// the user says, and a copy under Pics/ named after the game and the time.
#include "player/screenshot.h"

#include <filesystem>
#include <fstream>
#include <string_view>

#include "base/encoding.h"
#include "base/file_names.h"
#include "base/host_settings.h"
#include "base/wall_time.h"
#include "catalogue/game_record.h"
#include "draw/bitmap_file.h"
#include "player/date_time_text.h"
#include "player/player_actions.h"
#include "player/player_files.h"
#include "player/player.h"
#include "player/player_texts.h"
#include "skin/message_box.h"

namespace gb {
namespace {

// Writes bytes as the whole file, replacing it. A write the file system
// refuses (a name too long, no permission) is left out silently.
//
// A plain write, not a write through a temporary beside the file: the user's
// file is replaced where it stands, and a copy name exactly as long as the
// file system allows is still written.
void writeScreenshotFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

platform::SaveDialogSpec screenshotSaveDialog(const GameRecord& game, const WallTime& taken,
                                              const std::filesystem::path& lastFolder) {
  platform::SaveDialogSpec spec;
  spec.title = std::string(playerWindowTexts.screenshotDialogTitle);
  spec.filterName = std::string(playerWindowTexts.screenshotFilterName);
  spec.filterPattern = "*.Bmp";
  spec.defaultExtension = "Bmp";
  std::error_code ignored;
  spec.folder = !lastFolder.empty() && std::filesystem::is_directory(lastFolder, ignored)
                    ? lastFolder
                    : platform::backend().picturesFolder();
  spec.fileName = withFileNameCharacters(game.name) + "_" + dateTimeText(taken) + ".Bmp";
  return spec;
}

std::string captureWindowBitmap(platform::WindowHandle browser) {
  platform::Backend& backend = platform::backend();
  if (!backend.isWindow(browser)) return {};
  platform::OwnedSurface picture = backend.captureBrowser(browser);
  if (!picture) return {};
  return draw::bitmapFileOf(picture.get());
}

// The game as it was when the button was pressed: the dialog and the
// capture dispatch events, and a start in that time (another game, a
// restart) or the closed window make the picture no longer this game's.
void saveScreenshot(Player& player) {
  platform::Backend& backend = platform::backend();
  const GameRecord game = player.game();  // a start meanwhile replaces the session's
  const StartNumber takenAt = player.session().start;
  const auto stillThisGame = [&] {
    return player.session().start == takenAt && backend.isWindow(player.window().gameBrowser) &&
           backend.isVisible(player.window().gameBrowser);
  };
  const auto fail = [] { showMessageBox(std::string(actionTexts.screenshotFailed), kButtonsOk); };
  // Help, the countdown or the loading screen cover the game: there is no picture of it to take.
  if (!stillThisGame()) return fail();

  const std::optional<std::filesystem::path> chosen = backend.saveFileDialog(
      player.window().window, screenshotSaveDialog(game, nowWallTime(), player.screenshotFolder()));
  if (!chosen) return;
  player.screenshotFolder() = chosen->parent_path();
  if (!stillThisGame()) return fail();
  const std::string bytes = captureWindowBitmap(player.window().gameBrowser);
  if (bytes.empty() || !stillThisGame()) return fail();
  writeScreenshotFile(*chosen, bytes);

  ensureDataFolder("Pics");
  const std::filesystem::path folder = dataPath("Pics");
  const std::filesystem::path copy = dataPath(gbkToUtf8(screenshotCopyPath(game, nowWallTime())));
  // The name's forbidden characters are replaced already; this keeps the
  // copy inside Pics/ whatever the name turned into.
  if (copy.parent_path() == folder) writeScreenshotFile(copy, bytes);

  showMessageBox(std::string(actionTexts.screenshotSaved), kButtonsOk);
}

}  // namespace gb
