#include "pages/newest_page.h"

#include <array>
#include <optional>
#include <utility>

#include "base/host_settings.h"
#include "base/numbers.h"
#include "catalogue/record_files.h"
#include "pages/listing_cache.h"
#include "pages/newest_pager.h"
#include "pages/page_controls.h"
#include "pages/pages_texts.h"
#include "pages/progress_line.h"
#include "pages/tile_caption.h"
#include "skin/control_access.h"
#include "skin/skin_manager.h"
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
  page->core_.openWindow(host, [raw = page.get()](WindowHandle window) { raw->onNewestPageCreated(window); });
  return page;
}

// The core destroys the window once the loading thread has ended.
NewestPage::~NewestPage() {
  core_.close();
  worker_.stop();
}

void NewestPage::onNewestPageCreated(WindowHandle) {
  worker_.start([this](const std::atomic<bool>& stopping) { loadNewestGames(stopping); });
}

void NewestPage::loadNewestGames(const std::atomic<bool>& stopping) {
  const WindowHandle window = this->window();
  const std::string progressLine = addProgressLine(window, progressCaption("1"));
  RecordList games = fetchOrReadGames(progressLine, stopping);
  if (stopping) return;
  PageCore::rememberShown(games);
  // The pager is built and page 1 starts in one step, so no pager click
  // comes between them.
  const std::vector<SlotGame> shown = onUiThread([&] {
    games_ = std::move(games);
    pageCount_ = pageCountFor(static_cast<int>(games_.size()));
    removeProgressLine(window, progressLine);
    tiles_ =
        addPictureGrid(window, [this](int windowIndex, int position, int) { onNewestTileClick(windowIndex, position); });
    buildPager();
    if (!core_.beginFill()) return std::vector<SlotGame>{};
    return startShowing(1);
  });
  fillGrid(shown, &stopping);
}

// The cached list while it is fresh; otherwise the nine listing pages
// (listing_cache.h), the progress line counting them.
RecordList NewestPage::fetchOrReadGames(const std::string& progressLine, const std::atomic<bool>& stopping) {
  int taken = 1;  // the progress count: "2" after the first listing page, up to "10"
  const CachedListing listing{
      .cache = dataPath(kNewestCacheFile),
      .freshSeconds = kNewestCacheLimit,
      .pages = kNewestListingPages,
      .fetchPage = [this](std::size_t index) -> std::optional<RecordList> {
        // The first listing page has its own address; the others are "2" to "9".
        const std::string page = index == 0 ? std::string() : integerToText(static_cast<int>(index) + 1);
        RecordList hotBlock, newest;  // the listing's hot block is not shown here
        if (!scraper_.fetchNewestPage(page, true, hotBlock, newest)) return std::nullopt;
        return newest;
      },
      .onTaken = [&](std::size_t) {
        ControlAccess::setLabelCaption(window(), progressLine, progressCaption(integerToText(++taken)));
      }};
  return cachedOrFetchedListing(listing, options_, stopping);
}

void NewestPage::buildPager() {
  const ControlRoutine onClick = [this](int windowIndex, int position, int) {
    onNewestPagerClick(windowIndex, position);
  };
  const WindowHandle window = this->window();
  pagerButtons_.clear();
  for (const PagerButtonPlace& place : navigationButtons()) {
    pagerButtons_.push_back(
        SkinManager::addButton(window, place.box, std::string(place.caption), {.onClick = onClick}));
    paintButtonNow(window, pagerButtons_.back());
  }
  for (int k = 1; k <= kNumberButtons; ++k) {
    pagerButtons_.push_back(
        SkinManager::addButton(window, numberButtonBox(k), integerToText(k), {.onClick = onClick}));
    paintButtonNow(window, pagerButtons_.back());
  }
}

void NewestPage::relabelNumberButtons() {
  if (pagerButtons_.size() != kNavigationButtons + kNumberButtons) return;
  const auto buttons = numberButtons(textToInteger(currentPage_), pageCount_);
  for (std::size_t k = 0; k < buttons.size(); ++k) {
    const std::string& name = pagerButtons_[kNavigationButtons + k];
    setButtonTextColour(window(), name, buttons[k].current ? kHighlightTextColour : kPlainTextColour);
    ControlAccess::setButtonCaption(window(), name, numberCaption(buttons[k].page));
  }
}

void NewestPage::showNewestPage(int page) {
  if (!core_.beginFill()) return;
  fillGrid(startShowing(page), nullptr);
}

// The first step of showing a page, on the UI thread in the Filling state:
// the page made current, the number buttons relabelled, the grid cleared,
// and the games of the page's tiles picked.
std::vector<SlotGame> NewestPage::startShowing(int page) {
  currentPage_ = integerToText(page);
  relabelNumberButtons();
  std::vector<SlotGame> shown;
  if (tiles_.pictures.size() != kTileCount) return shown;
  for (int tile = 1; tile <= kTileCount; ++tile) clearPictureTile(window(), tiles_, tile);
  for (int tile = 1; tile <= kTileCount; ++tile) {
    const long long record = static_cast<long long>(page - 1) * kNewestGamesPerPage + tile;
    if (record > static_cast<long long>(games_.size())) break;
    if (record >= 1) shown.push_back({tile, games_[static_cast<std::size_t>(record - 1)]});
  }
  return shown;
}

// The thumbnails come several at a time outside the UI thread's turns; the
// tiles are filled in tile order as their pictures come.
void NewestPage::fillGrid(const std::vector<SlotGame>& shown, const std::atomic<bool>* stopping) {
  const PictureGrid grid = onUiThread([&] { return tiles_; });  // a copy: the fill may run off the UI thread
  const WindowHandle window = this->window();
  const auto showTile = [&grid, window](int tile, const GameRecord& game, const PictureBytes& thumbnail) {
    fillPictureTile(window, grid, tile, thumbnail, tileCaption(game.name));
  };
  if (!core_.showTiles(shown, options_.fetchesAtOnce(), showTile, stopping)) return;
  onUiThread([&] { core_.endFill(); });
}

void NewestPage::onNewestPagerClick(int, int position) {
  if (core_.busy() || pagerButtons_.size() != kNavigationButtons + kNumberButtons) return;
  std::string caption;
  if (position > kNavigationButtons && position <= kNavigationButtons + kNumberButtons)
    caption = ControlAccess::getButtonCaption(window(), pagerButtons_[static_cast<std::size_t>(position - 1)]);
  const std::optional<int> target = pagerTarget(position, textToInteger(currentPage_), pageCount_, caption);
  if (target) showNewestPage(*target);
}

void NewestPage::onNewestTileClick(int, int position) { core_.playSlot(position); }

}  // namespace gb
