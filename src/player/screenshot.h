#pragma once
// The screenshot action's parts: the save dialog's question and the plain
// file writes of the picture.
#include <filesystem>
#include <string_view>

#include "platform/platform.h"

namespace gb {

// The save dialog of the player: bitmap files, ".Bmp" added to a bare name.
platform::SaveDialogSpec screenshotSaveDialog();

// Writes bytes as the whole file, replacing it; false when the file system
// refused (a name too long, a missing folder, no permission).
bool writeScreenshotFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace gb
