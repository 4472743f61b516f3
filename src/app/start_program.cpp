// Start-up, remote settings and shutdown. The sequence: create the global
// state, load the main window (its creation handler sets the caption,
// attaches the pages and starts reading the remote settings on a thread of
// its own), run the loop until the main window is closed. The settings text
// reaches the main window as a message once it has come; until then the
// program runs with the defaults of an empty text.
#include "app/start_program.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "base/host_settings.h"
#include "app/data_root_claim.h"
#include "app/main_window.h"
#include "app/product.h"
#include "app/remote_settings.h"
#include "app/shell_open.h"
#include "catalogue/game_index.h"
#include "catalogue/record_files_writer.h"
#include "net/dispatching_wait.h"
#include "net/http_client.h"
#include "net/request_stop.h"
#include "platform/web_address.h"
#include "player/game_view_preparation.h"
#include "player/player.h"

namespace gb {
namespace {
using platform::WindowHandle;

// Asked of the main window from the claim's listener thread when a later
// start on the same data root hands over to this copy.
inline constexpr std::uint32_t kPresentMainWindowMessage = msg::User + 0x100;
// Posted to the main window by the settings reader once the text has come
// (or the fetch failed).
inline constexpr std::uint32_t kSettingsReadMessage = msg::User + 0x101;

// The main window looks every half second whether its newest tiles are in;
// the first tick that finds them (and the program idle enough to run the
// timer) has the player prepare its game view.
inline constexpr std::uintptr_t kPrepareGamesTimerId = 0x6701;
inline constexpr int kPrepareGamesPeriodMs = 500;

// How long the end of the program waits for the history and favourites
// edits still held.
inline constexpr int kLastWritesLimitMs = 5000;

class SettingsReader;

struct ProgramState {
  std::optional<int> exitCode;  // set once the program is ending
  bool loopRunning = false;
  SettingsReader* settingsReader = nullptr;  // startProgram's, while it runs
  bool settingsRead = false;                 // the text (or its failure) was taken
  Player* player = nullptr;                  // startProgram's, while it runs
};

ProgramState& programState() {
  static ProgramState state;
  return state;
}

// Set once the program is ending: a request the UI thread still waits on (the
// all-games page loads there, also while the main window is being made) is
// given up at once instead of at its time-out.
std::atomic<bool>& programEnding() {
  static std::atomic<bool> ending{false};
  return ending;
}

// A request made on the UI thread keeps the windows alive while it waits.
// The hooks ask for the backend afresh, and stand down when none is installed.
void installDispatchingWait() {
  setDispatchingWait({.isDispatchingThread = [] { return platform::hasBackend() && platform::backend().isUiThread(); },
                      .wait = [](const std::function<bool()>& done,
                                 int idleLimitMs) { return platform::backend().waitDispatching(done, idleLimitMs); },
                      .wake =
                          [] {
                            if (platform::hasBackend()) platform::backend().wake();
                          }});
}

// Removes the hooks when startProgram returns, whichever way it returns.
struct DispatchingWaitScope {
  DispatchingWaitScope() { installDispatchingWait(); }
  ~DispatchingWaitScope() { setDispatchingWait({}); }
  DispatchingWaitScope(const DispatchingWaitScope&) = delete;
  DispatchingWaitScope& operator=(const DispatchingWaitScope&) = delete;
};

// The catalogue index from start to exit, after the pages' threads have ended
// (their last listings are written before it closes).
struct GameIndexScope {
  GameIndexScope() { openGameIndex(); }
  ~GameIndexScope() { closeGameIndex(); }
  GameIndexScope(const GameIndexScope&) = delete;
  GameIndexScope& operator=(const GameIndexScope&) = delete;
};

// Everything the program keeps between windows, fresh for this run.
void createGlobalState() {
  programState() = ProgramState{};
  remoteSettings() = RemoteSettings{};
}

void onSettingsRead();

std::intptr_t mainWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam) {
  switch (message) {
    case msg::Create:
      return onMainWindowCreated(window, *programState().player) ? 0 : -1;
    case msg::Close:
      onMainWindowClosing();
      return 0;
    case kPresentMainWindowMessage:
      presentMainWindow(window);
      return 0;
    case kSettingsReadMessage:
      onSettingsRead();
      return 0;
    case msg::Timer:
      if (wParam != kPrepareGamesTimerId) break;
      if (newestTilesShown()) {
        platform::backend().killTimer(window, kPrepareGamesTimerId);
        programState().player->prepareGameView();
      }
      return 0;
    case msg::Destroy:
      // The loop has nothing left to serve once the main window is gone.
      if (programState().loopRunning && !programState().exitCode) endProgram(0);
      return 0;
    default:
      break;
  }
  return platform::backend().defaultWindowProc(window, message, wParam, lParam);
}

// The settings text as GBK text: the fetched bytes up to the first NUL, as a
// C string would read them, or the empty text when the fetch failed.
std::string fetchSettingsText() {
  std::string bytes = fetchWholeFile(vendorSite() + "/GameBox/Up.Txt");
  if (auto nul = bytes.find('\0'); nul != std::string::npos) bytes.resize(nul);
  return bytes;
}

// Fetches the settings text on a thread of its own, so that no site can hold
// the main window, and tells the main window when the text is there. The
// program ending gives the fetch up at once; the thread ends before
// startProgram returns.
class SettingsReader {
 public:
  SettingsReader() = default;
  ~SettingsReader() { join(); }
  SettingsReader(const SettingsReader&) = delete;
  SettingsReader& operator=(const SettingsReader&) = delete;

