/*
 * Shows the newest games as a grid with a pager over one list held in memory. Once the window
 * exists, a single load fetches or reads that list on the loading thread, then a UI step stores
 * it, builds the controls and shows page 1. The fetched list crosses between the two steps in a
 * shared pointer, so the loading thread never writes games_. Later pager clicks go through the
 * core to showNewestPage, which fetches nothing and fills the tiles again from the same list.
 */
#include "pages/newest_page.h"

#include <array>
#include <optional>
#include <utility>

#include "base/host_settings.h"
#include "base/numbers.h"
#include "catalogue/record_files.h"
#include "pages/pagers.h"
#include "pages/listing_cache.h"
#include "pages/page_controls.h"
#include "pages/pages_texts.h"
#include "skin/control_access.h"

namespace gb {
namespace {

// Pager button position 1 to 4 navigation, 5 to 13 the number buttons.
Box pagerButtonBox(int position) {
  constexpr std::array<int, kNavigationButtons> kNavigationLefts{10, 110, 617, 717};
  if (position <= kNavigationButtons) return {kNavigationLefts.at(static_cast<std::size_t>(position - 1)), 435, 70, 25};
  // The number buttons stand 45 apart between the second and third navigation buttons: position 5
  // starts at 204 and position 13 at 204 + 8 * 45 = 564, ending at 594, short of the next button
  // at 617.
  return {204 + (position - kNavigationButtons - 1) * 45, 435, 30, 25};
}

std::string progressCaption(const std::string& count) {
  return std::string(newestProgressTexts.opening) + count + std::string(newestProgressTexts.closing);
}

}  // namespace

std::unique_ptr<NewestPage> NewestPage::open(WindowHandle host, Player& player, PageOptions options) {
  std::unique_ptr<NewestPage> page(new NewestPage(std::move(options), player));
  // The window opens only after construction, because onCreated starts a load that uses core_ and
  // the other members.
  page->core_.openWindow(host);
  return page;
}

// The callbacks hold this, so the page must stay at one address, which the unique_ptr from open
// gives it. The page count is passed as a function because it is known only after the list has
// come.
NewestPage::NewestPage(PageOptions options, Player& player)
    : options_(std::move(options)),
      core_({.onCreated = [this](WindowHandle window) { onNewestPageCreated(window); },
             .tiles = pictureGridTiles(tiles_, TileReplacement::EmptyFirst),
             .fetchesOnLoadingThread = true,
             .progressCaption = progressCaption("1"),
             .pageCount = [this] { return pageCount_; },
             .fetchesAtOnce = options_.fetchesAtOnce(),
             .pagerClick = [this](int position) { onNewestPagerClick(0, position); }},
            player) {}

std::string NewestPage::currentPage() const {
  // The text is empty while the core has no page.
  const std::optional<int> page = core_.page();
  return page ? integerToText(*page) : std::string();
}

void NewestPage::onNewestPageCreated(WindowHandle) { loadNewestGames(); }

// The list fetched or read on the loading thread; then, in one UI step, the
// grid and the pager built and page 1 begun, so no pager click comes between.
void NewestPage::loadNewestGames() {
  // Both steps share ownership of this list, so it outlives this function and lasts until the UI
  // step has emptied it.
  auto fetched = std::make_shared<RecordList>();
  static_cast<void>(core_.fill(
      {.page = 1,
       .fetch = [this, fetched](const std::atomic<bool>& stopping) { *fetched = fetchOrReadGames(stopping); },
       .present = [this, fetched]() -> const RecordList& {
         // The order matters: the page count comes from the stored list, and relabelling needs
         // both that count and the button names buildGridAndPager stores.
         games_ = std::move(*fetched);
         pageCount_ = pageCountFor(static_cast<int>(games_.size()));
         buildGridAndPager();
         relabelNumberButtons(1);
         return games_;
       }}));
}

// The cached list while it is fresh; otherwise the nine listing pages
// (listing_cache.h), the progress line counting them.
RecordList NewestPage::fetchOrReadGames(const std::atomic<bool>& stopping) {
  int taken = 1;  // the progress count: "2" after the first listing page, up to "10"
  const CachedListing listing{
      .cache = dataPath(kNewestCacheFile),
      .freshSeconds = kNewestCacheLimit,
      .pages = kNewestListingPages,
      .fetchPage = [this](std::size_t index) -> std::optional<RecordList> {
        // The first listing page has its own address; the others are "2" to "9".
        const std::string page = index == 0 ? std::string() : integerToText(static_cast<int>(index) + 1);
        RecordList hotBlock, newest;  // the listing's hot block is not shown here
        // A failed page gives nothing rather than an empty list, since cachedOrFetchedListing
        // takes even an empty list as a page that came.
        if (!scraper_.fetchNewestPage(page, true, hotBlock, newest)) return std::nullopt;
        return newest;
      },
      .onTaken = [&](std::size_t) { core_.setProgress(progressCaption(integerToText(++taken))); }};
  return cachedOrFetchedListing(listing, options_, stopping);
}

void NewestPage::buildGridAndPager() {
  const WindowHandle window = this->window();
  tiles_ =
      addPictureGrid(window, [this](int windowIndex, int position, int) { onNewestTileClick(windowIndex, position); });
  // The names come back in position order, navigation first; relabelNumberButtons relies on this
  // to find the number buttons.
  pagerButtons_ = addPager(
      window, [this](int windowIndex, int position, int) { onNewestPagerClick(windowIndex, position); },
      pagerButtonBox, kNumberButtons);
}

void NewestPage::relabelNumberButtons(int page) {
  const auto buttons = numberButtons(page, pageCount_);
  for (std::size_t k = 0; k < buttons.size(); ++k) {
    // Button k of the row is pager position 5 + k, stored at index 4 + k, so k = 0 skips the four
    // navigation names.
    const std::string& name = pagerButtons_.at(kNavigationButtons + k);
    setButtonTextColour(window(), name, buttons[k].current ? kHighlightTextColour : kPlainTextColour);
    ControlAccess::setButtonCaption(window(), name, numberCaption(buttons[k].page));
  }
}

// Has no fetch step: the list is already in memory, and the number buttons change in the same step
// that hands it to the core.
void NewestPage::showNewestPage(int page) {
  static_cast<void>(core_.fill({.page = page, .present = [this, page]() -> const RecordList& {
                                  relabelNumberButtons(page);
                                  return games_;
                                }}));
}

void NewestPage::onNewestPagerClick(int, int position) {
  // The core turns the position into a page and calls back with it.
  core_.onPagerClick(pagerButtons_, position, [this](int page) { showNewestPage(page); });
}

void NewestPage::onNewestTileClick(int, int position) { core_.playSlot(position); }

}  // namespace gb
