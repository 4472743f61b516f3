#pragma once
// Where the player window opens: beside the window the game was chosen in,
// so that no control of one lies exactly over a control of the other (two
// close buttons on one spot turn a double click into closing both).
#include "platform/platform.h"

namespace gb {

// How far the player opens right of and below the window it was opened from.
inline constexpr int kPlayerOffset = 40;

// The player's rectangle (of size's width and height) for an opener at
// opener, kept inside the work area. Along each axis it stands kPlayerOffset
// after the opener, else kPlayerOffset before it when only that fits, else
// as near the first place as the area allows (a window larger than the area
// starts at its top left).
platform::Rect playerWindowPlace(const platform::Rect& opener, int width, int height, const platform::Rect& workArea);

}  // namespace gb