  // UI thread, once.
  void start(WindowHandle mainWindow) {
    if (thread_.joinable()) return;
    thread_ = std::thread([this, mainWindow] {
      std::string text;
      {
        const RequestStopScope stopWithTheProgram(&programEnding());
        text = fetchSettingsText();
      }
      {
        std::lock_guard lock(mutex_);
        text_ = std::move(text);
      }
      platform::backend().postMessage(mainWindow, kSettingsReadMessage, 0, 0);
    });
  }
  // The text once it has come, once; nothing before or after.
  std::optional<std::string> take() {
    std::lock_guard lock(mutex_);
    return std::exchange(text_, std::nullopt);
  }
  void join() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread thread_;
  std::mutex mutex_;
  std::optional<std::string> text_;
};

void onSettingsRead() {
  SettingsReader* reader = programState().settingsReader;
  if (!reader || programState().exitCode) return;
  if (std::optional<std::string> text = reader->take()) {
    programState().settingsRead = true;
    loadRemoteSettings(*text);
  }
}
}  // namespace

int startProgram() {
  platform::Backend& backend = platform::backend();
  // One copy per data root: a later start hands over to this one and ends.
  DataRootClaim claim = DataRootClaim::claim(dataRoot());
  switch (claim.outcome()) {
    case DataRootClaim::Outcome::HandedOver:
      return 0;
    case DataRootClaim::Outcome::Busy:
      std::fprintf(stderr, "gamebox: another copy uses %s and does not answer\n", dataRoot().c_str());
      return 1;
    case DataRootClaim::Outcome::Owner:
    case DataRootClaim::Outcome::Unguarded:
      break;
  }
  // The main window's handle for the listener thread; 0 until it exists.
  static std::atomic<WindowHandle> presentTarget{0};
  presentTarget = 0;
  claim.serve([] {
    if (WindowHandle target = presentTarget.load()) platform::backend().postMessage(target, kPresentMainWindowMessage, 0, 0);
  });
  DispatchingWaitScope dispatchingWait;
  programEnding() = false;
  RequestStopScope stopRequestsOnEnd(&programEnding());
  createGlobalState();
  GameIndexScope gameIndex;
  // The program's one player: the pages play their tiles with it. It goes
  // after the pages, closing its window if it is still open.
  Player player;
  programState().player = &player;
  // Declared after the index and the stop scope: its thread ends first.
  SettingsReader settingsReader;
  programState().settingsReader = &settingsReader;

  platform::WindowSpec spec;
  spec.rect = mainWindowRect;
  spec.visible = true;
  spec.proc = mainWindowProc;
  WindowHandle mainWindow = backend.createWindow(spec);
  if (programState().exitCode || mainWindow == 0) {  // ended during creation
    programEnding() = true;
    settingsReader.join();
    programState().settingsReader = nullptr;
    releasePages();
    programState().player = nullptr;
    return programState().exitCode.value_or(1);
  }
  settingsReader.start(mainWindow);

  presentTarget = mainWindow;
  if (player.settings().prepareGames) backend.setTimer(mainWindow, kPrepareGamesTimerId, kPrepareGamesPeriodMs);
  programState().loopRunning = true;
  int loopCode = backend.run();
  programState().loopRunning = false;
  presentTarget = 0;
  programEnding() = true;
  settingsReader.join();
  programState().settingsReader = nullptr;
  // The pages' threads end before their windows, and both before the host.
  releasePages();
  if (backend.isWindow(mainWindow)) backend.destroyWindow(mainWindow);
  // Plays and edits still held (the files' folder locked elsewhere) get a
  // last chance to reach the disk, with no window left on the screen.
  static_cast<void>(recordFilesWriter().finish(kLastWritesLimitMs));
  programState().player = nullptr;
  return programState().exitCode.value_or(loopCode);
}

