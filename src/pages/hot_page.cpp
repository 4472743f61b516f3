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
#include "pages/progress_line.h"
#include "skin/skin_manager.h"
#include "skin/ui_thread.h"

namespace gb {
namespace {

// Left edges of the category buttons, in the order of the site's category
// table (kCategories), which is also their button position.
constexpr std::array<int, kCategoryCount> kCategoryButtonLefts{10, 91, 172, 253, 334, 415, 496, 577, 658, 738};

}  // namespace

Box hotCategoryButtonBox(int position) {
  return {kCategoryButtonLefts.at(static_cast<std::size_t>(position - 1)), 435, 50, 25};
}

std::unique_ptr<HotPage> HotPage::open(WindowHandle host, PageOptions options) {
  std::unique_ptr<HotPage> page(new HotPage(std::move(options)));
  page->core_.openWindow(host, [raw = page.get()](WindowHandle window) { raw->onHotPageCreated(window); });
  return page;
}

// The core destroys the window once the loading thread has ended.
HotPage::~HotPage() {
  core_.close();
  worker_.stop();
}

void HotPage::onHotPageCreated(WindowHandle window) {
  const ControlRoutine onClick = [this](int windowIndex, int position, int) {
    onHotCategoryClick(windowIndex, position);
  };
  for (int position = 1; position <= kCategoryCount; ++position)
    categoryButtons_.push_back(SkinManager::addButton(window, hotCategoryButtonBox(position),
                                                      kCategories[position - 1].name, {.onClick = onClick}));
  category_ = kFirstHotCategory;
  if (core_.beginFill()) startLoad();
}

void HotPage::onHotCategoryClick(int, int position) {
  if (position < 1 || position > kCategoryCount || !core_.beginFill()) return;
  highlightButtonAt(window(), categoryButtons_, position);
  category_ = kCategories[position - 1].code;
  startLoad();
}

// The fill starts here, on the UI thread, so a click that arrives before the
// new thread runs is already ignored.
void HotPage::startLoad() {
  worker_.start([this, code = category_](const std::atomic<bool>& stopping) { loadHotGames(code, stopping); });
}

void HotPage::loadHotGames(const std::string& code, const std::atomic<bool>& stopping) {
  const WindowHandle window = this->window();
  const std::string progressLine = addProgressLine(window, std::string(hotProgressText));
  onUiThread([&] {
    games_.clear();
    removePictureGrid(window, tiles_);
    tiles_ = {};
  });
  RecordList games = fetchOrReadGames(code, stopping);
  if (stopping) return;
  PageCore::rememberShown(games);

  std::vector<SlotGame> shown;
  const PictureGrid grid = onUiThread([&] {  // a copy: the fill runs off the UI thread
    games_ = std::move(games);
    const int inUse = std::min(static_cast<int>(games_.size()), kTileCount);
    const ControlRoutine onPress = [this](int windowIndex, int position, int) {
      onHotTileClick(windowIndex, position);
    };
    tiles_ = addPictureGrid(window, onPress, inUse);
    // The progress line and the previous category's tiles stopped being
    // controls but are still drawn: one composition leaves only the new grid.
    removeProgressLine(window, progressLine);
    shown = slotsOfPage(games_, 1, kTileCount);
    return tiles_;
  });
  core_.fillPictureGrid(grid, shown, options_.fetchesAtOnce(), &stopping);
}

// The cached list while it is at most a week old; otherwise the category's
// two weekly pages (listing_cache.h), page 1's games first.
RecordList HotPage::fetchOrReadGames(const std::string& code, const std::atomic<bool>& stopping) {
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
