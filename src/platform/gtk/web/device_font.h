#pragma once
// The font the Flash player draws device text with (text in a font the
// movie does not embed, such as "宋体" or "_sans"): the system's Chinese
// font, as fontconfig knows it. Ruffle's own device font has Latin glyphs
// only, and it reads single-face font files, no collections.
#include <filesystem>
#include <optional>
#include <string>

namespace gb::platform {

struct DeviceFontFile {
  std::filesystem::path file;  // a TrueType or OpenType file of one face
  std::string family;          // its family name, as the file itself names it
};

// Looked up once per process; none when no such font is installed.
const std::optional<DeviceFontFile>& chineseDeviceFont();

// Where the private scheme serves that font's file.
inline constexpr const char* kDeviceFontAddress = "gamebox-ruffle://font/chinese";

}  // namespace gb::platform
