#pragma once
// What the page tests share: a private data root, the headless backend with a
// skinned host window the pages attach to as tabs (as the main window does),
// a dispatching wait for the pages' loading threads, and catalogue fixtures
// (list caches of generated games, a turnstile that holds server answers).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "catalogue/game_record.h"
#include "catalogue/record_files.h"
#include "net/dispatching_wait.h"
#include "platform/headless/headless_backend.h"
#include "player/player.h"
#include "skin/control_access.h"
#include "skin/skin_lookup.h"
#include "skin/skin_manager.h"
#include "skin/skin_registry.h"

namespace gb::test {

// A fixed wall-clock time for caches written by the tests.
inline constexpr std::int64_t kFixedNow = 1'700'000'000;

// Server answers that wait until the test lets them through, one by one or
// all at once; the n-th arrival waits for the n-th ticket.
class Turnstile {
 public:
  void pass() {
    std::unique_lock lock(mutex_);
    const int ticket = ++arrived_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return open_ || allowed_ >= ticket; });
  }
  void allow(int count) {
    std::lock_guard lock(mutex_);
    allowed_ += count;
    changed_.notify_all();
  }
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  int arrived() const {
    std::lock_guard lock(mutex_);
    return arrived_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  int arrived_ = 0, allowed_ = 0;
  bool open_ = false;
};

// As the program runs: while it lives, a request on the UI thread dispatches
// events while it waits.
struct DispatchingWaitScope {
  DispatchingWaitScope() {
    setDispatchingWait({.isDispatchingThread = [] { return platform::backend().isUiThread(); },
                        .wait = [](const std::function<bool()>& done,
                                   int idleLimitMs) { return platform::backend().waitDispatching(done, idleLimitMs); },
                        .wake = [] { platform::backend().wake(); }});
  }
  ~DispatchingWaitScope() { setDispatchingWait({}); }
  DispatchingWaitScope(const DispatchingWaitScope&) = delete;
  DispatchingWaitScope& operator=(const DispatchingWaitScope&) = delete;
};

// Games "g1", "g2", ... named "Game 1", ...; icons under iconBase
// ("<iconBase>/g1.png"), none when iconBase is empty.
inline RecordList makeGames(int count, const std::string& iconBase = {}) {
  RecordList games;
  for (int i = 1; i <= count; ++i) {
    const std::string id = "g" + std::to_string(i);
    games.push_back({id, "Game " + std::to_string(i), iconBase.empty() ? "" : iconBase + "/" + id + ".png", "", "3",
                     "http://127.0.0.1/" + id + ".swf", "", "", ""});
  }
  return games;
}


class PageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "gb-pages-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    setenv("GAMEBOX_HOME", root_.c_str(), 1);
    auto backend = std::make_unique<platform::HeadlessBackend>();
    headless = backend.get();
    platform::installBackend(std::move(backend));
    skinRegistry().clear();
    player = std::make_unique<Player>();
    platform::WindowSpec spec;
    spec.rect = {50, 50, 800, 550};
    host = platform::backend().createWindow(spec);
    SkinManager::skinWindow(host, kWindowTopLevel, WindowLook{}, WindowDefaults{});
  }
  void TearDown() override {
    closePages();
    player.reset();
    skinRegistry().clear();
    platform::installBackend(nullptr);
    unsetenv("GAMEBOX_CATALOGUE_SITE");
    unsetenv("GAMEBOX_HOME");
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  // The game a tile click last asked the player to open; nine empty texts
  // before any.
  const GameRecord& openedGame() const { return player->game(); }
  // How many starts the player was asked for: a click that opens nothing leaves it as it was.
  StartNumber playerStarts() const { return player->session().start; }

  // Each test fixture ends its pages here, before the backend goes.
  virtual void closePages() {}

  void pointCatalogueAt(const std::string& address) { setenv("GAMEBOX_CATALOGUE_SITE", address.c_str(), 1); }

  // Makes the page window a tab of the host and shows it, as the main window does.
  void attachAndShow(WindowHandle page) {
    const std::string tab = SkinManager::addTabPage(host, "tab", {}, {}, page);
    ControlAccess::selectTabPage(host, tab);
  }

  // Dispatches UI events until done holds; false when it did not within limitMs.
  bool pumpUntil(const std::function<bool()>& done, int limitMs = 30000) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      platform::backend().waitDispatching(done, 20);
    }
    headless->dispatchPending();
    return true;
  }

  std::filesystem::path cachePath(const std::string& relative) const { return root_ / relative; }

  SkinWindow& record(WindowHandle window) { return skinRegistry().at(SkinLookup::findWindow(window)); }

  // The picture at a 1-based position of the window's picture list is framed
  // (a tile of the picture grid in use).
  bool isPictureFramed(WindowHandle window, int position) {
    const std::vector<PictureBox>& pictures = record(window).controls.pictures;
    return position >= 1 && position <= static_cast<int>(pictures.size()) &&
           pictures[static_cast<std::size_t>(position - 1)].framed == 1;
  }

  // Centre of a box, for clicks.
  static int centreX(const Box& box) { return box.left + box.width / 2; }
  static int centreY(const Box& box) { return box.top + box.height / 2; }

  platform::HeadlessBackend* headless = nullptr;
  WindowHandle host = 0;
  std::filesystem::path root_;
  std::unique_ptr<Player> player;  // what the pages' tiles play with
};

}  // namespace gb::test
