/*
 * Shows one category of a game listing at a time as eight tiles, with category buttons above and a
 * pager below. Creating the window builds the controls and requests page 1; pager and category
 * clicks later go through the same showAllGamesPage. Each request hands the page core two steps
 * that share one Listing: the fetch fills it, and the present step moves it into the page's
 * members.
 */
#include "pages/all_games_page.h"

#include <array>
#include <utility>

#include "base/numbers.h"
#include "catalogue/catalogue_scraper.h"
#include "catalogue/catalogue_texts.h"
#include "pages/pagers.h"
#include "pages/page_controls.h"
#include "pages/pages_texts.h"
#include "skin/skin_manager.h"

namespace gb {
namespace {

// What one listing page gave: its games and the last page it reported.
struct Listing {
  RecordList games;
  std::string lastPage;
};

// Listing page of the category; lastPage is left as it is unless the listing
// reports one.
void fetchListing(const std::string& category, int page, Listing& listing) {
  const CatalogueScraper scraper;
  // Page 1 is asked for with an empty page text and usePage false; page 3, say, passes "3" and
  // true.
  const std::string pageText = page == 1 ? std::string() : integerToText(page);
  const bool usePage = page != 1;
  if (category == kChildrenCategory)
    scraper.fetchChildrenPage(pageText, usePage, listing.lastPage, listing.games);
  else
    scraper.fetchCategoryPage(pageText, usePage, category, listing.lastPage, listing.games);
}

constexpr int kFirstCategoryPosition = kFivePagerButtons + 1;                // 10
constexpr int kLastCategoryPosition = kFivePagerButtons + kCategoryCount;  // 19

// A tile shows the game's name, rating line and type line.
GameTileTexts tileTexts(const GameRecord& game) {
  const AllGamesTileTexts& texts = allGamesTileTexts;
  return {game.name, std::string(texts.ratingOpening) + game.rating + std::string(texts.ratingClosing),
          std::string(texts.typeOpening) + game.type};
}

constexpr std::array<int, kCategoryCount> kCategoryLefts{125, 195, 265, 335, 405, 475, 545, 615, 685, 751};

}  // namespace

// The lefts come from a table because the spacing is uneven: 70 pixels between neighbours, but 66
// before the last. A c outside 1 to 10 makes at() throw std::out_of_range.
Box allCategoryButtonBox(int c) { return {kCategoryLefts.at(static_cast<std::size_t>(c - 1)), 5, 40, 25}; }

// Tile 4, for example, gives row 1 and column 1, so its box starts at 465, 135.
Box allTileBox(int t) {
  const int row = (t - 1) / kAllTileColumns, column = (t - 1) % kAllTileColumns;
  return {column * 340 + 125, row * 100 + 35, 326, 90};
}

std::unique_ptr<AllGamesPage> AllGamesPage::open(WindowHandle host, Player& player, PageOptions options) {
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<AllGamesPage> page(new AllGamesPage(options, player));
  page->core_.openWindow(host);
  return page;
}

// A listing page holds only the games shown, eight at most of them.
AllGamesPage::AllGamesPage(const PageOptions& options, Player& player)
    : core_({.onCreated = [this](WindowHandle window) { onAllGamesPageCreated(window); },
             .tiles = gameTiles(kAllTileCount, tiles_, tileTexts, allTileBox),
             .fetchesOnLoadingThread = true,
             .recordsHoldEveryPage = false,
             .pageCount = [this] { return textToInteger(lastPage_); },
             .markPage = [this](int page) { markPageNumber(window(), pagerButtons_, page); },
             .fetchesAtOnce = options.fetchesAtOnce(),
             .pagerClick = [this](int position) { onAllPagerClick(0, position); }},
            player) {}

void AllGamesPage::onAllGamesPageCreated(WindowHandle window) {
  SkinManager::addFrameRect(window, kAllFrameBox);
  // The pager goes in before the category buttons: click positions count through both groups, and
  // the category range starts right after the pager's nine.
  pagerButtons_ =
      addFivePager(window, [this](int windowIndex, int position, int) { onAllPagerClick(windowIndex, position); });
  const ControlRoutine onCategory = [this](int windowIndex, int position, int) {
    onAllCategoryClick(windowIndex, position);
  };
  for (int c = 1; c <= kCategoryCount; ++c)
    categoryButtons_.push_back(SkinManager::addButton(window, allCategoryButtonBox(c),
                                                      std::string(allGamesCategoryCaptions[c - 1]),
                                                      {.onClick = onCategory}));
  tiles_ = addGameTiles(window, kAllTileCount, allTileBox,
                        [this](int windowIndex, int position, int) { onAllTileClick(windowIndex, position); });
  category_ = kFirstAllGamesCategory;
  showAllGamesPage(1);
}

void AllGamesPage::showAllGamesPage(int page) {
  // Seeded with the current lastPage_, so a listing that reports none hands the old value back.
  // Both steps hold the record through the shared pointer, and the fetch works on it and on copies
  // of category and page, not on the page's members.
  auto fetched = std::make_shared<Listing>(Listing{.games = {}, .lastPage = lastPage_});
  static_cast<void>(core_.fill(
      {.page = page,
       .fetch = [category = category_, page, fetched](const std::atomic<bool>&) {
         fetchListing(category, page, *fetched);
       },
       .present = [this, fetched]() -> const RecordList& {
         games_ = std::move(fetched->games);
         lastPage_ = std::move(fetched->lastPage);
         return games_;
       }}));
}

// The window index is unused, so the core's pagerClick hook can pass 0 for it.
void AllGamesPage::onAllPagerClick(int, int position) {
  core_.onPagerClick(pagerButtons_, position, [this](int page) { showAllGamesPage(page); });
}

void AllGamesPage::onAllCategoryClick(int, int position) {
  // The range test also keeps the kCategories index below within 0 to 9.
  if (core_.busy() || position < kFirstCategoryPosition || position > kLastCategoryPosition) return;
  highlightButtonAt(window(), pagerButtons_, 0);  // the clicked button is a category's
  // The highlight counts from 1 and the table from 0: position 12 highlights button 3 and reads
  // kCategories[2].
  highlightButtonAt(window(), categoryButtons_, position - kFivePagerButtons);
  category_ = kCategories[position - kFirstCategoryPosition].code;
  showAllGamesPage(1);
}

void AllGamesPage::onAllTileClick(int, int position) { core_.playSlot(position); }

}  // namespace gb
