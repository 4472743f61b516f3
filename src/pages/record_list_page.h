#pragma once
// The record-list page: the games of one list file as game tiles, newest
// first, eight to a page and five pages, with a pager under them and a frame
// and a banner beside them. The history and favourites pages are its two
// instances (history_page.h, favourites_page.h).
//
// Every fill reads the list file afresh, orders it (exchange_sort.h), keeps
// its 40 newest entries and deletes the other sections from the file, then
// shows one page. The page fills when it is created, on every pager click,
// when its tab is selected (refillShownPage) and a moment after a game
// started from one of its tiles, so what the user just played or added is
// there when the page is seen again. The moment lets a double click's second
// click land on the tile it was meant for: still selected, it plays nothing
// more. A page without games says so in a note inside its frame.
//
// A page may take its records from a source of its own instead (the search
// page does): each fill then asks the source, shows at most 40 of the records
// it gives and the banner text it gives, and touches no file.
//
// History and favourites also forget a game: Delete on its focused tile asks
// first, then removes its section from the list file.
//
// A fill of a list file reads it and fetches missing thumbnails several at a
// time on the page's loading thread; a source of its own is asked on the UI
// thread, which dispatches events while the thumbnails come. Pager clicks
// that arrive during a fill are ignored, a refill asked for meanwhile runs
// when the fill ends, and a tile plays only the game it shows (page_core.h).
#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/game_record.h"
#include "pages/page_core.h"
#include "platform/platform.h"
#include "skin/skin_registry.h"

namespace gb {

inline constexpr int kListTilesPerPage = 8;
inline constexpr int kListPages = 5;

// What a record source gives for one fill.
struct SourcedRecords {
  RecordList records;  // in the order shown; those past the 40th are not shown
  std::string banner;  // the banner's caption
  std::string note;    // the note in the frame (empty: none), e.g. that nothing matched
};

// What tells the instances apart. The history and favourites pages set the
// first three; a page with a source of its own sets the others.
struct RecordListParameters {
  std::string listFile;     // relative to the data root
  std::string timeKey;      // the entry's time in seconds since 1970
  std::string timeCaption;  // ahead of the time on each tile's third line
  std::string emptyNote{};  // the note while the list file holds no game
  // Set: every fill takes its records from here; the list file is not used.
  std::function<SourcedRecords()> source{};
  // Set: each tile's texts, in place of the name, the play count and the
  // time.
  std::function<GameTileTexts(const GameRecord&)> tileTexts{};
  // Set: adds the page's own controls (inside its frame); runs in the
  // creation handler after the page's controls, before the first fill.
  std::function<void(WindowHandle)> addOwnControls{};
  // Set: Delete on a focused tile asks in the message box (this opening,
  // the game's name, then removalTexts.closing) and on "确定" removes the
  // game's section from the list file.
  std::string removalOpening{};
};

// "已玩次数: " + the record's play count + " 次".
std::string playCountLine(const GameRecord& record);

// Places in page-window client coordinates; the pager is the eight-tile
// pages' (fivePagerButtonBox, pagers.h).
Box listFrameBox();
Box listBannerBox();
// The note inside the frame, below the search page's query box.
Box listNoteBox();

// A game started from a tile refills its page after this long: longer than
// a desktop's double-click time.
inline constexpr int kRefillAfterStartMs = 500;
inline constexpr std::uintptr_t kRefillTimerId = 1;
// Tile slot 1 to 8, two to a row: slot = 2 x (row - 1) + column.
Box listTileBox(int slot);

class RecordListPage {
 public:
  // Creates the page window as a hidden child of host (to be attached as a
  // tab), builds its controls and shows page 1. UI thread.
  static std::unique_ptr<RecordListPage> open(WindowHandle host, Player& player, RecordListParameters parameters);
  RecordListPage(const RecordListPage&) = delete;
  RecordListPage& operator=(const RecordListPage&) = delete;

  WindowHandle window() const { return core_.window(); }
  bool busy() const { return core_.busy(); }
  // No fill runs on the loading thread. Any thread.
  bool workerIdle() const { return core_.workerIdle(); }
  const RecordList& records() const { return records_; }
  int pageNumber() const { return core_.page().value_or(1); }
  // Control names: the nine pager buttons in position order, the eight tiles
  // in slot order.
  const std::vector<std::string>& pagerButtons() const { return pagerButtons_; }
  const std::vector<std::string>& tiles() const { return tiles_; }

  // Reads, orders and trims the list file (or asks the source), then shows
  // page (1 to 5).
  void fillListPage(int page);
  // Shows page 1 afresh; asked during a fill, once that fill has ended.
  void refill();
  // Shows the page it shows afresh, likewise.
  void refillShownPage();
  // The control name of the note inside the frame.
  const std::string& note() const { return note_; }
  // Click routine of the pager buttons (position 1 to 9).
  void onListPagerClick(int windowIndex, int position);
  // Click routine of the tiles (slot 1 to 8): plays the slot's game. The skin
  // engine calls it only for a tile that was not selected yet.
  void onListTileClick(int windowIndex, int slot);
  // Delete on the tile of slot: asks whether to remove the game it shows;
  // nothing for an empty slot or a page without removal. UI thread.
  void askRemoval(int slot);
  // Removes the game's section from the list file and shows the page again;
  // a write that fails is shown in the message box. UI thread.
  void removeGame(const std::string& id);

 private:
  RecordListPage(RecordListParameters parameters, Player& player);

  void createListPage(WindowHandle window);
  bool onListKey(std::uintptr_t key, std::intptr_t modifiers);
  SourcedRecords readRecords() const;
  void askRefill(int page);
  void runAskedRefill();
  void onTimer(std::uintptr_t timer);

  const RecordListParameters parameters_;
  RecordList records_;  // at most 40 after a fill, newest first
  std::string banner_;
  std::string note_;
  std::vector<std::string> pagerButtons_;
  std::vector<std::string> tiles_;
  std::optional<int> refillAsked_;  // the page to show once the fill under way ends

  // Last, so that it closes the page first.
  PageCore core_;
};

}  // namespace gb
