#pragma once
// A date and time as the screenshot names and the record tiles write it:
// "2010年3月3日9时5分". The day is always there; the time runs to its last
// part that is not zero (no time at all at midnight). Decimal numbers without
// leading zeros.
#include <string>

#include "base/wall_time.h"

namespace gb {

std::string dateTimeText(const WallTime& time);

}  // namespace gb
