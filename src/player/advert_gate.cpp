/*
 * Builds the countdown text, turns the advertisement chance into a range and draws a number from
 * it.
 */
#include "player/advert_gate.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "player/player_texts.h"

namespace gb {

std::string countdownText(int seconds) {
  const PlayerWindowTexts& t = playerWindowTexts;
  return std::string(t.countdownOpening).append(std::to_string(seconds)).append(t.countdownClosing);
}

DrawRange advertDrawRange(int adChance) {
  // A chance of 5 gives 1 to 5, and -3 becomes 0 and gives 0 to 1. Sorting the bounds matters
  // because uniform_int_distribution requires low not to exceed high.
  const int first = 1, second = std::max(0, adChance);
  return {std::min(first, second), std::max(first, second)};
}

int clockSeededDraw(DrawRange range) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  std::mt19937 generator(static_cast<std::mt19937::result_type>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
  return std::uniform_int_distribution<int>(range.low, range.high)(generator);
}


}  // namespace gb
