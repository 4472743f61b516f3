#pragma once
// The pictures the program carries inside itself (made by
// assets/make_artwork.sh, embedded from assets/ at build time).
#include <string_view>

#include "base/picture_bytes.h"

namespace gb {

enum class BuiltinPicture {
  TitleBanner,  // 500 x 75 JPEG: default title picture, also the disabled button face
  MinimizeNormal, MinimizeHover, MinimizePressed,  // 28 x 20
  MaximizeNormal, MaximizeHover, MaximizePressed,  // 28 x 20
  RestoreNormal, RestoreHover, RestorePressed,     // 28 x 20, the maximise button while maximised
  CloseNormal, CloseHover, ClosePressed,           // 39 x 20
  ButtonNormal, ButtonHover, ButtonPressed,        // 79 x 30 button faces
  TabFrameSelected, TabFrameHover,                 // 61 x 61, transparent inside
  TabIconNewest, TabIconHot, TabIconAllGames, TabIconHistory, TabIconFavourites, TabIconSearch,  // 32 x 32
  // 25 x 25 toolbar pictures of the player, in toolbar order: heart (favourites),
  // penguin (share), envelope, camera (screenshot), speech bubble (help),
  // circular arrow (replay), full-screen frame.
  ToolHeart, ToolPenguin, ToolEnvelope, ToolCamera, ToolSpeechBubble, ToolCircularArrow, ToolFullScreen,
  KeySheet,  // 77 x 700 strip of key pictures for the help pages
};

// The embedded file name of the picture, e.g. "title_close_hover.png".
std::string_view builtinPictureFile(BuiltinPicture picture);

// The encoded bytes (a copy, as the registry keeps pictures).
PictureBytes builtinPicture(BuiltinPicture picture);

}  // namespace gb
