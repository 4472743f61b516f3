#include "pages/all_games_page.h"

#include <algorithm>
#include <utility>

#include "base/numbers.h"
#include "catalogue/catalogue_scraper.h"
#include "catalogue/catalogue_texts.h"
#include "pages/all_games_layout.h"
#include "pages/all_games_pager.h"
#include "pages/five_page_pager.h"
#include "pages/page_controls.h"
#include "pages/pages_texts.h"
#include "skin/control_access.h"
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

std::string ratingLine(const GameRecord& record) {
  return std::string(allGamesTileTexts.ratingOpening) + record.rating + std::string(allGamesTileTexts.ratingClosing);
}

std::string typeLine(const GameRecord& record) { return std::string(allGamesTileTexts.typeOpening) + record.type; }

}  // namespace

std::unique_ptr<AllGamesPage> AllGamesPage::open(WindowHandle host, PageOptions options) {
  std::unique_ptr<AllGamesPage> page(new AllGamesPage(std::move(options)));
  page->core_.openWindow(host, [raw = page.get()](WindowHandle window) { raw->onAllGamesPageCreated(window); });
  return page;
}

AllGamesPage::~AllGamesPage() = default;

void AllGamesPage::onAllGamesPageCreated(WindowHandle window) {
  frameRect_ = SkinManager::addFrameRect(window, kAllFrameBox);
  pagerButtons_ = addFivePager(window, [this](int windowIndex, int position, int) { onAllPagerClick(windowIndex, position); });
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
    tiles_.push_back(SkinManager::addTile(window(), allTileBox(t), {}, {}, {}, {}, {.onClick = onClick}));
}

void AllGamesPage::showAllGamesPage(int page) {
  if (!core_.beginFill()) return;
  const PageCore::Token token = core_.token();
  RecordList games;
  std::string lastPage = lastPage_;  // left as it is unless the listing reports one
  fetchListing(category_, page, games, lastPage);
  if (!token.open()) return;  // the page was destroyed while the listing was awaited
  games_ = std::move(games);
  PageCore::rememberShown(games_);
  lastPage_ = std::move(lastPage);
  std::vector<SlotGame> shown;
  for (int t = 1; t <= std::min<int>(static_cast<int>(games_.size()), kAllTileCount); ++t)
    shown.push_back({t, games_[static_cast<std::size_t>(t - 1)]});
  const auto showTile = [this](int t, const GameRecord& game, const PictureBytes& thumbnail) {
    showGameTile(window(), tiles_[static_cast<std::size_t>(t - 1)], thumbnail,
                 {game.name, ratingLine(game), typeLine(game)});
  };
  if (!core_.showTiles(shown, options_.fetchesAtOnce(), showTile)) return;
  for (int t = static_cast<int>(shown.size()) + 1; t <= kAllTileCount; ++t)
    emptyGameTile(window(), tiles_[static_cast<std::size_t>(t - 1)]);
  currentPage_ = page;
  markPageNumber(window(), pagerButtons_, page);
  core_.endFill();
}

void AllGamesPage::onAllPagerClick(int, int position) {
  if (core_.busy() || position < 1 || position > kAllPagerButtons) return;
  std::string caption;
  if (position > kAllNavigationButtons)
    caption = ControlAccess::getButtonCaption(window(), pagerButtons_[static_cast<std::size_t>(position - 1)]);
  if (const std::optional<int> target = allPagerTarget(position, currentPage_, lastPage_, caption))
    showAllGamesPage(*target);
}

void AllGamesPage::onAllCategoryClick(int, int position) {
  if (core_.busy() || position < kFirstCategoryPosition || position > kLastCategoryPosition) return;
  int buttonPosition = 0;
  for (const auto* list : {&pagerButtons_, &categoryButtons_}) {
    for (const std::string& name : *list) {
      ++buttonPosition;
      setButtonTextColour(window(), name, buttonPosition == position ? kHighlightTextColour : kPlainTextColour);
      paintButtonNow(window(), name);
    }
  }
  category_ = kCategories[position - kFirstCategoryPosition].code;
  showAllGamesPage(1);
}

void AllGamesPage::onAllTileClick(int, int position) { core_.playSlot(position); }

}  // namespace gb
