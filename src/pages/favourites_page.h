#pragma once
// The favourites page: the record-list page over "Data/Favorite.Q-MDB" (which
// the player's add-to-favourites writes), the game added last first, each tile
// with the game's play count from the play history and the time it was added.
#include <memory>

#include "catalogue/catalogue_texts.h"
#include "catalogue/record_files.h"
#include "pages/pages_texts.h"
#include "pages/record_list_page.h"

namespace gb {

struct FavouritesPage {
  // Creates the page as a hidden child of host and shows page 1. UI thread.
  static std::unique_ptr<RecordListPage> open(WindowHandle host, Player& player) {
    return RecordListPage::open(host, player, {.listFile = kFavouritesFile,
                                               .timeKey = recordKeys.time,
                                               .timeCaption = std::string(recordListTexts.favouriteTimeCaption),
                                               .emptyNote = std::string(recordListTexts.favouritesEmpty),
                                               .removalOpening = std::string(removalTexts.favouritesOpening)});
  }
};

}  // namespace gb
