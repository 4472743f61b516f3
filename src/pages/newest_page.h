#pragma once
// The newest-games page: the site's newest games as a grid of 32 tiles with a
// pager below it (four navigation buttons, then nine number buttons that
// slide with the current page). The list comes from a one-day cache or from
// the first nine listing pages, loaded on the page's loading thread while a
// progress line counts the pages; the list is loaded once per run. Pager
// clicks show their page on the UI thread (page_core.h).
#include <memory>
#include <string>
#include <vector>

#include "catalogue/catalogue_scraper.h"
#include "catalogue/game_record.h"
#include "pages/page_core.h"
#include "pages/page_options.h"
#include "pages/picture_grid.h"

namespace gb {

// Listing pages fetched for a stale cache.
inline constexpr int kNewestListingPages = 9;

class NewestPage {
 public:
  // Creates the page window as a hidden child of host (to be attached as a
  // tab), skins it and starts loading. UI thread.
  static std::unique_ptr<NewestPage> open(WindowHandle host, Player& player, PageOptions options = {});
  NewestPage(const NewestPage&) = delete;
  NewestPage& operator=(const NewestPage&) = delete;

  WindowHandle window() const { return core_.window(); }
  // The loading thread is idle: true once the load has ended, and before it
  // started (any thread).
  bool workerIdle() const { return core_.workerIdle(); }

  // UI thread.
  const RecordList& games() const { return games_; }
  // The page shown as decimal text; empty until the list is in.
  std::string currentPage() const;
  int pageCount() const { return pageCount_; }
  bool busy() const { return core_.busy(); }
  const PictureGrid& tiles() const { return tiles_; }
  // "到首页", "上一页", "下一页", "到尾页", then the nine number buttons.
  const std::vector<std::string>& pagerButtons() const { return pagerButtons_; }

  // Makes page (1-based) the current page, relabels the number buttons and
  // fills the grid with that page of the list; ignored while a page is being
  // shown. UI thread.
  void showNewestPage(int page);
  // Pager routine of all 13 buttons (position 1 to 13); ignored while busy.
  void onNewestPagerClick(int windowIndex, int position);
  // Press routine of the 32 tile pictures: plays the tile's game.
  void onNewestTileClick(int windowIndex, int position);

 private:
  NewestPage(PageOptions options, Player& player);

  void onNewestPageCreated(WindowHandle window);
  void loadNewestGames();
  RecordList fetchOrReadGames(const std::atomic<bool>& stopping);
  void buildGridAndPager();
  void relabelNumberButtons(int page);

  const PageOptions options_;
  const CatalogueScraper scraper_;

  // UI thread only.
  RecordList games_;
  int pageCount_ = 0;
  PictureGrid tiles_;
  std::vector<std::string> pagerButtons_;

  // Last, so that it closes the page and stops its loading thread first.
  PageCore core_;
};

}  // namespace gb
