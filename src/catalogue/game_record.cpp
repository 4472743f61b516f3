/*
 * Hands every caller the same process-wide GameRecord, blank until filled.
 */
#include "catalogue/game_record.h"

namespace gb {

GameRecord& currentGameRecord() {
  static GameRecord current;
  return current;
}

}  // namespace gb
