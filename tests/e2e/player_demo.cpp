// Opens the player window for one game of a site on the real GTK backend, for
// the player's end-to-end test and its resource benchmark:
//   gamebox-player-demo --site ADDRESS --game ID --name NAME
//                       [--ad-seconds N] [--ad-chance N] [--address GAME-ADDRESS]
//                       [--prepare-ms N] [--commands FILE]
//   gamebox-player-demo --print-wrapper MOVIE-ADDRESS
// NAME is UTF-8. The game's address defaults to the sample site's movie of
// the game. With --prepare-ms the game view is prepared first (under the
// site's origin) and the player opens N ms later. It prints
//   started MS        just before the player opens (monotonic milliseconds)
// and ends with exit code 0 once the player window is closed, unless a
// commands file is given: then it ends on its command "quit". The file is read
// every 50 ms; each line added is one command:
//   open ID ADDRESS   opens the player (again) with game ID at ADDRESS
//   replay            the player's replay action
//   close             closes the player window
//   quit              ends the demo
// Each command prints "command N MS" (N: its line number) before it is
// carried out and "done N MS" after. With a commands file, each phase the
// player's session enters is printed as "phase NAME MS" (read every 50 ms). --print-wrapper
// prints the page that plays a movie and ends (the benchmark shows the same
// page in another browser).
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "base/encoding.h"
#include "catalogue/game_record.h"
#include "net/dispatching_wait.h"
#include "platform/gtk/web/flash_wrapper.h"
#include "platform/gtk/gtk_backend.h"
#include "platform/messages.h"
#include "player/game_view_preparation.h"
#include "player/player.h"
#include "player/player_actions.h"

namespace {

long long monotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

int usage() {
  std::fputs("usage: gamebox-player-demo --site ADDRESS --game ID --name NAME [--ad-seconds N] [--ad-chance N] "
             "[--address GAME-ADDRESS] [--prepare-ms N] [--commands FILE]\n",
             stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--print-wrapper") {
    std::fputs(gb::platform::flashWrapperPage(argv[2]).c_str(), stdout);
    return 0;
  }
  std::string site, id, name, address, commands;
  int adSeconds = 0, adChance = 1, prepareMs = -1;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view option = argv[i];
    const char* value = argv[i + 1];
    if (option == "--site") site = value;
    else if (option == "--game") id = value;
    else if (option == "--name") name = value;
    else if (option == "--address") address = value;
    else if (option == "--ad-seconds") adSeconds = std::atoi(value);
    else if (option == "--ad-chance") adChance = std::atoi(value);
    else if (option == "--prepare-ms") prepareMs = std::atoi(value);
    else if (option == "--commands") commands = value;
    else return usage();
  }
  if (site.empty() || id.empty() || argc % 2 == 0) return usage();
  if (address.empty()) address = site + "/flash/demo/" + id + ".swf";

  auto owned = gb::platform::GtkBackend::create();
  if (!owned) {
    std::fputs("gamebox-player-demo: cannot open the display\n", stderr);
    return 1;
  }
  gb::platform::Backend& backend = *owned;
  gb::platform::installBackend(std::move(owned));
  // The help page is fetched on the UI thread, which keeps dispatching meanwhile.
  gb::setDispatchingWait({.isDispatchingThread = [&backend] { return backend.isUiThread(); },
                          .wait = [&backend](const std::function<bool()>& done, int idleLimitMs) {
                            return backend.waitDispatching(done, idleLimitMs);
                          },
                          .wake = [&backend] { backend.wake(); }});

  gb::Player player;
  gb::PlayerSettings& settings = player.settings();
  settings.adSeconds = adSeconds;
  settings.adChance = adChance;
  settings.adAddress = site + "/GameBox/Content.Html";
  settings.browseAddress = site + "/GameBox/Free.Html";
  settings.downloadSite = site + "/GameBox/";
  settings.catalogueSite = site;
  settings.keepGameCopies = true;
  settings.prepareGames = prepareMs >= 0;

  gb::GameRecord game;
  game.id = id;
  game.name = gb::utf8ToGbk(name);
  game.address = address;

  // A hidden window watches for the player window to go, or for commands.
  constexpr std::uintptr_t kWatchTimer = 1, kOpenTimer = 2;
  std::size_t commandsDone = 0;
  gb::PlayerPhase shownPhase = gb::PlayerPhase::NoGame;
  bool opened = prepareMs <= 0;  // the player window was opened (with --prepare-ms, later)
  gb::platform::WindowSpec watcher;
  watcher.rect = {0, 0, 1, 1};
  watcher.visible = false;
  watcher.proc = [&](gb::platform::WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                     std::intptr_t lParam) -> std::intptr_t {
    if (message == gb::msg::Timer && wParam == kOpenTimer) {
      backend.killTimer(window, kOpenTimer);
      opened = true;
      std::printf("started %lld\n", monotonicMs());
      std::fflush(stdout);
      player.open(game);
    } else if (message == gb::msg::Timer && commands.empty()) {
      if (opened && player.window().window == 0) backend.quit(0);
    } else if (message == gb::msg::Timer) {
      if (player.session().phase != shownPhase) {
        shownPhase = player.session().phase;
        std::printf("phase %s %lld\n", gb::phaseName(shownPhase), monotonicMs());
        std::fflush(stdout);
      }
      std::ifstream file(commands);
      std::string line;
      for (std::size_t n = 0; std::getline(file, line); ++n) {
        if (n < commandsDone) continue;
        if (line.empty() || line.back() != ';') break;  // written only in part so far
        commandsDone = n + 1;
        std::istringstream words(line.substr(0, line.size() - 1));
        std::string command;
        words >> command;
        std::printf("command %zu %lld\n", n + 1, monotonicMs());
        std::fflush(stdout);
        if (command == "open") {
          gb::GameRecord next = game;
          words >> next.id >> next.address;
          player.open(next);
        } else if (command == "replay") {
          gb::replayGame(player);
        } else if (command == "close") {
          if (player.window().window != 0) backend.destroyWindow(player.window().window);
        } else if (command == "quit") {
          backend.quit(0);
        }
        std::printf("done %zu %lld\n", n + 1, monotonicMs());
        std::fflush(stdout);
      }
    }
    return backend.defaultWindowProc(window, message, wParam, lParam);
  };
  const gb::platform::WindowHandle watch = backend.createWindow(watcher);
  backend.setTimer(watch, kWatchTimer, commands.empty() ? 200 : 50);

  if (prepareMs >= 0) {
    player.prepareGameView();
    if (prepareMs > 0) {
      backend.setTimer(watch, kOpenTimer, prepareMs);
      return backend.run();
    }
  }
  std::printf("started %lld\n", monotonicMs());
  std::fflush(stdout);
  player.open(game);
  return backend.run();
}
