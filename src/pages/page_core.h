#pragma once
// What every page shares, kept once: its window, its loading thread and its
// lifetime, the one state of its fill, the story of a fill (records fetched,
// presented in one UI-thread step, thumbnails fetched several at a time and
// shown in tile order), the game each tile shows (slot -> game), the tile
// click that plays it, the pager click, and the call that tells the search
// index about the games a page took. A page describes the rest to the core
// (PageDescription): its tile kind, its record source, its pager rule and
// its progress line; its layout and own controls it builds itself.
//
// The click rule, the same on every page: a tile plays exactly the game it
// shows at that moment; a tile being replaced (from the start of a fill
// until its new game is shown) plays nothing. Pager, category and search
// clicks are ignored while a fill runs (fill answers false).
//
// Threads: the state and the slot map belong to the UI thread. A fill
// fetches on the page's loading thread or on the UI thread, whose waits
// dispatch events; such an event may destroy the page. The fill then keeps
// the shared life (state and slot map), sees Closed, and touches nothing of
// the page.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/game_record.h"
#include "pages/page_worker.h"
#include "pages/tile_kind.h"
#include "skin/skin_registry.h"

namespace gb {

class Player;

// Empty: built, nothing shown yet. Filling: a fill runs. Showing: the tiles
// show their games. Closed: the page is going; nothing happens any more.
enum class PageState { Empty, Filling, Showing, Closed };

// What a page tells the core about itself.
struct PageDescription {
  // The page's creation handler: builds its layout and own controls and
  // asks for its first fill. It runs inside the window's creation.
  std::function<void(WindowHandle)> onCreated{};
  TileKind tiles;
  // The record source: whether its fetch runs on the page's loading thread
  // (else on the UI thread), whether the records it gives hold every page
  // (else only the page shown), and whether they go to the search index.
  bool fetchesOnLoadingThread = false;
  bool recordsHoldEveryPage = true;
  bool tellsIndex = true;
  // The line shown while the records are fetched; empty: none.
  std::string progressCaption{};
  // The pager rule: the pages offered ("到尾页" leads to the last), and what
  // marks the page shown once its tiles are in. Empty: no pager.
  std::function<int()> pageCount{};
  std::function<void(int page)> markPage{};
  int fetchesAtOnce = 1;
  // The pager's click routine (button position as the pager numbers them);
  // PgUp and PgDn click "上一页" and "下一页" through it. Empty: no keys.
  std::function<void(int position)> pagerClick{};
  // The page's own keys, asked before PgUp and PgDn (keyboard_focus.h);
  // true when it used the key.
  std::function<bool(std::uintptr_t key, std::intptr_t modifiers)> onKey{};
  // The page window's timers (msg::Timer with the timer's id); empty: none.
  std::function<void(std::uintptr_t timer)> onTimer{};
};

// One fill, as the page asks for it.
struct Fill {
  int page = 1;
  // Reads or fetches the records; may wait. It keeps what it got itself and
  // touches nothing of the page, which may be destroyed meanwhile. Empty:
  // the page shows records it holds.
  std::function<void(const std::atomic<bool>& stopping)> fetch{};
  // UI thread, one step after the fetch: the page keeps what came, builds
  // what it shows with it, and answers its records.
  std::function<const RecordList&()> present;
  // UI thread, as an event of its own once the fill has ended (the page
  // Showing, its loading thread free for the next fill); not when the page
  // closed meanwhile. Empty: nothing.
  std::function<void()> filled{};
};

class PageCore {
 public:
  // Tile clicks play their games with player (player.open).
  PageCore(PageDescription description, Player& player);
  // Closes, stops the loading thread (dispatching UI events until it ends)
  // and destroys the page window. UI thread.
  ~PageCore();
  PageCore(const PageCore&) = delete;
  PageCore& operator=(const PageCore&) = delete;

  // Creates the page window as a hidden child of host and skins it as a page
  // window; the page's onCreated runs next, inside the creation. UI thread.
  void openWindow(WindowHandle host);
  WindowHandle window() const { return life_->window; }

  // UI thread.
  PageState state() const { return life_->state; }
  bool busy() const { return life_->state == PageState::Filling; }
  // The page number of the last fill presented; nothing before the first.
  std::optional<int> page() const { return page_; }
  // The loading thread is idle: no fill runs there (also before the first).
  // Any thread.
  bool workerIdle() const { return worker_.idle(); }

  // Runs a fill: Filling (the progress line up while it fetches); fetch;
  // present; the tiles' games picked and their thumbnails shown in tile
  // order; the other tiles empty; the page marked; Showing. A page that
  // fetches on its loading thread goes on there from the fetch, and this
  // returns at once. UI thread. False when the fill was ignored or the page
  // closed meanwhile: the caller must then touch nothing of the page.
  [[nodiscard]] bool fill(Fill fill);
  // Sets the progress line's caption while a fill fetches. Any thread.
  void setProgress(const std::string& caption) const;

  // The page window's key routine: the page's own keys, then PgUp and PgDn
  // (the pager's "上一页" and "下一页", without a modifier).
  bool onPageKey(std::uintptr_t key, std::intptr_t modifiers) const;

  // The pager routine: ignored while busy; otherwise the page that the
  // button at position (1-based in buttons: four navigation buttons, then
  // the number buttons) leads to goes to show. UI thread.
  void onPagerClick(const std::vector<std::string>& buttons, int position, const std::function<void(int)>& show);
  // Plays the game the tile of slot shows; nothing when it shows none. UI
  // thread.
  void playSlot(int slot) const;
  // The game the tile of slot shows, if any. UI thread.
  std::optional<GameRecord> shownGame(int slot) const;

  // The transitions, UI thread. beginFill: Empty or Showing -> Filling, and
  // every tile is being replaced; false (the event is ignored) in any other
  // state. endFill: Filling -> Showing. close: any state -> Closed.
  [[nodiscard]] bool beginFill();
  void endFill();
  void close();

  // Held across a wait, whose events may destroy the page: open() tells
  // afterwards whether the page is still there. token(): any thread;
  // open(): the UI thread.
  class Token {
   public:
    bool open() const;

   private:
    friend class PageCore;
    std::shared_ptr<const void> life_;
    const PageState* state_ = nullptr;
  };
  Token token() const;

 private:
  // A game to show on the tile of slot (1-based, the tile's position).
  struct SlotGame {
    int slot = 0;
    GameRecord game;
  };
  static std::vector<SlotGame> slotsOfPage(const RecordList& records, int page, int perPage);
  bool run(const Fill& fill, const std::atomic<bool>& stopping);
  bool showTiles(const std::vector<SlotGame>& games, const std::atomic<bool>& stopping) const;

  struct Life {
    PageState state = PageState::Empty;
    WindowHandle window = 0;
    std::vector<std::optional<GameRecord>> shown;  // slot - 1 -> the game its tile shows
  };
  // Runs what waits for a fill's end; the page window's event.
  void runFilled();

  const PageDescription description_;
  Player& player_;
  std::shared_ptr<Life> life_;
  std::vector<std::function<void()>> filled_;  // UI thread
  std::optional<int> page_;
  std::string progressLine_;  // its control name while a fill fetches
  PageWorker worker_;
};

}  // namespace gb
