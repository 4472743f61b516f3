#include "pages/record_list_page.h"

#include <array>
#include <utility>

#include "base/host_settings.h"
#include "base/numbers.h"
#include "catalogue/record_files.h"
#include "draw/font.h"
#include "pages/five_page_pager.h"
#include "pages/list_page_records.h"
#include "pages/page_controls.h"
#include "pages/page_options.h"
#include "pages/pages_texts.h"
#include "skin/control_access.h"
#include "skin/skin_manager.h"

namespace gb {
namespace {

enum PagerPosition { kFirst = 1, kPrevious = 2, kNext = 3, kLast = 4 };

}  // namespace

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

RecordListPage::~RecordListPage() = default;

void RecordListPage::createListPage(WindowHandle window) {
  SkinManager::addFrameRect(window, listFrameBox());
  TextStyle bannerStyle;
  bannerStyle.size = 20;
  bannerStyle.fontStyle = draw::FontStyleBits::bold;
  banner_ = SkinManager::addLabel(window, listBannerBox(), std::string(recordListTexts.banner),
                                  {.style = bannerStyle, .bordered = 1, .centred = 1});

  pagerButtons_ =
      addFivePager(window, [this](int windowIndex, int position, int) { onListPagerClick(windowIndex, position); });

  const ControlRoutine onTile = [this](int windowIndex, int slot, int) { onListTileClick(windowIndex, slot); };
  for (int slot = 1; slot <= kListTilesPerPage; ++slot)
    tiles_.push_back(SkinManager::addTile(window, listTileBox(slot), {}, {}, {}, {}, {.onClick = onTile}));
  if (parameters_.addOwnControls) parameters_.addOwnControls(window);

  fillListPage(1);
}

void RecordListPage::fillListPage(int page) {
  if (!core_.beginFill()) return;
  const PageCore::Token token = core_.token();
  takeRecords();
  if (!showPage(page) || !token.open()) return;
  core_.endFill();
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

// False when the page was destroyed while the thumbnails were awaited.
bool RecordListPage::showPage(int page) {
  std::vector<SlotGame> shown;
  for (int slot = 1; slot <= kListTilesPerPage; ++slot) {
    const long long position = slot + static_cast<long long>(kListTilesPerPage) * (page - 1);
    if (position >= 1 && position <= static_cast<long long>(records_.size()))
      shown.push_back({slot, records_[static_cast<std::size_t>(position - 1)]});
  }
  const auto showTile = [this](int slot, const GameRecord& game, const PictureBytes& thumbnail) {
    const TileLines lines = parameters_.tileLines ? parameters_.tileLines(game)
                                                   : TileLines{playCountLine(game), parameters_.timeCaption + game.timeText};
    showGameTile(window(), tiles_.at(static_cast<std::size_t>(slot - 1)), thumbnail,
                 {game.name, lines.second, lines.third});
  };
  if (!core_.showTiles(shown, defaultPageFetchesAtOnce(), showTile)) return false;
  for (int slot = static_cast<int>(shown.size()) + 1; slot <= kListTilesPerPage; ++slot)
    emptyGameTile(window(), tiles_.at(static_cast<std::size_t>(slot - 1)));
  pageNumber_ = page;
  markPageNumber(window(), pagerButtons_, page);
  return true;
}

void RecordListPage::onListPagerClick(int, int position) {
  if (core_.busy()) return;
  switch (position) {
    case kFirst:
      fillListPage(1);
      return;
    case kPrevious:
      if (pageNumber_ > 1) fillListPage(pageNumber_ - 1);
      return;
    case kNext:
      if (pageNumber_ < kListPages) fillListPage(pageNumber_ + 1);
      return;
    case kLast:
      fillListPage(kListPages);
      return;
    default:
      break;
  }
  if (position > kListNavigationButtons && position <= kListPagerButtons)
    fillListPage(textToInteger(
        ControlAccess::getButtonCaption(window(), pagerButtons_.at(static_cast<std::size_t>(position - 1)))));
}

void RecordListPage::onListTileClick(int, int slot) { core_.playSlot(slot); }

}  // namespace gb
