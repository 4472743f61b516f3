#include "pages/newest_page.h"

#include <array>
#include <optional>
#include <utility>

#include "base/host_settings.h"
#include "base/numbers.h"
#include "catalogue/record_files.h"
#include "pages/five_page_pager.h"
#include "pages/listing_cache.h"
#include "pages/newest_pager.h"
#include "pages/page_controls.h"
#include "pages/pages_texts.h"
#include "pages/progress_line.h"
#include "skin/control_access.h"
#include "skin/skin_manager.h"
#include "skin/ui_thread.h"

namespace gb {
namespace {

// Pager button position 1 to 4 navigation, 5 to 13 the number buttons.
Box pagerButtonBox(int position) {
  constexpr std::array<int, kNavigationButtons> kNavigationLefts{10, 110, 617, 717};
  if (position <= kNavigationButtons) return {kNavigationLefts.at(static_cast<std::size_t>(position - 1)), 435, 70, 25};
  return {204 + (position - kNavigationButtons - 1) * 45, 435, 30, 25};
}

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
    pagerButtons_ = addPager(
        window, [this](int windowIndex, int position, int) { onNewestPagerClick(windowIndex, position); },
        pagerButtonBox, kNumberButtons);
    if (!core_.beginFill()) return std::vector<SlotGame>{};
    return startShowing(1);
  });
  core_.fillPictureGrid(onUiThread([&] { return tiles_; }), shown, options_.fetchesAtOnce(), &stopping);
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
  core_.fillPictureGrid(PictureGrid(tiles_), startShowing(page), options_.fetchesAtOnce(), nullptr);
}

// The first step of showing a page, on the UI thread in the Filling state:
// the page made current, the number buttons relabelled, the grid cleared,
// and the games of the page's tiles picked.
std::vector<SlotGame> NewestPage::startShowing(int page) {
  currentPage_ = integerToText(page);
  relabelNumberButtons();
  if (tiles_.pictures.size() != kTileCount) return {};
  for (int tile = 1; tile <= kTileCount; ++tile) clearPictureTile(window(), tiles_, tile);
  return slotsOfPage(games_, page, kNewestGamesPerPage);
}

void NewestPage::onNewestPagerClick(int, int position) {
  if (core_.busy() || pagerButtons_.size() != kNavigationButtons + kNumberButtons) return;
  const std::string caption = numberCaptionAt(window(), pagerButtons_, position);
  const std::optional<int> target = pagerTarget(position, textToInteger(currentPage_), pageCount_, caption);
  if (target) showNewestPage(*target);
}

void NewestPage::onNewestTileClick(int, int position) { core_.playSlot(position); }

}  // namespace gb
