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
#include <vector>

#include "base/picture_bytes.h"
#include "catalogue/game_record.h"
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
