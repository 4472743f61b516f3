#include "pages/page_core.h"

#include <utility>

#include "base/numbers.h"
#include "catalogue/catalogue_scraper.h"
#include "catalogue/game_index.h"
#include "net/ordered_fetch.h"
#include "pages/pagers.h"
#include "platform/messages.h"
#include "pages/page_controls.h"
#include "player/player.h"
#include "skin/control_access.h"
#include "skin/skin_lookup.h"
#include "skin/skin_manager.h"
#include "skin/skin_painter.h"
#include "skin/ui_thread.h"

namespace gb {
namespace {

// The progress line: a centred label without border or background in the
// middle of the page, painted as soon as it is added.
constexpr Box kProgressLineBox{240, 200, 300, 20};

std::string addProgressLine(WindowHandle window, const std::string& caption) {
  std::string name = SkinManager::addLabel(window, kProgressLineBox, caption, {.centred = 1});
  paintLabelNow(window, name);
  return name;
}

// Takes the line away and composes the page again, so nothing of it stays on
// the screen.
void removeProgressLine(WindowHandle window, const std::string& name) {
  if (removeControl(window, name)) SkinPainter::composeWindow(SkinLookup::findWindow(window));
}

// The page window: a hidden child of the host, 380 x 250 as designed until
// the tab attach places it below the host's title area.
constexpr platform::Rect kPageWindowRect{0, 0, 380, 250};

// Posted to the page window when a fill has ended and something waits for it.
constexpr std::uint32_t kFillEndedMessage = msg::User + 0x200;

// Creates the window; onCreated runs inside the creation, before this
// returns, onFillEnded at each kFillEndedMessage, onTimer (when set) at each
// of the window's timers. 0 when the window could not be made.
WindowHandle createPageWindow(WindowHandle host, std::function<void(WindowHandle)> onCreated,
                              std::function<void()> onFillEnded, std::function<void(std::uintptr_t)> onTimer) {
  platform::WindowSpec spec;
  spec.rect = kPageWindowRect;
  spec.parent = host;
  spec.visible = false;
  spec.proc = [onCreated = std::move(onCreated), onFillEnded = std::move(onFillEnded), onTimer = std::move(onTimer)](
                  WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                  std::intptr_t lParam) -> std::intptr_t {
    if (message == msg::Create) {
      onCreated(window);
      return 0;
    }
    if (message == kFillEndedMessage) {
      onFillEnded();
      return 0;
    }
    if (message == msg::Timer && onTimer) {
      onTimer(wParam);
      return 0;
    }
    return platform::backend().defaultWindowProc(window, message, wParam, lParam);
  };
  return platform::backend().createWindow(spec);
}

}  // namespace

// The games of page (1-based) of records, perPage to a page, on slots 1 on.
std::vector<PageCore::SlotGame> PageCore::slotsOfPage(const RecordList& records, int page, int perPage) {
  std::vector<SlotGame> shown;
  for (int slot = 1; slot <= perPage; ++slot) {
    const long long record = static_cast<long long>(page - 1) * perPage + slot;
    if (record >= 1 && record <= static_cast<long long>(records.size()))
      shown.push_back({slot, records[static_cast<std::size_t>(record - 1)]});
  }
  return shown;
}

PageCore::PageCore(PageDescription description, Player& player)
    : description_(std::move(description)), player_(player), life_(std::make_shared<Life>()) {
  life_->shown.resize(static_cast<std::size_t>(description_.tiles.count));
}

// The host may have taken the window along already.
PageCore::~PageCore() {
  close();
  worker_.stop();
  const WindowHandle window = life_->window;
  if (window != 0 && platform::backend().isWindow(window)) platform::backend().destroyWindow(window);
}

void PageCore::openWindow(WindowHandle host) {
  createPageWindow(
      host,
      [this](WindowHandle window) {
        life_->window = window;
        SkinManager::skinWindow(window, kWindowPage, WindowLook{}, WindowDefaults{},
                                {.onKey = [this](int, std::uintptr_t key, std::intptr_t modifiers) {
                                  return onPageKey(key, modifiers);
                                }});
        if (description_.onCreated) description_.onCreated(window);
      },
      [this] { runFilled(); }, description_.onTimer);
}

// The window goes with the page, so this runs only while the page lives.
void PageCore::runFilled() {
  std::vector<std::function<void()>> waiting = std::exchange(filled_, {});
  for (std::function<void()>& filled : waiting)
    if (life_->state != PageState::Closed) filled();
}

bool PageCore::fill(Fill fill) {
  if (!beginFill()) return false;
  if (fill.fetch && !description_.progressCaption.empty())
    progressLine_ = addProgressLine(window(), description_.progressCaption);
  if (fill.fetch && description_.fetchesOnLoadingThread) {
    worker_.start([this, fill = std::move(fill)](const std::atomic<bool>& stopping) { run(fill, stopping); });
    return true;
  }
  static const std::atomic<bool> kNeverStopped = false;
  return run(fill, kNeverStopped);
}

// From the fetch on. A fetch on the UI thread may see the page destroyed:
// after it only the token, and then what it says is still there, is touched.
bool PageCore::run(const Fill& fill, const std::atomic<bool>& stopping) {
  const Token token = this->token();
  if (fill.fetch) fill.fetch(stopping);
  std::vector<SlotGame> games;
  const bool presented = onUiThread([&] {
    if (!token.open() || stopping) return false;
    const RecordList& records = fill.present();
    if (fill.fetch && description_.tellsIndex) rememberGames(records);
    if (!progressLine_.empty()) removeProgressLine(window(), std::exchange(progressLine_, {}));
    page_ = fill.page;
    const TileKind& tiles = description_.tiles;
    if (tiles.replacement == TileReplacement::EmptyFirst)
      for (int slot = 1; slot <= tiles.count; ++slot) tiles.empty(window(), slot);
    games = slotsOfPage(records, description_.recordsHoldEveryPage ? fill.page : 1, tiles.count);
    return true;
  });
  if (!presented || !showTiles(games, stopping)) return false;
  onUiThread([&] {
    if (!token.open()) return;
    const TileKind& tiles = description_.tiles;
    if (tiles.replacement == TileReplacement::InTileOrder)
      for (int slot = static_cast<int>(games.size()) + 1; slot <= tiles.count; ++slot) tiles.empty(window(), slot);
    if (description_.markPage) description_.markPage(fill.page);
    endFill();
    // As an event of its own: the loading thread is still in this step.
    if (fill.filled) {
      filled_.push_back(fill.filled);
      platform::backend().postMessage(window(), kFillEndedMessage, 0, 0);
    }
  });
  return true;
}

// The life is shared: the page may be destroyed by an event dispatched while
// a thumbnail is awaited on the UI thread.
bool PageCore::showTiles(const std::vector<SlotGame>& games, const std::atomic<bool>& stopping) const {
  const std::shared_ptr<Life> life = life_;
  const Token token = this->token();
  std::atomic<bool> gone = false;
  const CatalogueScraper scraper;
  // A copy: the page may be gone while the fetching threads still run.
  const std::function<void(int, const PictureBytes&)> prepare = description_.tiles.prepare;
  fetchInOrder<PictureBytes>(
      games.size(), description_.fetchesAtOnce,
      [&](std::size_t i) {
        // Decoded here, on the fetching thread, so that showing it only copies it.
        PictureBytes thumbnail = scraper.fetchThumbnail(games[i].game, games[i].game.iconUrl, 0);
        if (prepare) prepare(games[i].slot, thumbnail);
        return thumbnail;
      },
      [&](std::size_t i, PictureBytes&& thumbnail) {
        onUiThread([&] {
          if (!token.open() || stopping) gone = true;
          if (gone) return;
          const SlotGame& shown = games[i];
          description_.tiles.show(life->window, shown.slot, shown.game, thumbnail);
          life->shown.at(static_cast<std::size_t>(shown.slot - 1)) = shown.game;
        });
      },
      &gone);
  return onUiThread([&] { return !gone && token.open(); });
}

void PageCore::setProgress(const std::string& caption) const {
  ControlAccess::setLabelCaption(window(), progressLine_, caption);
}

void PageCore::onPagerClick(const std::vector<std::string>& buttons, int position,
                            const std::function<void(int)>& show) {
  if (busy() || !description_.pageCount || position < 1 || position > static_cast<int>(buttons.size())) return;
  const std::string& button = buttons[static_cast<std::size_t>(position - 1)];
  const std::string caption = position > kNavigationButtons ? ControlAccess::getButtonCaption(window(), button) : "";
  const int pageCount = description_.pageCount();
  if (const std::optional<int> target = pagerTarget(position, page_.value_or(0), pageCount, caption)) show(*target);
}

bool PageCore::onPageKey(std::uintptr_t key, std::intptr_t modifiers) const {
  if (life_->state == PageState::Closed) return false;
  if (description_.onKey && description_.onKey(key, modifiers)) return true;
  if (!description_.pagerClick || (modifiers & (msg::key::Shift | msg::key::Control | msg::key::Alt)) != 0)
    return false;
  constexpr int kPreviousButton = 2, kNextButton = 3;  // "上一页" and "下一页" (pagers.h)
  if (key == msg::key::PageUp) description_.pagerClick(kPreviousButton);
  else if (key == msg::key::PageDown) description_.pagerClick(kNextButton);
  else return false;
  return true;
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
  if (const std::optional<GameRecord> game = shownGame(slot)) player_.open(*game, window());
}

}  // namespace gb
