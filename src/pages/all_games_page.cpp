#include "pages/all_games_page.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "base/numbers.h"
#include "catalogue/catalogue_scraper.h"
#include "catalogue/catalogue_texts.h"
#include "catalogue/game_index.h"
#include "net/ordered_fetch.h"
#include "pages/all_games_layout.h"
#include "pages/all_games_pager.h"
#include "pages/page_controls.h"
#include "pages/page_window.h"
#include "pages/pages_texts.h"
#include "player/player_window.h"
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
  createPageWindow(host, [raw = page.get()](WindowHandle window) { raw->onAllGamesPageCreated(window); });
  return page;
}

AllGamesPage::~AllGamesPage() {
  closing_ = true;
  alive_.reset();
  destroyPageWindow(window_);
}

void AllGamesPage::onAllGamesPageCreated(WindowHandle window) {
  window_ = window;
  skinAsPage(window);
  frameRect_ = SkinManager::addFrameRect(window, kAllFrameBox);
  addPager([this](int windowIndex, int position, int) { onAllPagerClick(windowIndex, position); });
  addCategoryButtons();
  addTiles();
  category_ = kFirstAllGamesCategory;
  showAllGamesPage(1);
}

// The navigation buttons are painted together once added; each number button
// right after it is added.
void AllGamesPage::addPager(const ControlRoutine& onPagerClick) {
  const std::string_view navigation[kAllNavigationButtons] = {pagerCaptions.first, pagerCaptions.previous,
                                                              pagerCaptions.next, pagerCaptions.last};
  for (int position = 1; position <= kAllNavigationButtons; ++position)
    pagerButtons_.push_back(SkinManager::addButton(window_, allPagerButtonBox(position),
                                                   std::string(navigation[position - 1]), {.onClick = onPagerClick}));
  for (const std::string& name : pagerButtons_) paintButtonNow(window_, name);
  for (int k = 1; k <= kAllNumberButtons; ++k) {
    pagerButtons_.push_back(SkinManager::addButton(window_, allPagerButtonBox(kAllNavigationButtons + k),
                                                   integerToText(k), {.onClick = onPagerClick}));
    paintButtonNow(window_, pagerButtons_.back());
  }
}

void AllGamesPage::addCategoryButtons() {
  const ControlRoutine onClick = [this](int windowIndex, int position, int) {
    onAllCategoryClick(windowIndex, position);
  };
  for (int c = 1; c <= kCategoryCount; ++c)
    categoryButtons_.push_back(SkinManager::addButton(window_, allCategoryButtonBox(c),
                                                      std::string(allGamesCategoryCaptions[c - 1]),
                                                      {.onClick = onClick}));
}

void AllGamesPage::addTiles() {
  const ControlRoutine onClick = [this](int windowIndex, int position, int) { onAllTileClick(windowIndex, position); };
  for (int t = 1; t <= kAllTileCount; ++t)
    tiles_.push_back(SkinManager::addTile(window_, allTileBox(t), {}, {}, {}, {}, {.onClick = onClick}));
}

void AllGamesPage::showAllGamesPage(int page) {
  const std::weak_ptr<bool> alive = alive_;
  busy_ = true;
  games_.clear();
  RecordList games;
  std::string lastPage = lastPage_;  // left as it is unless the listing reports one
  fetchListing(category_, page, games, lastPage);
  if (alive.expired()) return;
  games_ = std::move(games);
  rememberGames(games_);
  lastPage_ = std::move(lastPage);
  // The thumbnails come several at once; the tiles are filled in order.
  // Copies: games_ may change while the pictures are fetched.
  const RecordList shown(games_.begin(),
                         games_.begin() + std::min<std::ptrdiff_t>(std::ssize(games_), kAllTileCount));
  // The fetching threads use nothing of the page, which may go while they run.
  std::atomic<bool> gone = false;
  const CatalogueScraper scraper;
  fetchInOrder<PictureBytes>(
      shown.size(), options_.fetchesAtOnce(),
      [&](std::size_t i) { return scraper.fetchThumbnail(shown[i], shown[i].iconUrl, 0); },
      [&](std::size_t i, PictureBytes&& thumbnail) {
        if (alive.expired()) gone = true;
        if (!gone) showRecord(static_cast<int>(i) + 1, shown[i], thumbnail);
      },
      &gone);
  if (gone || alive.expired()) return;
  for (int t = static_cast<int>(shown.size()) + 1; t <= kAllTileCount; ++t) emptyGameTile(window_, tiles_[static_cast<std::size_t>(t - 1)]);
  currentPage_ = page;
  markPageNumber(window_, pagerButtons_, page);
  busy_ = false;
}

void AllGamesPage::showRecord(int tile, const GameRecord& record, const PictureBytes& thumbnail) {
  const std::string& name = tiles_[static_cast<std::size_t>(tile - 1)];
  setTileLook(window_, name,
              {.bordered = 1,
               .fillNormal = kAllTileFillNormal,
               .fillHover = kAllTileFillHover,
               .fillSelected = kAllTileFillSelected,
               .state = kStateNormal});
  ControlAccess::setTilePicture(window_, name, thumbnail);
  ControlAccess::setTileTexts(window_, name, record.name, ratingLine(record), typeLine(record));
}

void AllGamesPage::onAllPagerClick(int, int position) {
  if (busy_ || closing_ || position < 1 || position > kAllPagerButtons) return;
  std::string caption;
  if (position > kAllNavigationButtons)
    caption = ControlAccess::getButtonCaption(window_, pagerButtons_[static_cast<std::size_t>(position - 1)]);
  if (const std::optional<int> target = allPagerTarget(position, currentPage_, lastPage_, caption))
    showAllGamesPage(*target);
}

void AllGamesPage::onAllCategoryClick(int, int position) {
  if (busy_ || closing_ || position < kFirstCategoryPosition || position > kLastCategoryPosition) return;
  int buttonPosition = 0;
  for (const auto* list : {&pagerButtons_, &categoryButtons_}) {
    for (const std::string& name : *list) {
      ++buttonPosition;
      setButtonTextColour(window_, name, buttonPosition == position ? kHighlightTextColour : kPlainTextColour);
      paintButtonNow(window_, name);
    }
  }
  category_ = kCategories[position - kFirstCategoryPosition].code;
  showAllGamesPage(1);
}

void AllGamesPage::onAllTileClick(int windowIndex, int position) {
  if (closing_ || !isTileBordered(windowIndex, position)) return;
  if (position < 1 || position > static_cast<int>(games_.size())) return;
  openPlayer(games_[static_cast<std::size_t>(position - 1)]);
}

}  // namespace gb
