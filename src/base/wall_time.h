#pragma once
// Wall-clock time as the list files keep it: seconds since 1970 counted on the
// local clock, without any time zone attached.
#include <cstdint>

namespace gb {

struct WallTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  bool operator==(const WallTime&) const = default;
};
WallTime nowWallTime();
std::int64_t secondsSince1970(const WallTime& time);
WallTime timeFromSeconds(std::int64_t seconds);
// Seconds since 1970 of the local clock now.
std::int64_t nowSeconds();

}  // namespace gb
