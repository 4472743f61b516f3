// The game's saves window, behind the toolbar's envelope and "保存游戏": the
// saves listed, exported to a zip, imported from .sol files, zips and
// folders, deleted after asking.
//
// Saves change only while the game's page is gone: the Flash player writes
// the shared objects it holds when its page goes, so a change made under a
// running game would be overwritten by it. An import or a delete therefore
// ends the game's page first, then changes the storage (through the game
// browser's own engine), then starts the game again, which reads the saves
// afresh.
#include "player/saves_window.h"

#include <chrono>
#include <memory>

#include "base/encoding.h"
#include "base/host_settings.h"
#include "base/numbers.h"
#include "base/wall_time.h"
#include "catalogue/durable_file.h"
#include "player/game_saves.h"
#include "player/player.h"
#include "player/player_window_parts.h"
#include "player/saves_texts.h"
#include "skin/control_access.h"
#include "skin/message_box.h"
#include "skin/plain_window.h"
#include "skin/skin_manager.h"

namespace gb {
namespace {

struct SavesLayout {
  int width = 420;
  int height = 250;
  int titleHeight = 22;
  Box list{10, 30, 400, 160};
  int buttonTop = 205;
  int buttonWidth = 74;
  int buttonHeight = 30;
  int firstButton = 10;
  int buttonPitch = 81;
};
constexpr SavesLayout kSaves;

// What one window acts on: the game as it was when the window opened.
struct SavesWindow {
  Player* player = nullptr;  // the application's, which outlives its windows
  GameRecord game;
  std::optional<SaveSpace> space;
  std::filesystem::path websiteData;
  platform::WindowHandle window = 0;
  std::string list;  // the list's control name
};
using Shared = std::shared_ptr<SavesWindow>;

void tell(std::string_view text) { showMessageBox(std::string(text), kButtonsOk); }

std::string number(std::size_t n) { return integerToText(static_cast<std::int64_t>(n)); }

std::optional<std::vector<GameSave>> storedSaves(const SavesWindow& w) {
  const std::optional<std::vector<platform::StorageItem>> items =
      platform::backend().readSiteStorage(w.websiteData, w.space->origin, w.space->host + "/");
  if (!items) return std::nullopt;
  return gameSavesAmong(*w.space, *items);
}

void refresh(const SavesWindow& w) {
  if (!platform::backend().isWindow(w.window)) return;
  const SavesTexts& t = savesTexts;
  std::string text;
  if (!w.space) {
    text = t.notAFlashGame;
  } else if (const std::optional<std::vector<GameSave>> saves = storedSaves(w); !saves) {
    text = t.storageUnreachable;
  } else if (saves->empty()) {
    text = t.noSaves;
  } else {
    text = std::string(t.countOpening) + number(saves->size()) + std::string(t.countClosing);
    for (const GameSave& save : *saves) {
      text += "  " + utf8ToGbk(save.name) + " (" + number(save.bytes.size()) + std::string(t.bytesWord) + ")";
      if (!save.own) text += t.sharedMark;
      text += "\r\n";
    }
  }
  ControlAccess::setEditText(w.window, w.list, text);
}

bool showsThisGame(const SavesWindow& w) {
  const Player& player = *w.player;
  return player.session().phase != PlayerPhase::NoGame && player.game().address == w.game.address &&
         platform::backend().isWindow(player.window().gameBrowser);
}

// Ends the game's page (its Flash player writes what it holds as it goes)
// and lets the engine finish with it: events are dispatched until none came
// for a moment, at most a second and a half.
void endGamePage(const Player& player) {
  platform::Backend& backend = platform::backend();
  backend.clearBrowser(player.window().gameBrowser);
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
  backend.waitDispatching([until] { return std::chrono::steady_clock::now() >= until; }, 300);
}

// Changes the storage with the game's page gone, then starts the game again.
// False (and the message said) when nothing was changed.
bool changeUnderGame(const SavesWindow& w, const std::vector<platform::StorageItem>& set,
                     const std::vector<std::string>& remove) {
  const bool shown = showsThisGame(w);
  if (shown && w.player->session().adRemaining > 0) {
    tell(savesTexts.waitForAdvert);
    return false;
  }
  if (shown) endGamePage(*w.player);
  const platform::StorageOutcome outcome =
      platform::backend().changeSiteStorage(w.websiteData, w.space->origin, set, remove);
  // Started again, without an advertisement, unless another game came meanwhile.
  if (shown && showsThisGame(w)) w.player->send(event::ReplayPressed{});
  if (outcome == platform::StorageOutcome::Done) return true;
  tell(outcome == platform::StorageOutcome::Full ? savesTexts.storageFull : savesTexts.changeFailed);
  return false;
}

void exportSaves(const Shared& w) {
  const SavesTexts& t = savesTexts;
  if (!w->space) return tell(t.notAFlashGame);
  const std::optional<std::vector<GameSave>> saves = storedSaves(*w);
  if (!saves) return tell(t.storageUnreachable);
  if (saves->empty()) return tell(t.nothingToExport);
  platform::SaveDialogSpec spec;
  spec.filterName = std::string(t.exportFilter);
  spec.filterPattern = "*.zip";
  spec.defaultExtension = "zip";
  const std::optional<std::filesystem::path> chosen = platform::backend().saveFileDialog(w->window, spec);
  if (!chosen) return;
  const std::string archive = writeArchive(exportEntries(*w->space, *saves), nowSeconds());
  if (!writeFileAtomically(*chosen, archive)) return tell(t.exportNotWritten);
  tell(std::string(t.exportedOpening) + number(saves->size()) + std::string(t.exportedClosing) +
       utf8ToGbk(chosen->string()));
}

std::string offerProblem(const Offer& offer) {
  const SavesTexts& t = savesTexts;
  std::string_view text = t.unreadable;
  if (offer.problem == Offer::TooMuch) text = t.tooMuch;
  if (offer.problem == Offer::BadArchive) text = t.badArchive;
  if (offer.problem == Offer::ClimbingArchive) text = t.climbingArchive;
  return std::string(text) + utf8ToGbk(offer.where);
}

// What an import left out, as lines after its main message.
std::string leftOut(const ImportPlan& plan) {
  const SavesTexts& t = savesTexts;
  std::string text;
  if (plan.broken > 0)
    text += std::string(t.brokenFiles) + number(plan.broken) + std::string(t.brokenFirst) + utf8ToGbk(plan.firstBroken);
  if (plan.otherGames > 0)
    text += std::string(t.otherGamesOpening) + number(plan.otherGames) + std::string(t.otherGamesClosing);
  return text;
}

void importSaves(const Shared& w, bool folder) {
  const SavesTexts& t = savesTexts;
  if (!w->space) return tell(t.notAFlashGame);
  platform::OpenDialogSpec spec;
  spec.folder = folder;
  spec.filterName = std::string(t.importFilter);
  spec.filterPatterns = {"*.sol", "*.zip"};
  const std::optional<std::vector<std::filesystem::path>> chosen = platform::backend().openFilesDialog(w->window, spec);
  if (!chosen) return;
  const Offer offer = offeredFiles(*chosen);
  if (offer.problem != Offer::None) return tell(offerProblem(offer));
  const ImportPlan plan = planImport(*w->space, offer.files);
  if (plan.set.empty()) return tell(std::string(t.nothingToImport) + leftOut(plan));
  const std::string question = std::string(t.importQuestionOpening) + number(plan.set.size()) +
                               std::string(t.importQuestionClosing) + leftOut(plan);
  showMessageBox(question, kButtonsOkCancel, {}, {}, [w, plan](int, int answer, int) {
    if (answer != kAnswerOk) return;
    if (!changeUnderGame(*w, plan.set, {})) return;
    refresh(*w);
    tell(std::string(savesTexts.importedOpening) + number(plan.set.size()) + std::string(savesTexts.importedClosing) +
         leftOut(plan));
  });
}

void deleteSaves(const Shared& w) {
  const SavesTexts& t = savesTexts;
  if (!w->space) return tell(t.notAFlashGame);
  const std::optional<std::vector<GameSave>> saves = storedSaves(*w);
  if (!saves) return tell(t.storageUnreachable);
  std::vector<std::string> keys;
  std::size_t shared = 0;
  for (const GameSave& save : *saves) {
    if (save.own)
      keys.push_back(save.key);
    else
      ++shared;
  }
  const std::string kept =
      shared ? std::string(t.sharedKept) + number(shared) + std::string(t.sharedKeptClosing) : std::string();
  if (keys.empty()) return tell(std::string(t.nothingToDelete) + kept);
  const std::string question =
      std::string(t.deleteQuestionOpening) + number(keys.size()) + std::string(t.deleteQuestionClosing) + kept;
  showMessageBox(question, kButtonsOkCancel, {}, {}, [w, keys, kept](int, int answer, int) {
    if (answer != kAnswerOk) return;
    if (!changeUnderGame(*w, {}, keys)) return;
    refresh(*w);
    tell(std::string(savesTexts.deletedOpening) + number(keys.size()) + std::string(savesTexts.deletedClosing) + kept);
  });
}

void addButtons(const Shared& w) {
  const SavesTexts& t = savesTexts;
  const SavesLayout& at = kSaves;
  const std::pair<std::string_view, std::function<void()>> buttons[] = {
      {t.exportButton, [w] { exportSaves(w); }},
      {t.importFilesButton, [w] { importSaves(w, false); }},
      {t.importFolderButton, [w] { importSaves(w, true); }},
      {t.deleteButton, [w] { deleteSaves(w); }},
      {t.closeButton, [w] { platform::backend().sendMessage(w->window, msg::Close, 0, 0); }},
  };
  int left = at.firstButton;
  for (const auto& button : buttons) {
    SkinManager::addButton(w->window, {left, at.buttonTop, at.buttonWidth, at.buttonHeight}, std::string(button.first),
                           {.onClick = [run = button.second](int, int, int) { run(); }});
    left += at.buttonPitch;
  }
}

}  // namespace

void showGameSaves(Player& player) {
  platform::Backend& backend = platform::backend();
  const Shared w = std::make_shared<SavesWindow>();
  w->player = &player;
  w->game = player.game();
  w->space = saveSpaceOf(w->game.address);
  w->websiteData = dataPath(kGameWebDataFolder);
  const SavesLayout& layout = kSaves;
  const platform::Rect screen = backend.screenRect();
  w->window = createPlainWindow(std::string(savesTexts.title), screen.left + screen.width / 2 - layout.width / 2,
                                screen.top + screen.height / 2 - layout.height / 2, layout.width, layout.height);
  if (w->window == 0) return;
  backend.setTopmost(w->window, true);
  WindowLook look;
  look.titleHeight = layout.titleHeight;
  look.fixedSize = look.minimizeHidden = look.maximizeHidden = 1;
  SkinManager::skinWindow(w->window, kWindowTopLevel, look, {});
  w->list = SkinManager::addEdit(w->window, layout.list, {}, {.type = kEditMultiLine, .readOnly = true});
  addButtons(w);
  refresh(*w);
}

}  // namespace gb
