#include "pages/record_list_page.h"

#include <utility>

#include "base/host_settings.h"
#include "catalogue/record_files.h"
#include "catalogue/record_files_writer.h"
#include "draw/font.h"
#include "pages/pagers.h"
#include "pages/list_page_records.h"
#include "pages/page_controls.h"
#include "pages/page_options.h"
#include "pages/pages_texts.h"
#include "platform/messages.h"
#include "skin/control_access.h"
#include "skin/keyboard_focus.h"
#include "skin/message_box.h"
#include "skin/skin_manager.h"

namespace gb {
std::string playCountLine(const GameRecord& record) {
  const RecordListTexts& texts = recordListTexts;
  return std::string(texts.playCountOpening) + record.playCount + std::string(texts.playCountClosing);
}

Box listFrameBox() { return {5, 5, 110, 457}; }

Box listBannerBox() { return {125, 405, 666, 24}; }

Box listNoteBox() { return {10, 45, 100, 20}; }

Box listTileBox(int slot) {
  const int row = (slot - 1) / 2 + 1, column = (slot - 1) % 2 + 1;
  return {340 * column - 215, 100 * row - 95, 326, 90};
}

std::unique_ptr<RecordListPage> RecordListPage::open(WindowHandle host, Player& player,
                                                     RecordListParameters parameters) {
  std::unique_ptr<RecordListPage> page(new RecordListPage(std::move(parameters), player));
  page->core_.openWindow(host);
  return page;
}

// A list file is read, with the thumbnails, on the page's loading thread; a
// source of its own (the search page's query box) is asked on the UI thread.
// The games a source gives come from the search index and do not go back to
// it.
RecordListPage::RecordListPage(RecordListParameters parameters, Player& player)
    : parameters_(std::move(parameters)),
      core_({.onCreated = [this](WindowHandle window) { createListPage(window); },
             .tiles = gameTiles(kListTilesPerPage, tiles_,
                                parameters_.tileTexts ? parameters_.tileTexts
                                                      : [this](const GameRecord& game) -> GameTileTexts {
                                  return {game.name, playCountLine(game), parameters_.timeCaption + game.timeText};
                                },
                                listTileBox),
             .fetchesOnLoadingThread = !parameters_.source,
             .tellsIndex = !parameters_.source,
             .pageCount = [] { return kListPages; },
             .markPage = [this](int page) { markPageNumber(window(), pagerButtons_, page); },
             .fetchesAtOnce = defaultPageFetchesAtOnce(),
             .pagerClick = [this](int position) { onListPagerClick(0, position); },
             .onKey = [this](std::uintptr_t key, std::intptr_t modifiers) { return onListKey(key, modifiers); },
             .onTimer = [this](std::uintptr_t timer) { onTimer(timer); }},
            player) {}

void RecordListPage::createListPage(WindowHandle window) {
  SkinManager::addFrameRect(window, listFrameBox());
  TextStyle bannerStyle;
  bannerStyle.size = 20;
  bannerStyle.fontStyle = draw::FontStyleBits::bold;
  banner_ = SkinManager::addLabel(window, listBannerBox(), std::string(recordListTexts.banner),
                                  {.style = bannerStyle, .bordered = 1, .centred = 1});
  pagerButtons_ =
      addFivePager(window, [this](int windowIndex, int position, int) { onListPagerClick(windowIndex, position); });
  tiles_ = addGameTiles(window, kListTilesPerPage, listTileBox,
                        [this](int windowIndex, int slot, int) { onListTileClick(windowIndex, slot); });
  note_ = SkinManager::addLabel(window, listNoteBox(), {}, {.centred = 1});
  if (parameters_.addOwnControls) parameters_.addOwnControls(window);
  fillListPage(1);
}

void RecordListPage::fillListPage(int page) {
  auto taken = std::make_shared<SourcedRecords>();
  // The page outlives its loading thread, so the reading may use it.
  // Thumbnails fetched during the fill let events through; a refill asked
  // for meanwhile shows the records as they are once the fill has ended.
  const bool filled = core_.fill({.page = page,
                                  .fetch = [this, taken](const std::atomic<bool>&) { *taken = readRecords(); },
                                  .present = [this, taken]() -> const RecordList& {
                                    records_ = std::move(taken->records);
                                    if (parameters_.source)
                                      ControlAccess::setLabelCaption(window(), banner_, taken->banner);
                                    if (ControlAccess::getLabelCaption(window(), note_) != taken->note)
                                      ControlAccess::setLabelCaption(window(), note_, taken->note);
                                    return records_;
                                  },
                                  .filled = [this] { runAskedRefill(); }});
  // A fill on the UI thread has ended by now.
  if (filled && !core_.busy()) runAskedRefill();
}

void RecordListPage::runAskedRefill() {
  if (const std::optional<int> asked = std::exchange(refillAsked_, std::nullopt)) fillListPage(*asked);
}

void RecordListPage::refill() { askRefill(1); }

void RecordListPage::refillShownPage() { askRefill(pageNumber()); }

void RecordListPage::askRefill(int page) {
  if (core_.busy())
    refillAsked_ = page;
  else
    fillListPage(page);
}

void RecordListPage::onTimer(std::uintptr_t timer) {
  if (timer != kRefillTimerId) return;
  platform::backend().killTimer(window(), kRefillTimerId);
  refillShownPage();
}

SourcedRecords RecordListPage::readRecords() const {
  if (parameters_.source) {
    SourcedRecords sourced = parameters_.source();
    if (sourced.records.size() > kListRecordCap) sourced.records.resize(kListRecordCap);
    return sourced;
  }
  const std::filesystem::path listFile = dataPath(parameters_.listFile);
  ListPageEntries entries = readListPageEntries({listFile, parameters_.timeKey, dataPath(kHistoryFile)});
  // The writer drops them (those still beyond the cap by then) without the
  // page waiting for the files' lock; sections that could not be dropped stay
  // in the file, the page still shows only the kept ones, and the next fill
  // drops them again.
  if (!entries.dropped.empty()) trimListFileLater(listFile, parameters_.timeKey);
  std::string note = entries.records.empty() ? parameters_.emptyNote : std::string();
  return {std::move(entries.records), {}, std::move(note)};
}

void RecordListPage::onListPagerClick(int, int position) {
  core_.onPagerClick(pagerButtons_, position, [this](int page) { fillListPage(page); });
}

void RecordListPage::onListTileClick(int, int slot) {
  if (!core_.shownGame(slot)) return;
  core_.playSlot(slot);
  if (platform::backend().isWindow(window()))
    platform::backend().setTimer(window(), kRefillTimerId, kRefillAfterStartMs);
}

// Delete on one of the page's own tiles; a held key asks once.
bool RecordListPage::onListKey(std::uintptr_t key, std::intptr_t modifiers) {
  if (key != msg::key::Delete || parameters_.removalOpening.empty()) return false;
  const FocusHolder focus = KeyboardFocus::focusedControl(window());
  if (focus.window != window() || focus.control.kind != FocusKind::Tile) return false;
  if ((modifiers & msg::key::Repeat) == 0) askRemoval(focus.control.index);
  return true;
}

// The question names the game the tile shows now; the answer removes that
// game, whatever the tile shows by then.
void RecordListPage::askRemoval(int slot) {
  if (parameters_.removalOpening.empty()) return;
  const std::optional<GameRecord> game = core_.shownGame(slot);
  if (!game) return;
  const PageCore::Token token = core_.token();
  const std::string question = parameters_.removalOpening + game->name + std::string(removalTexts.closing);
  showMessageBox(question, kButtonsOkCancel, std::string(removalTexts.title), {},
                 [this, token, id = game->id](int, int answer, int) {
                   if (answer == kAnswerOk && token.open()) removeGame(id);
                 });
}

// Through the files' writer, so the UI never waits for the lock on Data/:
// while another process holds it the removal is held, and the game leaves
// the page at the first fill after the writer removed it.
void RecordListPage::removeGame(const std::string& id) {
  const ListEdit outcome = recordFilesWriter().submit(dataPath(parameters_.listFile),
                                                      [id](ListFile& file) { file.removeSection(id); });
  if (outcome == ListEdit::Failed) {
    showMessageBox(std::string(removalTexts.notWritten), kButtonsOk);
    return;
  }
  if (outcome == ListEdit::Locked) return;
  if (core_.busy())
    refill();
  else
    fillListPage(pageNumber());
}

}  // namespace gb
