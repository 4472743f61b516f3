#pragma once
// The question the screenshot action puts to the save dialog.
#include "platform/platform.h"

namespace gb {

// The save dialog of the player: bitmap files, ".Bmp" added to a bare name.
platform::SaveDialogSpec screenshotSaveDialog();

}  // namespace gb