bool onMainWindowCreated(WindowHandle mainWindow, Player& player) {
  setMainCaption(mainWindow);
  // What an empty settings text gives, until the text comes.
  applyRemoteSettings(parseSettingsText({}, vendorSite()).settings);
  attachPages(mainWindow, player);
  return true;
}

void setMainCaption(WindowHandle mainWindow) {
  platform::backend().setCaption(mainWindow, std::string(productName) + " " + productVersion +
                                                 officialSiteLabel + homePage());
}

bool loadRemoteSettings(std::string_view settingsText) {
  SettingsText text = parseSettingsText(settingsText, vendorSite());
  if (announcesUpdate(text.version)) {
    platform::backend().systemMessageBox(updateMessageText(), updateMessageTitle);
    if (platform::isWebAddress(text.updateAddress)) openWithShell(text.updateAddress);
    endProgram(0);
    return false;
  }
  applyRemoteSettings(text.settings);
  return true;
}

void applyRemoteSettings(const RemoteSettings& settings) {
  remoteSettings() = settings;
  if (Player* player = programState().player) player->settings() = playerSettingsFrom(settings);
}

PlayerSettings playerSettingsFrom(const RemoteSettings& settings) {
  PlayerSettings player;
  player.adSeconds = settings.adSeconds;
  player.adChance = settings.adChance;
  player.adAddress = settings.adAddress;
  player.browseAddress = settings.browseAddress;
  player.downloadSite = settings.downloadSite;
  player.catalogueSite = catalogueSite();
  player.keepGameCopies = true;
  player.prepareGames = prepareGamesSetting();
  return player;
}

bool remoteSettingsRead() { return programState().settingsRead; }

void presentMainWindow(WindowHandle mainWindow) {
  platform::Backend& backend = platform::backend();
  if (!backend.isVisible(mainWindow)) backend.showWindow(mainWindow, true);
  backend.focusWindow(mainWindow);
}

void onMainWindowClosing() {
  openWithShell(homePage());
  endProgram(0);
}

void endProgram(int exitCode) {
  ProgramState& state = programState();
  if (!state.exitCode) state.exitCode = exitCode;
  programEnding() = true;
  if (state.loopRunning) platform::backend().quit(*state.exitCode);
}

}  // namespace gb
