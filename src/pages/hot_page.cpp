#include "pages/hot_page.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "base/host_settings.h"
#include "catalogue/catalogue_texts.h"
#include "catalogue/record_files.h"
#include "pages/listing_cache.h"
#include "pages/page_controls.h"
#include "pages/pages_texts.h"
#include "skin/skin_manager.h"

namespace gb {
namespace {

// Left edges of the category buttons, in the order of the site's category
// table (kCategories), which is also their button position.
constexpr std::array<int, kCategoryCount> kCategoryButtonLefts{10, 91, 172, 253, 334, 415, 496, 577, 658, 738};

}  // namespace

Box hotCategoryButtonBox(int position) {
  return {kCategoryButtonLefts.at(static_cast<std::size_t>(position - 1)), 435, 50, 25};
}

std::unique_ptr<HotPage> HotPage::open(WindowHandle host, Player& player, PageOptions options) {
  std::unique_ptr<HotPage> page(new HotPage(std::move(options), player));
  page->core_.openWindow(host);
  return page;
}

// Each load builds a new grid, whose tiles in use are framed from the start.
HotPage::HotPage(PageOptions options, Player& player)
    : options_(std::move(options)),
      core_({.onCreated = [this](WindowHandle window) { onHotPageCreated(window); },
             .tiles = pictureGridTiles(tiles_, TileReplacement::InTileOrder),
             .fetchesOnLoadingThread = true,
             .recordsHoldEveryPage = false,
             .progressCaption = std::string(hotProgressText),
             .fetchesAtOnce = options_.fetchesAtOnce()},
            player) {}

void HotPage::onHotPageCreated(WindowHandle window) {
  const ControlRoutine onClick = [this](int windowIndex, int position, int) {
    onHotCategoryClick(windowIndex, position);
  };
  for (int position = 1; position <= kCategoryCount; ++position)
    categoryButtons_.push_back(SkinManager::addButton(window, hotCategoryButtonBox(position),
                                                      kCategories[position - 1].name, {.onClick = onClick}));
  category_ = kFirstHotCategory;
  loadHotGames();
}

void HotPage::onHotCategoryClick(int, int position) {
  if (position < 1 || position > kCategoryCount || core_.busy()) return;
  highlightButtonAt(window(), categoryButtons_, position);
  category_ = kCategories[position - 1].code;
  loadHotGames();
}

// The category's list fetched or read on the loading thread; then, in one
// UI step, the grid rebuilt for it.
void HotPage::loadHotGames() {
  auto fetched = std::make_shared<RecordList>();
  static_cast<void>(core_.fill(
      {.fetch = [this, code = category_, fetched](const std::atomic<bool>& stopping) {
         *fetched = fetchOrReadGames(code, stopping);
       },
       .present = [this, fetched]() -> const RecordList& {
         games_ = std::move(*fetched);
         rebuildGrid();
         return games_;
       }}));
}

// The previous category's tiles stop being controls; the core then composes
// the page as it takes the progress line away, so only the new grid stays
// drawn.
void HotPage::rebuildGrid() {
  removePictureGrid(window(), tiles_);
  const int inUse = std::min(static_cast<int>(games_.size()), kTileCount);
  tiles_ = addPictureGrid(
      window(), [this](int windowIndex, int position, int) { onHotTileClick(windowIndex, position); }, inUse);
}

// The cached list while it is at most a week old; otherwise the category's
// two weekly pages (listing_cache.h), page 1's games first.
RecordList HotPage::fetchOrReadGames(const std::string& code, const std::atomic<bool>& stopping) const {
  const CachedListing listing{
      .cache = dataPath(hotCacheFile(code)),
      .freshSeconds = kHotCacheLimit,
      .pages = kHotListingPages,
      .fetchPage = [&](std::size_t index) -> std::optional<RecordList> {
        RecordList page;
        const bool came = index == 0 ? scraper_.fetchWeekHotPage("", false, code, page)
                                     : scraper_.fetchWeekHotPage("2", true, code, page);
        if (!came) return std::nullopt;
        return page;
      }};
  return cachedOrFetchedListing(listing, options_, stopping);
}

void HotPage::onHotTileClick(int, int position) { core_.playSlot(position); }

}  // namespace gb
