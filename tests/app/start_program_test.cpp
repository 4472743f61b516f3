// The program's start and end on the headless backend, against a real vendor
// site on 127.0.0.1 that serves the remote settings text.
#include "app/start_program.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "app/data_root_claim.h"
#include "app/product.h"
#include "app/remote_settings.h"
#include "base/host_settings.h"
#include "catalogue/list_file.h"
#include "catalogue/record_files.h"
#include "platform/web_address.h"
#include "player/player_state.h"
#include "platform/headless/headless_backend.h"
#include "support/local_server.h"
#include "support/trickling_server.h"

namespace gb {
namespace {
using platform::HeadlessBackend;
using platform::WindowHandle;

class StartProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<HeadlessBackend>();
    headless = owned.get();
    platform::installBackend(std::move(owned));
    home = std::filesystem::temp_directory_path() /
           ("gamebox-start-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ::setenv("GAMEBOX_HOME", home.c_str(), 1);
    // The pages ask a catalogue site of the test's own, which has no games.
    ::setenv("GAMEBOX_CATALOGUE_SITE", catalogue.address().c_str(), 1);
  }
  void TearDown() override {
    platform::installBackend(nullptr);
    ::unsetenv("GAMEBOX_VENDOR_SITE");
    ::unsetenv("GAMEBOX_CATALOGUE_SITE");
    ::unsetenv("GAMEBOX_HOME");
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
  }

  // Serves the settings text (GBK bytes) at /GameBox/Up.Txt and points the
  // program at the server.
  void serveSettings(std::string body) {
    site = std::make_unique<test::LocalServer>([body = std::move(body)](httplib::Server& s) {
      s.Get("/GameBox/Up.Txt", [body](const httplib::Request&, httplib::Response& r) {
        r.set_content(body, "text/plain; charset=gbk");
      });
    });
    useVendorSite(site->address());
  }
  void useVendorSite(const std::string& address) { ::setenv("GAMEBOX_VENDOR_SITE", address.c_str(), 1); }

