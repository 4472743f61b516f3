#pragma once
// The hot-games page: the week's hot games of one of ten categories as the
// same grid of 32 tiles as the newest page, with the ten category buttons
// where that page has its pager. Each load (category "39" at start, then one
// per accepted category click) runs on the page's loading thread: the
// category's one-week cache, or its first two weekly listing pages, then the
// tiles rebuilt. busy() holds from the accepted click until the last tile is
// filled, so one load runs at a time (page_core.h).
#include <memory>
#include <string>
#include <vector>

#include "catalogue/catalogue_scraper.h"
#include "catalogue/game_record.h"
#include "pages/page_core.h"
#include "pages/page_options.h"
#include "pages/picture_grid.h"

namespace gb {

// The category shown first.
inline constexpr const char* kFirstHotCategory = "39";
// Weekly listing pages fetched for a stale cache.
inline constexpr int kHotListingPages = 2;

// Place of category button position (1 to 10).
Box hotCategoryButtonBox(int position);

class HotPage {
 public:
  // Creates the page window as a hidden child of host (to be attached as a
  // tab), skins it, adds the category buttons and starts the first load. UI
  // thread.
  static std::unique_ptr<HotPage> open(WindowHandle host, Player& player, PageOptions options = {});
  HotPage(const HotPage&) = delete;
  HotPage& operator=(const HotPage&) = delete;

  WindowHandle window() const { return core_.window(); }
  // The loading thread is idle: no load runs (any thread).
  bool workerIdle() const { return core_.workerIdle(); }

  // UI thread.
  const std::string& category() const { return category_; }
  const RecordList& games() const { return games_; }
  bool busy() const { return core_.busy(); }
  const PictureGrid& tiles() const { return tiles_; }

  // Click routine of the category buttons (position 1 to 10); ignored while
  // a load runs.
  void onHotCategoryClick(int windowIndex, int position);
  // Press routine of the tile pictures: plays the tile's game.
  void onHotTileClick(int windowIndex, int position);

 private:
  HotPage(PageOptions options, Player& player);

  void onHotPageCreated(WindowHandle window);
  void loadHotGames();
  RecordList fetchOrReadGames(const std::string& code, const std::atomic<bool>& stopping) const;
  void rebuildGrid();

  const PageOptions options_;
  const CatalogueScraper scraper_;

  // UI thread only.
  std::string category_;
  RecordList games_;
  PictureGrid tiles_;
  std::vector<std::string> categoryButtons_;

  // Last, so that it closes the page and stops its loading thread first.
  PageCore core_;
};

}  // namespace gb
