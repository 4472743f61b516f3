#pragma once
// What every page shares, kept once: its window and lifetime, the one state
// of its fill, the thumbnails fetched several at a time and shown in tile
// order, the game each tile shows (slot -> game) and the tile click that
// plays it, and the call that tells the search index about the games shown.
// A page describes the rest itself: its layout, its record source, how a
// tile shows a game, its pager and its own controls.
//
// The click rule, the same on every page: a tile plays exactly the game it
// shows at that moment; a tile being replaced (from the start of a fill
// until its new game is shown) plays nothing. Pager, category and search
// clicks are ignored while a fill runs (beginFill answers false).
//
// Threads: the state and the slot map belong to the UI thread. A fill may
// run on a page's loading thread or on the UI thread, whose waits dispatch
// events; such an event may destroy the page. The fill then keeps the
// shared life (state and slot map) and sees Closed, and touches nothing of
// the page.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/picture_bytes.h"
#include "catalogue/game_record.h"
#include "pages/page_controls.h"
#include "pages/picture_grid.h"
#include "skin/skin_registry.h"

namespace gb {

// Empty: built, nothing shown yet. Filling: a fill runs. Showing: the tiles
// show their games. Closed: the page is going; nothing happens any more.
enum class PageState { Empty, Filling, Showing, Closed };

// A game to show on the tile of slot (1-based, the tile's position).
struct SlotGame {
  int slot = 0;
  GameRecord game;
};

// The games of page (1-based) of records, perPage to a page, on slots 1 on.
std::vector<SlotGame> slotsOfPage(const RecordList& records, int page, int perPage);

// What a page of game tiles (the all-games and record-list pages) describes
// of itself for its fill: its tiles in slot order, its pager's buttons, the
// texts a tile shows of a game, and how many thumbnails come at once.
struct GameTilePage {
  std::vector<std::string> tiles{};
  std::vector<std::string> pagerButtons{};
  std::function<GameTileTexts(const GameRecord&)> texts{};
  int fetchesAtOnce = 1;
};

class PageCore {
 public:
  // Shows game on the tile of slot with its thumbnail. UI thread.
  using ShowTile = std::function<void(int slot, const GameRecord& game, const PictureBytes& thumbnail)>;

  explicit PageCore(int slots);
  // Closes and destroys the page window. UI thread.
  ~PageCore();
  PageCore(const PageCore&) = delete;
  PageCore& operator=(const PageCore&) = delete;

  // Creates the page window as a hidden child of host and skins it as a page
  // window; onCreated runs next, inside the creation. UI thread.
  void openWindow(WindowHandle host, std::function<void(WindowHandle)> onCreated);
  WindowHandle window() const { return life_->window; }

  // UI thread.
  PageState state() const { return life_->state; }
  bool busy() const { return life_->state == PageState::Filling; }

  // The transitions, UI thread. beginFill: Empty or Showing -> Filling, and
  // every tile is being replaced; false (the event is ignored) in any other
  // state. endFill: Filling -> Showing. close: any state -> Closed.
  [[nodiscard]] bool beginFill();
  void endFill();
  void close();

  // Held across a wait on the UI thread, whose events may destroy the page:
  // open() tells afterwards whether the page is still there. UI thread.
  class Token {
   public:
    bool open() const;

   private:
    friend class PageCore;
    std::shared_ptr<const void> life_;
    const PageState* state_ = nullptr;
  };
  Token token() const;

  // Plays the game the tile of slot shows; nothing when it shows none. UI
  // thread.
  void playSlot(int slot) const;
  // The game the tile of slot shows, if any. UI thread.
  std::optional<GameRecord> shownGame(int slot) const;

  // Fetches the games' thumbnails, atOnce at a time, and shows each game on
  // its tile in the order given, on the UI thread; from then on the tile
  // plays it. Any thread. Stops early once stopping is set. False when the
  // page closed meanwhile: the caller must then touch nothing of the page.
  [[nodiscard]] bool showTiles(const std::vector<SlotGame>& games, int atOnce, const ShowTile& showTile,
                               const std::atomic<bool>* stopping = nullptr) const;

  // The fill of a page of game tiles, on the UI thread: Filling; fetch, which
  // may wait and dispatch events and touches nothing of the page; take, which
  // keeps what was fetched and answers the games of the tiles; the tiles
  // shown, the others emptied and page's number marked; Showing. False when
  // the fill was ignored or the page closed meanwhile (then the caller must
  // touch nothing of the page).
  [[nodiscard]] bool fillGameTiles(const GameTilePage& page, int pageNumber, const std::function<void()>& fetch,
                                   const std::function<std::vector<SlotGame>()>& take);

  // The fill of a picture-grid page (the newest and hot pages) once its games
  // are picked: each game's picture and caption on its tile of grid (a
  // copy), then Showing. Any thread.
  void fillPictureGrid(const PictureGrid& grid, const std::vector<SlotGame>& games, int atOnce,
                       const std::atomic<bool>* stopping);

  // Tells the search index about the games a page took. Any thread.
  static void rememberShown(const RecordList& games);

 private:
  struct Life {
    PageState state = PageState::Empty;
    WindowHandle window = 0;
    std::vector<std::optional<GameRecord>> shown;  // slot - 1 -> the game its tile shows
  };
  std::shared_ptr<Life> life_;
};

}  // namespace gb
