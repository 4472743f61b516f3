#include "pages/all_games_page.h"

#include <utility>

#include "base/numbers.h"
#include "catalogue/catalogue_scraper.h"
#include "catalogue/catalogue_texts.h"
#include "pages/all_games_layout.h"
#include "pages/all_games_pager.h"
#include "pages/five_page_pager.h"
#include "pages/page_controls.h"
#include "pages/pages_texts.h"
#include "skin/skin_manager.h"

namespace gb {
namespace {

// One listing page of the category. It keeps its own copies: the page may
// be destroyed by an event handled while the request waits.
void fetchListing(std::string category, int page, RecordList& games, std::string& lastPage) {
  const CatalogueScraper scraper;
  const std::string pageText = page == 1 ? std::string() : integerToText(page);
  const bool usePage = page != 1;
  if (category == kChildrenCategory)
    scraper.fetchChildrenPage(pageText, usePage, lastPage, games);
  else
    scraper.fetchCategoryPage(pageText, usePage, category, lastPage, games);
}

constexpr int kFirstCategoryPosition = kAllPagerButtons + 1;  // 10
constexpr int kLastCategoryPosition = kAllPagerButtons + kCategoryCount;  // 19

// A tile shows the game's name, rating line and type line.
GameTileTexts tileTexts(const GameRecord& game) {
  const AllGamesTileTexts& texts = allGamesTileTexts;
  return {game.name, std::string(texts.ratingOpening) + game.rating + std::string(texts.ratingClosing),
          std::string(texts.typeOpening) + game.type};
}

}  // namespace

std::unique_ptr<AllGamesPage> AllGamesPage::open(WindowHandle host, PageOptions options) {
  std::unique_ptr<AllGamesPage> page(new AllGamesPage(std::move(options)));
  page->core_.openWindow(host, [raw = page.get()](WindowHandle window) { raw->onAllGamesPageCreated(window); });
  return page;
}

AllGamesPage::AllGamesPage(PageOptions options)
    : core_(kAllTileCount), tilePage_{.texts = tileTexts, .fetchesAtOnce = options.fetchesAtOnce()} {}

AllGamesPage::~AllGamesPage() = default;

void AllGamesPage::onAllGamesPageCreated(WindowHandle window) {
  frameRect_ = SkinManager::addFrameRect(window, kAllFrameBox);
  tilePage_.pagerButtons = addFivePager(window, [this](int windowIndex, int position, int) { onAllPagerClick(windowIndex, position); });
  addCategoryButtons();
  addTiles();
  category_ = kFirstAllGamesCategory;
  showAllGamesPage(1);
}

void AllGamesPage::addCategoryButtons() {
  const ControlRoutine onClick = [this](int windowIndex, int position, int) {
    onAllCategoryClick(windowIndex, position);
  };
  for (int c = 1; c <= kCategoryCount; ++c)
    categoryButtons_.push_back(SkinManager::addButton(window(), allCategoryButtonBox(c),
                                                      std::string(allGamesCategoryCaptions[c - 1]),
                                                      {.onClick = onClick}));
}

void AllGamesPage::addTiles() {
  const ControlRoutine onClick = [this](int windowIndex, int position, int) { onAllTileClick(windowIndex, position); };
  for (int t = 1; t <= kAllTileCount; ++t)
    tilePage_.tiles.push_back(SkinManager::addTile(window(), allTileBox(t), {}, {}, {}, {}, {.onClick = onClick}));
}

void AllGamesPage::showAllGamesPage(int page) {
  RecordList games;
  std::string lastPage = lastPage_;  // left as it is unless the listing reports one
  const auto fetch = [&, category = category_] { fetchListing(category, page, games, lastPage); };
  const auto take = [&] {
    games_ = std::move(games);
    PageCore::rememberShown(games_);
    lastPage_ = std::move(lastPage);
    return slotsOfPage(games_, 1, kAllTileCount);
  };
  if (core_.fillGameTiles(tilePage_, page, fetch, take)) currentPage_ = page;
}

void AllGamesPage::onAllPagerClick(int, int position) {
  if (core_.busy()) return;
  const std::string caption = numberCaptionAt(window(), tilePage_.pagerButtons, position);
  if (const std::optional<int> target = allPagerTarget(position, currentPage_, lastPage_, caption))
    showAllGamesPage(*target);
}

void AllGamesPage::onAllCategoryClick(int, int position) {
  if (core_.busy() || position < kFirstCategoryPosition || position > kLastCategoryPosition) return;
  highlightButtonAt(window(), tilePage_.pagerButtons, 0);  // the clicked button is a category's
  highlightButtonAt(window(), categoryButtons_, position - kAllPagerButtons);
  category_ = kCategories[position - kFirstCategoryPosition].code;
  showAllGamesPage(1);
}

void AllGamesPage::onAllTileClick(int, int position) { core_.playSlot(position); }

}  // namespace gb
