// Start-up, remote settings and shutdown. The sequence: create the global
// state, load the main window (its creation handler sets the caption, reads
// the remote settings and attaches the pages), run the loop until the main
// window is closed.
#include "app/start_program.h"

#include <atomic>
#include <cstdio>
#include <optional>

#include "base/host_settings.h"
#include "app/data_root_claim.h"
#include "app/main_window.h"
#include "app/product.h"
#include "app/remote_settings.h"
#include "app/shell_open.h"
#include "catalogue/game_index.h"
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

// The main window looks every half second whether its newest tiles are in;
// the first tick that finds them (and the program idle enough to run the
// timer) has the player prepare its game view.
inline constexpr std::uintptr_t kPrepareGamesTimerId = 0x6701;
inline constexpr int kPrepareGamesPeriodMs = 500;

struct ProgramState {
  std::optional<int> exitCode;  // set once the program is ending
  bool loopRunning = false;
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

std::intptr_t mainWindowProc(Player& player, WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam) {
  switch (message) {
    case msg::Create:
      return onMainWindowCreated(window, player) ? 0 : -1;
    case msg::Close:
      onMainWindowClosing();
      return 0;
    case kPresentMainWindowMessage:
      presentMainWindow(window);
      return 0;
    case msg::Timer:
      if (wParam != kPrepareGamesTimerId) break;
      if (newestTilesShown()) {
        platform::backend().killTimer(window, kPrepareGamesTimerId);
        player.prepareGameView();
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

  platform::WindowSpec spec;
  spec.rect = mainWindowRect;
  spec.visible = true;
  spec.proc = [&player](WindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    return mainWindowProc(player, window, message, wParam, lParam);
  };
  WindowHandle mainWindow = backend.createWindow(spec);
  if (programState().exitCode || mainWindow == 0) {  // ended during creation
    releasePages();
    return programState().exitCode.value_or(1);
  }

  presentTarget = mainWindow;
  if (player.settings().prepareGames) backend.setTimer(mainWindow, kPrepareGamesTimerId, kPrepareGamesPeriodMs);
  programState().loopRunning = true;
  int loopCode = backend.run();
  programState().loopRunning = false;
  presentTarget = 0;
  // The pages' threads end before their windows, and both before the host.
  releasePages();
  if (backend.isWindow(mainWindow)) backend.destroyWindow(mainWindow);
  return programState().exitCode.value_or(loopCode);
}

bool onMainWindowCreated(WindowHandle mainWindow, Player& player) {
  setMainCaption(mainWindow);
  if (!loadRemoteSettings(player.settings())) return false;
  attachPages(mainWindow, player);
  return true;
}

void setMainCaption(WindowHandle mainWindow) {
  platform::backend().setCaption(mainWindow, std::string(productName) + " " + productVersion +
                                                 officialSiteLabel + homePage());
}

bool loadRemoteSettings(PlayerSettings& player) {
  SettingsText text = parseSettingsText(fetchSettingsText(), vendorSite());
  if (announcesUpdate(text.version)) {
    platform::backend().systemMessageBox(updateMessageText(), updateMessageTitle);
    if (platform::isWebAddress(text.updateAddress)) openWithShell(text.updateAddress);
    endProgram(0);
    return false;
  }
  remoteSettings() = text.settings;
  player = playerSettingsFrom(text.settings);
  return true;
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