  // Runs the program; once its main window is shown, a helper thread asks it
  // to close, as the user would (with evenHidden, as soon as the window
  // exists, while it is still being made; with closeWhen, once that is true
  // on the UI thread, or after 10 s). Returns the exit code.
  int runUntilClosed(bool evenHidden = false, const std::function<bool()>& closeWhen = {}) {
    std::atomic<bool> finished = false, userDone = false;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::thread user([&] {
      // The windows belong to the UI thread, so the helper looks through it.
      bool closed = false;
      while (!finished && !closed) {
        headless->invokeOnUiThread([&] {
          if (finished) return;
          for (WindowHandle w : headless->topLevelWindows()) {
            if (closeWhen && headless->isVisible(w) && !closeWhen() && std::chrono::steady_clock::now() < giveUp) return;
            if (evenHidden || headless->isVisible(w)) {
              shownCaption = headless->caption(w);
              headless->postMessage(w, msg::Close, 0, 0);
              closed = true;
              return;
            }
          }
        });
        if (!closed) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      userDone = true;
    });
    int code = startProgram();
    finished = true;
    while (!userDone) headless->waitDispatching([&] { return userDone.load(); }, 10);  // a last look may be queued
    user.join();
    return code;
  }

  HeadlessBackend* headless = nullptr;
  test::LocalServer catalogue{[](httplib::Server&) {}};
  std::filesystem::path home;
  std::unique_ptr<test::LocalServer> site;
  std::string shownCaption;
};

// The settings text comes after the main window has shown; the user closes
// once it is in.
TEST_F(StartProgramTest, NormalStartShowsTheCaptionAndClosingOpensTheHomePage) {
  serveSettings("软件版本=[VER: 1.0.0]\r\n广告时间=[15]\r\n广告机率=[2]\r\n广告地址=[http://ads.test/a]\r\n");
  EXPECT_EQ(runUntilClosed(false, remoteSettingsRead), 0);
  EXPECT_EQ(shownCaption, std::string(productName) + " Ver: 1.0.0 官方网站: " + site->address());
  EXPECT_TRUE(headless->messageBoxes().empty());
  EXPECT_EQ(headless->openedAddresses(), std::vector<std::string>{site->address()});
  EXPECT_TRUE(headless->windows().empty());
  EXPECT_EQ(remoteSettings(), (RemoteSettings{15, 2, "http://ads.test/a", site->address() + "/GameBox/Free.Html",
                                              site->address() + "/GameBox/"}));
  // The player gets the same settings and the catalogue site.
  const PlayerSettings player = playerSettingsFrom(remoteSettings());
  EXPECT_EQ(player.adSeconds, 15);
  EXPECT_EQ(player.adChance, 2);
  EXPECT_EQ(player.adAddress, "http://ads.test/a");
  EXPECT_EQ(player.browseAddress, site->address() + "/GameBox/Free.Html");
  EXPECT_EQ(player.downloadSite, site->address() + "/GameBox/");
  EXPECT_EQ(player.catalogueSite, catalogueSite());
}

// Once the newest page has its tiles, the main window has the player prepare
// its game view, once, for the game browser's folder under the catalogue's
// origin; with the setting off, never.
TEST_F(StartProgramTest, TheGameViewIsPreparedOnceTheNewestTilesAreIn) {
  serveSettings("软件版本=[VER: 1.0.0]\r\n");
  for (const char* setting : {"1", "0"}) {
    SCOPED_TRACE(setting);
    ::setenv("GAMEBOX_PREPARE_GAMES", setting, 1);
    HeadlessBackend* run = headless;
    const bool off = setting == std::string("0");
    int ticks = 0;
    EXPECT_EQ(runUntilClosed(false, [run, off, &ticks] {
                run->advanceTime(500);
                return ++ticks >= 20 && (off || !run->preparations().empty());
              }),
              0);
    if (off) {
      EXPECT_TRUE(headless->preparations().empty());
    } else {
      ASSERT_EQ(headless->preparations().size(), 1u);
      EXPECT_EQ(headless->preparations()[0].websiteData, dataPath("Data/WebData"));
      EXPECT_EQ(headless->preparations()[0].origin, platform::webOrigin(catalogue.address()));
    }
    auto owned = std::make_unique<HeadlessBackend>();
    headless = owned.get();
    platform::installBackend(std::move(owned));
  }
  ::unsetenv("GAMEBOX_PREPARE_GAMES");
}

// A catalogue site that trickles its answers holds the pages' loads, on their
// threads, until the requests' 10 s time-out. Closing gives the requests up
// at once: the program ends well before that.
TEST_F(StartProgramTest, ClosingWhileTheUiThreadWaitsOnARequestGivesItUp) {
  test::TricklingServer trickling;
  ::setenv("GAMEBOX_CATALOGUE_SITE", trickling.address().c_str(), 1);
  serveSettings("软件版本=[VER: 1.0.0]\r\n");
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(runUntilClosed(true), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  EXPECT_GE(trickling.answersBegun(), 1);
  for (int i = 0; i < 200 && trickling.clientsHungUp() < trickling.answersBegun(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(trickling.clientsHungUp(), trickling.answersBegun()) << "a request ran on after the close";
}

TEST_F(StartProgramTest, AVersionWithoutALeadingVIsNotChecked) {
  serveSettings("软件版本=[1.0.1]更新地址=[http://vendor.test/new]");
  EXPECT_EQ(runUntilClosed(), 0);
  EXPECT_TRUE(headless->messageBoxes().empty());
  EXPECT_EQ(headless->openedAddresses(), std::vector<std::string>{site->address()});
}

// The settings text is read without holding the main window: the update is
// told once the window has shown, and the program then ends by itself.
TEST_F(StartProgramTest, AnAnnouncedUpdateTellsOpensTheUpdatePageAndEndsOnceTheMainWindowHasShown) {
  serveSettings("软件版本=[ver: 1.0.1]\r\n更新地址=[HTTPS://vendor.test/new]\r\n广告时间=[15]\r\n");
  EXPECT_EQ(startProgram(), 0);  // nobody closes anything
  ASSERT_EQ(headless->messageBoxes().size(), 1u);
  EXPECT_EQ(headless->messageBoxes()[0].text, updateMessageText());
  EXPECT_EQ(headless->messageBoxes()[0].title, "更新提示");
  EXPECT_EQ(headless->messageBoxes()[0].visibleTopLevels, 1) << "the update was told before the main window showed";
  EXPECT_EQ(headless->openedAddresses(), std::vector<std::string>{"HTTPS://vendor.test/new"});
  EXPECT_TRUE(headless->windows().empty());
  // The text's values are never taken: the program ran on an empty text's.
  EXPECT_EQ(remoteSettings().adSeconds, 10);
}

TEST_F(StartProgramTest, AnUpdateAddressThatIsNotAWebAddressIsNotOpened) {
  for (const char* address : {"file:///etc/passwd", "ftp://vendor.test/new", "", "javascript:alert(1)"}) {
    SCOPED_TRACE(address);
    headless->clearRecords();
    serveSettings(std::string("软件版本=[Ver: 9]更新地址=[") + address + "]");
    EXPECT_EQ(startProgram(), 0);
    EXPECT_EQ(headless->messageBoxes().size(), 1u);
    EXPECT_TRUE(headless->openedAddresses().empty());
    EXPECT_TRUE(headless->refusedAddresses().empty());  // never even handed to the platform
    EXPECT_TRUE(headless->windows().empty());
  }
}

// A play held while another process has the lock on Data/ is not lost when
// the program ends: the end waits for the lock (a little while) and writes
// it.
TEST_F(StartProgramTest, APlayHeldAtTheEndIsWrittenOnceTheLockFrees) {
  serveSettings("");
  const std::filesystem::path data = home / "Data";
  std::filesystem::create_directories(data);
  const int other = ::open(data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);
  GameRecord game;
  game.id = "31";
  game.name = "游戏";
  bool played = false;
  std::thread releaser;
  EXPECT_EQ(runUntilClosed(false,
                           [&] {
                             if (!played) {
                               played = true;
                               EXPECT_TRUE(recordPlay(game, 1234));  // held: it returns at once
                               // The other process lets go soon after the close.
                               releaser = std::thread([other] {
                                 std::this_thread::sleep_for(std::chrono::milliseconds(300));
                                 ::close(other);
                               });
                             }
                             return true;
                           }),
            0);
  releaser.join();
  const ListFile history = loadListFile(data / "Recently.Q-MDB");
  EXPECT_EQ(history.value("31", "次数"), "1");
  EXPECT_EQ(history.value("31", "最后"), "1234");
}

// Whatever the vendor site gives that is not a settings text, the program
// starts with the defaults and shows no message.
class BadSettingsTest : public StartProgramTest {
 protected:
  // waitForText: the user closes once the text was read (else at once).
  void expectDefaultStart(bool waitForText = true) {
    EXPECT_EQ(runUntilClosed(false, waitForText ? std::function<bool()>(remoteSettingsRead) : nullptr), 0);
    EXPECT_TRUE(headless->messageBoxes().empty());
    const std::string vendor = std::getenv("GAMEBOX_VENDOR_SITE");
    EXPECT_EQ(remoteSettings(), (RemoteSettings{10, 5, vendor + "/GameBox/Content.Html",
                                                vendor + "/GameBox/Free.Html", vendor + "/GameBox/"}));
  }
};

TEST_F(BadSettingsTest, EmptyText) {
  serveSettings("");
  expectDefaultStart();
}

TEST_F(BadSettingsTest, BinaryBytes) {
  std::mt19937 random(7);
  std::string bytes(64 * 1024, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  serveSettings(bytes);
  expectDefaultStart();
}

TEST_F(BadSettingsTest, KeysBehindANulByteAreNotRead) {
  serveSettings(std::string("junk") + '\0' + "软件版本=[Ver: 2]广告地址=[http://x/]");
  expectDefaultStart();
}

TEST_F(BadSettingsTest, HugeTextWithoutKeys) {
  serveSettings(std::string(16 << 20, 'x'));
  expectDefaultStart();
}

TEST_F(BadSettingsTest, NotFoundPage) {
  site = std::make_unique<test::LocalServer>([](httplib::Server& s) {
    s.Get("/GameBox/Up.Txt", [](const httplib::Request&, httplib::Response& r) {
      r.status = 404;
      r.set_content("软件版本=[Ver: 2]", "text/plain");
    });
  });
  useVendorSite(site->address());
  expectDefaultStart();
}

TEST_F(BadSettingsTest, NobodyListening) {
  int port;
  {
    test::LocalServer gone([](httplib::Server&) {});
    port = gone.port();
  }
  useVendorSite("http://127.0.0.1:" + std::to_string(port));
  expectDefaultStart();
}

// The main window shows while the fetch waits (it would give up only after
// 10 s), and closing gives the fetch up at once.
TEST_F(BadSettingsTest, AServerThatNeverAnswersHoldsNeitherTheWindowNorTheEnd) {
  for (bool trickles : {false, true}) {
    SCOPED_TRACE(trickles ? "trickling" : "silent");
    test::SilentServer silent;
    test::TricklingServer trickling;
    useVendorSite(trickles ? trickling.address() : silent.address());
    const auto started = std::chrono::steady_clock::now();
    expectDefaultStart(false);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_FALSE(shownCaption.empty());
    auto owned = std::make_unique<HeadlessBackend>();
    headless = owned.get();
    platform::installBackend(std::move(owned));
  }
}

// A start on a data root that another copy holds asks that copy to show
// itself and ends at once, without a window of its own.
TEST_F(StartProgramTest, AStartOnAHeldDataRootHandsOverAndEndsWithoutAWindow) {
  serveSettings("");
  DataRootClaim running = DataRootClaim::claim(home);
  ASSERT_EQ(running.outcome(), DataRootClaim::Outcome::Owner);
  std::atomic<int> presented{0};
  running.serve([&presented] { ++presented; });
  EXPECT_EQ(startProgram(), 0);
  EXPECT_TRUE(headless->windows().empty());
  for (int i = 0; i < 200 && presented == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(presented, 1);
}

// The running copy's side: a later start brings its minimised main window
// back and gives it the focus.
TEST_F(StartProgramTest, ALaterStartBringsTheMainWindowToTheFront) {
  serveSettings("");
  std::atomic<bool> finished = false, presentedBack = false;
  std::thread user([&] {
    WindowHandle main = 0;
    while (!finished && main == 0) {
      headless->invokeOnUiThread([&] {
        for (WindowHandle w : headless->topLevelWindows())
          if (headless->isVisible(w)) main = w;
        if (main) headless->minimizeWindow(main);
      });
      if (!main) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (main) {
      EXPECT_EQ(DataRootClaim::claim(home, 3000).outcome(), DataRootClaim::Outcome::HandedOver);
      for (int i = 0; i < 500 && !presentedBack; ++i) {
        headless->invokeOnUiThread([&] {
          presentedBack = !headless->isMinimized(main) && headless->focusedWindow() == main;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      headless->postMessage(main, msg::Close, 0, 0);
    }
  });
  EXPECT_EQ(startProgram(), 0);
  finished = true;
  user.join();
  EXPECT_TRUE(presentedBack);
}

}  // namespace
}  // namespace gb
