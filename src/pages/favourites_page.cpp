/*
 * Opens the shared record-list page with the favourites file, its time key and the caption for
 * that time.
 */
#include "pages/favourites_page.h"

#include "catalogue/catalogue_texts.h"
#include "catalogue/record_files.h"
#include "pages/pages_texts.h"

namespace gb {

std::unique_ptr<RecordListPage> FavouritesPage::open(WindowHandle host) {
  return RecordListPage::open(host, {kFavouritesFile, recordKeys.time, std::string(recordListTexts.favouriteTimeCaption)});
}

}  // namespace gb
