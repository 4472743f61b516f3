#include "pages/record_list_page.h"

#include <utility>

#include "base/host_settings.h"
#include "catalogue/record_files.h"
#include "draw/font.h"
#include "pages/five_page_pager.h"
#include "pages/list_page_records.h"
#include "pages/newest_pager.h"
#include "pages/page_controls.h"
#include "pages/page_options.h"
#include "pages/pages_texts.h"
#include "skin/control_access.h"
#include "skin/skin_manager.h"

namespace gb {
std::string playCountLine(const GameRecord& record) {
  const RecordListTexts& texts = recordListTexts;
  return std::string(texts.playCountOpening) + record.playCount + std::string(texts.playCountClosing);
}

Box listFrameBox() { return {5, 5, 110, 457}; }

Box listBannerBox() { return {125, 405, 666, 24}; }

Box listPagerButtonBox(int position) { return fivePagerButtonBox(position); }

Box listTileBox(int slot) {
  const int row = (slot - 1) / 2 + 1, column = (slot - 1) % 2 + 1;
  return {340 * column - 215, 100 * row - 95, 326, 90};
}

std::unique_ptr<RecordListPage> RecordListPage::open(WindowHandle host, RecordListParameters parameters) {
  std::unique_ptr<RecordListPage> page(new RecordListPage(std::move(parameters)));
  page->core_.openWindow(host, [raw = page.get()](WindowHandle window) { raw->createListPage(window); });
  return page;
}

RecordListPage::RecordListPage(RecordListParameters parameters)
    : parameters_(std::move(parameters)), core_(kListTilesPerPage) {
  tilePage_.fetchesAtOnce = defaultPageFetchesAtOnce();
  tilePage_.texts = parameters_.tileTexts ? parameters_.tileTexts : [this](const GameRecord& game) -> GameTileTexts {
    return {game.name, playCountLine(game), parameters_.timeCaption + game.timeText};
  };
}

RecordListPage::~RecordListPage() = default;

void RecordListPage::createListPage(WindowHandle window) {
  SkinManager::addFrameRect(window, listFrameBox());
  TextStyle bannerStyle;
  bannerStyle.size = 20;
  bannerStyle.fontStyle = draw::FontStyleBits::bold;
  banner_ = SkinManager::addLabel(window, listBannerBox(), std::string(recordListTexts.banner),
                                  {.style = bannerStyle, .bordered = 1, .centred = 1});

  tilePage_.pagerButtons =
      addFivePager(window, [this](int windowIndex, int position, int) { onListPagerClick(windowIndex, position); });

  const ControlRoutine onTile = [this](int windowIndex, int slot, int) { onListTileClick(windowIndex, slot); };
  for (int slot = 1; slot <= kListTilesPerPage; ++slot)
    tilePage_.tiles.push_back(SkinManager::addTile(window, listTileBox(slot), {}, {}, {}, {}, {.onClick = onTile}));
  if (parameters_.addOwnControls) parameters_.addOwnControls(window);

  fillListPage(1);
}

void RecordListPage::fillListPage(int page) {
  const auto take = [&] {
    takeRecords();
    return slotsOfPage(records_, page, kListTilesPerPage);
  };
  if (!core_.fillGameTiles(tilePage_, page, nullptr, take)) return;
  pageNumber_ = page;
  // Thumbnails fetched during the fill let events through; a refill asked
  // for meanwhile shows the records as they are now.
  if (refillAsked_) {
    refillAsked_ = false;
    fillListPage(1);
  }
}

void RecordListPage::refill() {
  if (core_.busy())
    refillAsked_ = true;
  else
    fillListPage(1);
}

void RecordListPage::takeRecords() {
  if (parameters_.source) {
    SourcedRecords sourced = parameters_.source();
    if (sourced.records.size() > kListRecordCap) sourced.records.resize(kListRecordCap);
    records_ = std::move(sourced.records);
    ControlAccess::setLabelCaption(window(), banner_, sourced.banner);
    return;
  }
  const std::filesystem::path listFile = dataPath(parameters_.listFile);
  ListPageEntries entries = readListPageEntries({listFile, parameters_.timeKey, dataPath(kHistoryFile)});
  // Sections that could not be dropped stay in the file; the page still shows
  // only the kept ones, and the next fill drops them again.
  static_cast<void>(dropSections(listFile, entries.dropped));
  records_ = std::move(entries.records);
  PageCore::rememberShown(records_);
}

void RecordListPage::onListPagerClick(int, int position) {
  if (core_.busy() || position < 1 || position > kFivePagerButtons) return;
  const std::string caption = numberCaptionAt(window(), tilePage_.pagerButtons, position);
  if (const std::optional<int> target = pagerTarget(position, pageNumber_, kListPages, caption)) fillListPage(*target);
}

void RecordListPage::onListTileClick(int, int slot) { core_.playSlot(slot); }

}  // namespace gb
