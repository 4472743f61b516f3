#include "player/player_place.h"

#include <algorithm>

namespace gb {
namespace {

// One axis: the opener starts at start; the window is length long; the area
// runs from areaStart for areaLength.
int placeOnAxis(int start, int length, int areaStart, int areaLength) {
  const int areaEnd = areaStart + areaLength;
  const auto fits = [&](int at) { return at >= areaStart && at + length <= areaEnd; };
  if (fits(start + kPlayerOffset)) return start + kPlayerOffset;
  if (fits(start - kPlayerOffset)) return start - kPlayerOffset;
  return std::clamp(start + kPlayerOffset, areaStart, std::max(areaStart, areaEnd - length));
}

}  // namespace

platform::Rect playerWindowPlace(const platform::Rect& opener, int width, int height, const platform::Rect& workArea) {
  return {placeOnAxis(opener.left, width, workArea.left, workArea.width),
          placeOnAxis(opener.top, height, workArea.top, workArea.height), width, height};
}

}  // namespace gb
