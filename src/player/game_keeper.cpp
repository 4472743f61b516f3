#include "player/game_keeper.h"

#include <atomic>
#include <list>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "catalogue/kept_games.h"

namespace gb {
namespace {

struct Download {
  std::string file;  // the kept copy it writes
  std::thread thread;
  std::shared_ptr<std::atomic<bool>> ended;
};

class GameKeeper {
 public:
  GameKeeper() = default;
  GameKeeper(const GameKeeper&) = delete;
  GameKeeper& operator=(const GameKeeper&) = delete;
  // At exit: a download in flight gives up within about a second.
  ~GameKeeper() { stopAll(); }

  // Every download under way sees the stop flag at its next progress check.
  void stopAll() {
    stopping_ = true;
    joinAll();
    stopping_ = false;
  }

  void keep(const GameRecord& game) {
    const auto path = keptGamePath(game.id, game.address);
    if (!path) return;
    joinEnded();
    for (const Download& download : downloads_)
      if (download.file == path->string()) return;
    auto ended = std::make_shared<std::atomic<bool>>(false);
    try {
      std::thread thread([this, id = game.id, address = game.address, ended] {
        try {
          // A copy not kept is fetched again at the next start from the site.
          static_cast<void>(keepGameCopy(id, address, stopping_));
        } catch (...) {
          // Out of memory: nothing is kept, the game played from its site.
        }
        ended->store(true);
      });
      downloads_.push_back({path->string(), std::move(thread), std::move(ended)});
    } catch (const std::system_error&) {
      // No thread to be had: the next start tries again.
    }
  }

  void joinAll() {
    for (Download& download : downloads_) download.thread.join();
    downloads_.clear();
  }

 private:
  void joinEnded() {
    for (auto it = downloads_.begin(); it != downloads_.end();) {
      if (!it->ended->load()) {
        ++it;
        continue;
      }
      it->thread.join();  // the thread is only returning
      it = downloads_.erase(it);
    }
  }

  std::atomic<bool> stopping_{false};
  std::list<Download> downloads_;
};

GameKeeper& keeper() {
  static GameKeeper instance;
  return instance;
}

}  // namespace

void keepGameInBackground(const GameRecord& game) { keeper().keep(game); }

void waitForKeptGames() { keeper().joinAll(); }

void stopKeptGames() { keeper().stopAll(); }

}  // namespace gb
