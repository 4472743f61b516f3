#include "pages/newest_page.h"

#include <array>
#include <iterator>
#include <optional>
#include <utility>

#include "base/host_settings.h"
#include "base/numbers.h"
#include "catalogue/game_index.h"
#include "catalogue/record_files.h"
#include "net/ordered_fetch.h"
#include "pages/listing_cache.h"
#include "pages/newest_pager.h"
#include "pages/page_controls.h"
#include "pages/page_window.h"
#include "pages/pages_texts.h"
#include "pages/progress_line.h"
#include "pages/tile_caption.h"
#include "player/player_window.h"
#include "skin/control_access.h"
#include "skin/skin_lookup.h"
#include "skin/skin_manager.h"
#include "skin/skin_painter.h"
#include "skin/ui_thread.h"

namespace gb {
namespace {

struct PagerButtonPlace {
  std::string_view caption;
  Box box;
};

// The navigation buttons in their button-list order.
std::array<PagerButtonPlace, kNavigationButtons> navigationButtons() {
  return {{{pagerCaptions.first, {10, 435, 70, 25}},
           {pagerCaptions.previous, {110, 435, 70, 25}},
           {pagerCaptions.next, {617, 435, 70, 25}},
           {pagerCaptions.last, {717, 435, 70, 25}}}};
}

Box numberButtonBox(int k) { return {204 + (k - 1) * 45, 435, 30, 25}; }

std::string progressCaption(const std::string& count) {
  return std::string(newestProgressTexts.opening) + count + std::string(newestProgressTexts.closing);
}

}  // namespace

std::unique_ptr<NewestPage> NewestPage::open(WindowHandle host, PageOptions options) {
  std::unique_ptr<NewestPage> page(new NewestPage(std::move(options)));
  createPageWindow(host, [raw = page.get()](WindowHandle window) { raw->onNewestPageCreated(window); });
  return page;
}

NewestPage::~NewestPage() {
  closing_ = true;
  worker_.stop();
  destroyPageWindow(window_);
}

void NewestPage::onNewestPageCreated(WindowHandle window) {
  window_ = window;
  skinAsPage(window);
  worker_.start([this](const std::atomic<bool>& stopping) { loadNewestGames(stopping); });
}

void NewestPage::loadNewestGames(const std::atomic<bool>& stopping) {
  const std::string progressLine = addProgressLine(window_, progressCaption("1"));
  RecordList games = fetchOrReadGames(progressLine, stopping);
  if (stopping) return;
  rememberGames(games);
  onUiThread([&] {
    games_ = std::move(games);
    pageCount_ = pageCountFor(static_cast<int>(games_.size()));
    SkinLookup::removeFirstLabel(window_);
    SkinPainter::composeWindow(SkinLookup::findWindow(window_));
    tiles_ =
        addTileGrid(window_, [this](int windowIndex, int position, int) { onNewestTileClick(windowIndex, position); });
    buildPager();
    currentPage_ = "1";
  });
  showPage(1, &stopping);
}

// The cached list while it is fresh; otherwise the listing pages, written to
// the cache whatever came of them, so a failed fetch is not retried for a day,
// unless none of them came at all (listing_cache.h).
// The pages are fetched several at a time but taken in page order, so the
// records and the progress line come exactly as from one fetch after another.
RecordList NewestPage::fetchOrReadGames(const std::string& progressLine, const std::atomic<bool>& stopping) {
  const std::filesystem::path cache = dataPath(kNewestCacheFile);
  if (isCacheFresh(cache, kNewestCacheLimit, options_.now())) return readListFile(cache);
  using Listing = std::optional<RecordList>;  // empty: the listing page did not come
  const auto fetchListing = [this](std::size_t index) {
    // The first listing page has its own address; the others are "2" to "9".
    const std::string page = index == 0 ? std::string() : integerToText(static_cast<int>(index) + 1);
    RecordList hotBlock, newest;  // the listing's hot block is not shown here
    if (!scraper_.fetchNewestPage(page, true, hotBlock, newest)) return Listing();
    return Listing(std::move(newest));
  };
  RecordList games;
  bool anyCame = false;
  std::string page;  // the progress count: "2" after the first listing page, up to "10"
  const auto takeListing = [&](std::size_t, Listing&& newest) {
    if (newest) {
      anyCame = true;
      games.insert(games.end(), std::make_move_iterator(newest->begin()), std::make_move_iterator(newest->end()));
    }
    page = page.empty() ? "2" : integerToText(textToInteger(page) + 1);
    ControlAccess::setLabelCaption(window_, progressLine, progressCaption(page));
  };
  fetchInOrder<Listing>(kNewestListingPages, options_.fetchesAtOnce(), fetchListing, takeListing, &stopping);
  if (stopping) return games;
  return keepOrRewriteCache(cache, std::move(games), anyCame, options_.now());
}

void NewestPage::buildPager() {
  const ControlRoutine onClick = [this](int windowIndex, int position, int) {
    onNewestPagerClick(windowIndex, position);
  };
  pagerButtons_.clear();
  for (const PagerButtonPlace& place : navigationButtons()) {
    pagerButtons_.push_back(
        SkinManager::addButton(window_, place.box, std::string(place.caption), {.onClick = onClick}));
    paintButtonNow(window_, pagerButtons_.back());
  }
  for (int k = 1; k <= kNumberButtons; ++k) {
    pagerButtons_.push_back(
        SkinManager::addButton(window_, numberButtonBox(k), integerToText(k), {.onClick = onClick}));
    paintButtonNow(window_, pagerButtons_.back());
  }
}

void NewestPage::relabelNumberButtons() {
  if (pagerButtons_.size() != kNavigationButtons + kNumberButtons) return;
  const auto buttons = numberButtons(textToInteger(currentPage_), pageCount_);
  for (std::size_t k = 0; k < buttons.size(); ++k) {
    const std::string& name = pagerButtons_[kNavigationButtons + k];
    setButtonTextColour(window_, name, buttons[k].current ? kHighlightTextColour : kPlainTextColour);
    ControlAccess::setButtonCaption(window_, name, numberCaption(buttons[k].page));
  }
}

void NewestPage::showNewestPage(int page) { showPage(page, nullptr); }

// The grid is cleared at once; the thumbnails are fetched several at a time
// outside the UI thread's turns, and the tiles filled in tile order as their
// pictures come.
void NewestPage::showPage(int page, const std::atomic<bool>* stopping) {
  struct Shown {
    TileGrid grid;  // a copy: the fetches below may run off the UI thread
    std::vector<std::pair<int, GameRecord>> tiles;
  };
  const Shown shown = onUiThread([&] {
    relabelNumberButtons();
    busy_ = true;
    Shown result{tiles_, {}};
    if (tiles_.pictures.size() != kTileCount) return result;
    for (int tile = 1; tile <= kTileCount; ++tile) clearTile(window_, tiles_, tile);
    for (int tile = 1; tile <= kTileCount; ++tile) {
      const long long record = static_cast<long long>(page - 1) * kGamesPerPage + tile;
      if (record > static_cast<long long>(games_.size())) break;
      if (record >= 1) result.tiles.emplace_back(tile, games_[static_cast<std::size_t>(record - 1)]);
    }
    return result;
  });
  const auto fetchPicture = [&](std::size_t i) {
    const GameRecord& record = shown.tiles[i].second;
    return scraper_.fetchThumbnail(record, record.iconUrl, 0);
  };
  const auto fill = [&](std::size_t i, PictureBytes&& thumbnail) {
    const auto& [tile, record] = shown.tiles[i];
    fillTile(window_, shown.grid, tile, thumbnail, tileCaption(record.name));
  };
  fetchInOrder<PictureBytes>(shown.tiles.size(), options_.fetchesAtOnce(), fetchPicture, fill, stopping);
  onUiThread([&] { busy_ = false; });
}

void NewestPage::onNewestPagerClick(int, int position) {
  if (busy_ || closing_ || pagerButtons_.size() != kNavigationButtons + kNumberButtons) return;
  std::string caption;
  if (position > kNavigationButtons && position <= kNavigationButtons + kNumberButtons)
    caption = ControlAccess::getButtonCaption(window_, pagerButtons_[static_cast<std::size_t>(position - 1)]);
  const std::optional<int> target = pagerTarget(position, textToInteger(currentPage_), pageCount_, caption);
  if (!target) return;
  currentPage_ = integerToText(*target);
  showNewestPage(*target);
}

void NewestPage::onNewestTileClick(int windowIndex, int position) {
  if (closing_ || !isPictureFramed(windowIndex, position)) return;
  const long long record = static_cast<long long>(textToInteger(currentPage_) - 1) * kGamesPerPage + position;
  if (record < 1 || record > static_cast<long long>(games_.size())) return;
  openPlayer(games_[static_cast<std::size_t>(record - 1)]);
}

}  // namespace gb
