#pragma once
// The history page: the record-list page over the play history
// ("Data/Recently.Q-MDB", which starting a game writes), newest play first,
// each tile with the play count and the time of the last play.
#include <memory>

#include "catalogue/catalogue_texts.h"
#include "catalogue/record_files.h"
#include "pages/pages_texts.h"
#include "pages/record_list_page.h"

namespace gb {

struct HistoryPage {
  // Creates the page as a hidden child of host and shows page 1. UI thread.
  static std::unique_ptr<RecordListPage> open(WindowHandle host, Player& player) {
    return RecordListPage::open(host, player, {.listFile = kHistoryFile,
                                               .timeKey = recordKeys.lastPlay,
                                               .timeCaption = std::string(recordListTexts.lastPlayedCaption),
                                               .emptyNote = std::string(recordListTexts.historyEmpty),
                                               .removalOpening = std::string(removalTexts.historyOpening)});
  }
};

}  // namespace gb
