/*
 * Opens the shared record-list page with the history file, its last-play key and the caption for
 * that time.
 */
#include "pages/history_page.h"

#include "catalogue/catalogue_texts.h"
#include "catalogue/record_files.h"
#include "pages/pages_texts.h"

namespace gb {

std::unique_ptr<RecordListPage> HistoryPage::open(WindowHandle host) {
  return RecordListPage::open(host, {kHistoryFile, recordKeys.lastPlay, std::string(recordListTexts.lastPlayedCaption)});
}

}  // namespace gb
