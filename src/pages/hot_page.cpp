#include "pages/hot_page.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <utility>

#include "base/host_settings.h"
#include "catalogue/catalogue_texts.h"
#include "catalogue/game_index.h"
#include "catalogue/record_files.h"
#include "net/ordered_fetch.h"
#include "pages/listing_cache.h"
#include "pages/page_controls.h"
#include "pages/page_window.h"
#include "pages/pages_texts.h"
#include "pages/progress_line.h"
#include "pages/tile_caption.h"
#include "player/player_window.h"
#include "skin/skin_lookup.h"
#include "skin/skin_manager.h"
#include "skin/skin_painter.h"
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
  createPageWindow(host, [raw = page.get()](WindowHandle window) { raw->onHotPageCreated(window); });
  return page;
}

HotPage::~HotPage() {
  closing_ = true;
  worker_.stop();
  destroyPageWindow(window_);
}

void HotPage::onHotPageCreated(WindowHandle window) {
  window_ = window;
  skinAsPage(window);
  const ControlRoutine onClick = [this](int windowIndex, int position, int) {
    onHotCategoryClick(windowIndex, position);
  };
  for (int position = 1; position <= kCategoryCount; ++position)
    categoryButtons_.push_back(SkinManager::addButton(window, hotCategoryButtonBox(position),
                                                      kCategories[position - 1].name, {.onClick = onClick}));
  category_ = kFirstHotCategory;
  startLoad();
}

void HotPage::onHotCategoryClick(int, int position) {
  if (busy_ || closing_ || position < 1 || position > kCategoryCount) return;
  for (int i = 1; i <= kCategoryCount; ++i) {
    const std::string& name = categoryButtons_[static_cast<std::size_t>(i - 1)];
    setButtonTextColour(window_, name, i == position ? kHighlightTextColour : kPlainTextColour);
    paintButtonNow(window_, name);
  }
  category_ = kCategories[position - 1].code;
  startLoad();
}

// busy is set here, on the UI thread, so a click that arrives before the new
// thread runs is already ignored.
void HotPage::startLoad() {
  busy_ = true;
  worker_.start([this, code = category_](const std::atomic<bool>& stopping) { loadHotGames(code, stopping); });
}

void HotPage::loadHotGames(const std::string& code, const std::atomic<bool>& stopping) {
  addProgressLine(window_, std::string(hotProgressText));
  onUiThread([&] {
    games_.clear();
    SkinLookup::clearLabelsAndPictures(window_);
  });
  RecordList games = fetchOrReadGames(code, stopping);
  if (stopping) return;
  rememberGames(games);

  struct Shown {
    TileGrid grid;  // a copy: the loop below runs off the UI thread
    RecordList games;
  };
  const Shown shown = onUiThread([&] {
    games_ = std::move(games);
    const int inUse = std::min(static_cast<int>(games_.size()), kTileCount);
    const ControlRoutine onPress = [this](int windowIndex, int position, int) {
      onHotTileClick(windowIndex, position);
    };
    tiles_ = addTileGrid(window_, onPress, inUse);
    // The previous category's tiles and the progress line stopped being
    // controls but are still drawn: one composition leaves only the new grid.
    SkinPainter::composeWindow(SkinLookup::findWindow(window_));
    return Shown{tiles_, RecordList(games_.begin(), games_.begin() + inUse)};
  });
  // Several thumbnails at a time, the tiles filled in tile order.
  const auto fetchPicture = [&](std::size_t i) {
    const GameRecord& record = shown.games[i];
    return scraper_.fetchThumbnail(record, record.iconUrl, 0);
  };
  const auto fill = [&](std::size_t i, PictureBytes&& thumbnail) {
    fillTile(window_, shown.grid, static_cast<int>(i) + 1, thumbnail, tileCaption(shown.games[i].name));
  };
  fetchInOrder<PictureBytes>(shown.games.size(), options_.fetchesAtOnce(), fetchPicture, fill, &stopping);
  onUiThread([&] { busy_ = false; });
}

// The cached list while it is at most a week old; otherwise the category's
// two weekly pages, written to the cache whatever came of them, unless
// neither came at all (listing_cache.h). Both pages are fetched at once;
// page 1's games come first.
RecordList HotPage::fetchOrReadGames(const std::string& code, const std::atomic<bool>& stopping) {
  const std::filesystem::path cache = dataPath(hotCacheFile(code));
  if (isCacheFresh(cache, kHotCacheLimit, options_.now())) return readListFile(cache);
  using Listing = std::optional<RecordList>;  // empty: the weekly page did not come
  const auto fetchWeekly = [&](std::size_t index) {
    RecordList page;
    const bool came = index == 0 ? scraper_.fetchWeekHotPage("", false, code, page)
                                 : scraper_.fetchWeekHotPage("2", true, code, page);
    return came ? Listing(std::move(page)) : Listing();
  };
  RecordList games;
  bool anyCame = false;
  const auto take = [&](std::size_t, Listing&& page) {
    if (!page) return;
    anyCame = true;
    games.insert(games.end(), std::make_move_iterator(page->begin()), std::make_move_iterator(page->end()));
  };
  fetchInOrder<Listing>(kHotListingPages, options_.fetchesAtOnce(), fetchWeekly, take, &stopping);
  if (stopping) return games;
  return keepOrRewriteCache(cache, std::move(games), anyCame, options_.now());
}

void HotPage::onHotTileClick(int windowIndex, int position) {
  if (closing_ || !isPictureFramed(windowIndex, position)) return;
  if (position < 1 || position > static_cast<int>(games_.size())) return;
  openPlayer(games_[static_cast<std::size_t>(position - 1)]);
}

}  // namespace gb
