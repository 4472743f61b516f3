#include "base/wall_time.h"

#include <ctime>

namespace gb {

// The wall-clock fields are read as if they were UTC: timegm then counts the
// seconds between two local wall-clock times, without any time-zone offset.
std::int64_t secondsSince1970(const WallTime& time) {
  std::tm fields{};
  fields.tm_year = time.year - 1900;
  fields.tm_mon = time.month - 1;
  fields.tm_mday = time.day;
  fields.tm_hour = time.hour;
  fields.tm_min = time.minute;
  fields.tm_sec = time.second;
  return static_cast<std::int64_t>(timegm(&fields));
}

namespace {

WallTime wallTimeOf(const std::tm& fields) {
  return WallTime{fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
                  fields.tm_hour,        fields.tm_min,     fields.tm_sec};
}

}  // namespace

WallTime timeFromSeconds(std::int64_t seconds) {
  std::time_t value = static_cast<std::time_t>(seconds);
  std::tm fields{};
  if (!gmtime_r(&value, &fields)) return WallTime{};
  return wallTimeOf(fields);
}

WallTime nowWallTime() {
  std::time_t now = std::time(nullptr);
  std::tm fields{};
  if (!localtime_r(&now, &fields)) return WallTime{};
  return wallTimeOf(fields);
}

std::int64_t nowSeconds() { return secondsSince1970(nowWallTime()); }

}  // namespace gb
