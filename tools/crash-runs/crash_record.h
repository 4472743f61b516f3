#pragma once
// The game record the crash-run writer stores under an id, so that the
// checker can tell a whole entry from a torn one.
#include <string>

#include "catalogue/game_record.h"

namespace gb::crash {

// Ids cycle through this many values, so the files stay small however long
// the runs go on.
inline constexpr int kIdCount = 400;

inline GameRecord recordFor(int id) {
  const std::string text = std::to_string(id);
  GameRecord record;
  record.id = text;
  record.name = "game " + text;
  record.iconUrl = "http://pic.test/img/" + text + "_75.jpg";
  record.pictureUrl = "http://pic.test/img/" + text + "_300.jpg";
  record.rating = std::to_string(id % 5 + 1);
  record.address = "http://pic.test/flash/" + text + ".swf";
  return record;
}

}  // namespace gb::crash
