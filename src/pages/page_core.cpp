#include "pages/page_core.h"

#include <utility>

#include "catalogue/catalogue_scraper.h"
#include "catalogue/game_index.h"
#include "net/ordered_fetch.h"
#include "pages/page_window.h"
#include "pages/tile_caption.h"
#include "player/player_window.h"
#include "skin/ui_thread.h"

namespace gb {

std::vector<SlotGame> slotsOfPage(const RecordList& records, int page, int perPage) {
  std::vector<SlotGame> shown;
  for (int slot = 1; slot <= perPage; ++slot) {
    const long long record = static_cast<long long>(page - 1) * perPage + slot;
    if (record >= 1 && record <= static_cast<long long>(records.size()))
      shown.push_back({slot, records[static_cast<std::size_t>(record - 1)]});
  }
  return shown;
}

PageCore::PageCore(int slots) : life_(std::make_shared<Life>()) {
  life_->shown.resize(static_cast<std::size_t>(slots));
}

PageCore::~PageCore() {
  close();
  destroyPageWindow(life_->window);
}

void PageCore::openWindow(WindowHandle host, std::function<void(WindowHandle)> onCreated) {
  createPageWindow(host, [life = life_, onCreated = std::move(onCreated)](WindowHandle window) {
    life->window = window;
    skinAsPage(window);
    onCreated(window);
  });
}

bool PageCore::beginFill() {
  if (life_->state != PageState::Empty && life_->state != PageState::Showing) return false;
  life_->state = PageState::Filling;
  for (std::optional<GameRecord>& game : life_->shown) game.reset();
  return true;
}

void PageCore::endFill() {
  if (life_->state == PageState::Filling) life_->state = PageState::Showing;
}

void PageCore::close() { life_->state = PageState::Closed; }

PageCore::Token PageCore::token() const {
  Token token;
  token.life_ = life_;
  token.state_ = &life_->state;
  return token;
}

bool PageCore::Token::open() const { return state_ && *state_ != PageState::Closed; }

std::optional<GameRecord> PageCore::shownGame(int slot) const {
  if (life_->state == PageState::Closed || slot < 1 || slot > static_cast<int>(life_->shown.size()))
    return std::nullopt;
  return life_->shown[static_cast<std::size_t>(slot - 1)];
}

void PageCore::playSlot(int slot) const {
  // A copy: the player may dispatch events that refill this page.
  if (const std::optional<GameRecord> game = shownGame(slot)) openPlayer(*game);
}

bool PageCore::showTiles(const std::vector<SlotGame>& games, int atOnce, const ShowTile& showTile,
                         const std::atomic<bool>* stopping) const {
  // The life is shared: this page may be destroyed by an event dispatched
  // while a thumbnail is awaited on the UI thread.
  const std::shared_ptr<Life> life = life_;
  std::atomic<bool> gone = false;
  const CatalogueScraper scraper;
  fetchInOrder<PictureBytes>(
      games.size(), atOnce,
      [&](std::size_t i) { return scraper.fetchThumbnail(games[i].game, games[i].game.iconUrl, 0); },
      [&](std::size_t i, PictureBytes&& thumbnail) {
        onUiThread([&] {
          if (life->state == PageState::Closed || (stopping && *stopping)) gone = true;
          if (gone) return;
          const SlotGame& shown = games[i];
          showTile(shown.slot, shown.game, thumbnail);
          if (shown.slot >= 1 && shown.slot <= static_cast<int>(life->shown.size()))
            life->shown[static_cast<std::size_t>(shown.slot - 1)] = shown.game;
        });
      },
      &gone);
  return onUiThread([&] { return !gone && life->state != PageState::Closed; });
}

bool PageCore::fillGameTiles(const GameTilePage& page, int pageNumber, const std::function<void()>& fetch,
                             const std::function<std::vector<SlotGame>()>& take) {
  if (!beginFill()) return false;
  const Token token = this->token();
  if (fetch) fetch();
  if (!token.open()) return false;  // the page was destroyed while the fetch waited
  const std::vector<SlotGame> shown = take();
  const WindowHandle window = this->window();
  const auto showTile = [&](int slot, const GameRecord& game, const PictureBytes& thumbnail) {
    showGameTile(window, page.tiles.at(static_cast<std::size_t>(slot - 1)), thumbnail, page.texts(game));
  };
  if (!showTiles(shown, page.fetchesAtOnce, showTile)) return false;
  for (std::size_t slot = shown.size(); slot < page.tiles.size(); ++slot) emptyGameTile(window, page.tiles[slot]);
  markPageNumber(window, page.pagerButtons, pageNumber);
  endFill();
  return true;
}

void PageCore::fillPictureGrid(const PictureGrid& grid, const std::vector<SlotGame>& games, int atOnce,
                               const std::atomic<bool>* stopping) {
  const WindowHandle window = life_->window;
  const auto showTile = [&](int tile, const GameRecord& game, const PictureBytes& thumbnail) {
    fillPictureTile(window, grid, tile, thumbnail, tileCaption(game.name));
  };
  if (showTiles(games, atOnce, showTile, stopping)) onUiThread([&] { endFill(); });
}

void PageCore::rememberShown(const RecordList& games) { rememberGames(games); }

}  // namespace gb
