/*
 * Joins each number to its word and picks how far the time runs by testing its parts from the
 * second upwards.
 */
#include "player/date_time_text.h"

#include "player/player_texts.h"

namespace gb {

std::string dateTimeText(const WallTime& time) {
  const DateTimeWords& w = dateTimeWords;
  auto part = [](int value, std::string_view word) { return std::to_string(value).append(word); };
  std::string text = part(time.year, w.year) + part(time.month, w.month) + part(time.day, w.day);
  // Zeros before the last part stay: 9:00:05 keeps its 0 minutes.
  if (time.second != 0) return text + part(time.hour, w.hour) + part(time.minute, w.minute) + part(time.second, w.second);
  if (time.minute != 0) return text + part(time.hour, w.hour) + part(time.minute, w.minute);
  if (time.hour != 0) return text + part(time.hour, w.hour);
  return text;
}

}  // namespace gb
