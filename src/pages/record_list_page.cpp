#include "pages/record_list_page.h"

#include <array>
#include <utility>

#include "base/host_settings.h"
#include "base/numbers.h"
#include "catalogue/game_index.h"
#include "catalogue/record_files.h"
#include "draw/font.h"
#include "pages/list_page_records.h"
#include "pages/page_controls.h"
#include "pages/page_window.h"
#include "pages/pages_texts.h"
#include "player/player_window.h"
#include "skin/control_access.h"
#include "skin/skin_manager.h"

namespace gb {
namespace {

constexpr int kPagerTop = 438;

// Left edges of the navigation buttons in position order.
constexpr std::array<int, kListNavigationButtons> kNavigationLefts{125, 230, 616, 721};

std::array<std::string_view, kListNavigationButtons> navigationCaptions() {
  return {pagerCaptions.first, pagerCaptions.previous, pagerCaptions.next, pagerCaptions.last};
}

enum PagerPosition { kFirst = 1, kPrevious = 2, kNext = 3, kLast = 4 };

}  // namespace

std::string playCountLine(const GameRecord& record) {
  const RecordListTexts& texts = recordListTexts;
  return std::string(texts.playCountOpening) + record.playCount + std::string(texts.playCountClosing);
}

Box listFrameBox() { return {5, 5, 110, 457}; }

Box listBannerBox() { return {125, 405, 666, 24}; }

Box listPagerButtonBox(int position) {
  if (position <= kListNavigationButtons)
    return {kNavigationLefts.at(static_cast<std::size_t>(position - 1)), kPagerTop, 70, 25};
  const int number = position - kListNavigationButtons;
  return {278 + 55 * number, kPagerTop, 30, 25};
}

Box listTileBox(int slot) {
  const int row = (slot - 1) / 2 + 1, column = (slot - 1) % 2 + 1;
  return {340 * column - 215, 100 * row - 95, 326, 90};
}

std::unique_ptr<RecordListPage> RecordListPage::open(WindowHandle host, RecordListParameters parameters) {
  std::unique_ptr<RecordListPage> page(new RecordListPage(std::move(parameters)));
  createPageWindow(host, [raw = page.get()](WindowHandle window) { raw->createListPage(window); });
  return page;
}

RecordListPage::~RecordListPage() { destroyPageWindow(window_); }

void RecordListPage::createListPage(WindowHandle window) {
  window_ = window;
  skinAsPage(window);
  SkinManager::addFrameRect(window, listFrameBox());
  TextStyle bannerStyle;
  bannerStyle.size = 20;
  bannerStyle.fontStyle = draw::FontStyleBits::bold;
  banner_ = SkinManager::addLabel(window, listBannerBox(), std::string(recordListTexts.banner),
                                  {.style = bannerStyle, .bordered = 1, .centred = 1});

  const ControlRoutine onPager = [this](int windowIndex, int position, int) {
    onListPagerClick(windowIndex, position);
  };
  const auto captions = navigationCaptions();
  for (int position = 1; position <= kListPagerButtons; ++position) {
    const std::string caption = position <= kListNavigationButtons
                                    ? std::string(captions[static_cast<std::size_t>(position - 1)])
                                    : integerToText(position - kListNavigationButtons);
    pagerButtons_.push_back(
        SkinManager::addButton(window, listPagerButtonBox(position), caption, {.onClick = onPager}));
    paintButtonNow(window, pagerButtons_.back());
  }

  const ControlRoutine onTile = [this](int windowIndex, int slot, int) { onListTileClick(windowIndex, slot); };
  for (int slot = 1; slot <= kListTilesPerPage; ++slot)
    tiles_.push_back(SkinManager::addTile(window, listTileBox(slot), {}, {}, {}, {}, {.onClick = onTile}));
  if (parameters_.addOwnControls) parameters_.addOwnControls(window);

  fillListPage(1);
}

void RecordListPage::fillListPage(int page) {
  filling_ = true;
  takeRecords();
  showPage(page);
  // Thumbnails fetched during the fill let events through; a refill asked
  // for meanwhile shows the records as they are now.
  while (refillAsked_) {
    refillAsked_ = false;
    takeRecords();
    showPage(1);
  }
  filling_ = false;
}

void RecordListPage::refill() {
  if (filling_)
    refillAsked_ = true;
  else
    fillListPage(1);
}

void RecordListPage::takeRecords() {
  if (parameters_.source) {
    SourcedRecords sourced = parameters_.source();
    if (sourced.records.size() > kListRecordCap) sourced.records.resize(kListRecordCap);
    records_ = std::move(sourced.records);
    ControlAccess::setLabelCaption(window_, banner_, sourced.banner);
    return;
  }
  const std::filesystem::path listFile = dataPath(parameters_.listFile);
  ListPageEntries entries = readListPageEntries({listFile, parameters_.timeKey, dataPath(kHistoryFile)});
  // Sections that could not be dropped stay in the file; the page still shows
  // only the kept ones, and the next fill drops them again.
  static_cast<void>(dropSections(listFile, entries.dropped));
  records_ = std::move(entries.records);
  rememberGames(records_);
}

void RecordListPage::showPage(int page) {
  for (int slot = 1; slot <= kListTilesPerPage; ++slot) {
    const std::string& tile = tiles_.at(static_cast<std::size_t>(slot - 1));
    const long long position = slot + static_cast<long long>(kListTilesPerPage) * (page - 1);
    if (position >= 1 && position <= static_cast<long long>(records_.size()))
      showRecord(tile, records_[static_cast<std::size_t>(position - 1)]);
    else
      emptyGameTile(window_, tile);
  }
  pageNumber_ = page;
  markPageNumber(window_, pagerButtons_, page);
}

void RecordListPage::showRecord(const std::string& tile, const GameRecord& record) {
  setTileLook(window_, tile, {.state = kStateNormal});
  ControlAccess::setTilePicture(window_, tile, scraper_.fetchThumbnail(record, record.iconUrl, 0));
  const TileLines lines = parameters_.tileLines ? parameters_.tileLines(record)
                                                 : TileLines{playCountLine(record), parameters_.timeCaption + record.timeText};
  ControlAccess::setTileTexts(window_, tile, record.name, lines.second, lines.third);
}

void RecordListPage::onListPagerClick(int, int position) {
  if (filling_) return;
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
        ControlAccess::getButtonCaption(window_, pagerButtons_.at(static_cast<std::size_t>(position - 1)))));
}

void RecordListPage::onListTileClick(int windowIndex, int slot) {
  if (!isTileBordered(windowIndex, slot)) return;
  const long long position = slot + static_cast<long long>(kListTilesPerPage) * (pageNumber_ - 1);
  if (position < 1 || position > static_cast<long long>(records_.size())) return;
  openPlayer(records_[static_cast<std::size_t>(position - 1)]);
}

}  // namespace gb
