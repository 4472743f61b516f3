/*
 * Maps a BuiltinPicture to its embedded file name and that name to a copy of the bytes. The
 * enumerator's value is the index into kFiles, so a picture added to one list needs its entry at
 * the same place in the other.
 */
#include "skin/builtin_pictures.h"

#include <array>

#include "assets.h"

namespace gb {

namespace {

// In the order of the enumeration.
constexpr std::array<std::string_view, 32> kFiles = {
    "title_banner.jpg",
    "title_minimize_normal.png", "title_minimize_hover.png", "title_minimize_pressed.png",
    "title_maximize_normal.png", "title_maximize_hover.png", "title_maximize_pressed.png",
    "title_restore_normal.png",  "title_restore_hover.png",  "title_restore_pressed.png",
    "title_close_normal.png",    "title_close_hover.png",    "title_close_pressed.png",
    "button_normal.png", "button_hover.png", "button_pressed.png",
    "tab_frame_selected.png", "tab_frame_hover.png",
    "tab_icon_newest.png", "tab_icon_hot.png", "tab_icon_all_games.png", "tab_icon_history.png",
    "tab_icon_favourites.png", "tab_icon_search.png",
    "tool_heart.png", "tool_penguin.png", "tool_envelope.png", "tool_camera.png", "tool_speech_bubble.png",
    "tool_circular_arrow.png", "tool_full_screen.png",
    "keyboard.png",
};
// Compares counts, not order: KeySheet has to stay the last enumerator, here 31 + 1 == 32. Two
// swapped names would still compile and show the wrong picture.
static_assert(static_cast<std::size_t>(BuiltinPicture::KeySheet) + 1 == kFiles.size());

}  // namespace

std::string_view builtinPictureFile(BuiltinPicture picture) {
  // at() throws std::out_of_range for a number cast to the enumeration from outside its range.
  return kFiles.at(static_cast<std::size_t>(picture));
}

PictureBytes builtinPicture(BuiltinPicture picture) { return assets::copy(builtinPictureFile(picture)); }

}  // namespace gb
