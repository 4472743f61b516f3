// The player session's transitions on the headless backend: orders of
// events (loads, help and its fetch, countdown ticks, replays, restarts,
// other games, the closed window) and what the three browsers show after
// them. Narrow literals are GBK.
#include "player/player_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/dispatching_wait.h"
#include "player_fixture.h"
#include "support/local_server.h"

namespace gb {
namespace {

enum class Step {
  Open1,           // the game "1" from a page
  Open2,           // the game "2" from a page
  OpenNotWeb,      // a game whose address the browser does not open
  Load,            // the game browser's download completes
  Help,            // the help button
  HelpLoadInFetch, // the help button; the download completes while the page is fetched
  HelpCloseInFetch,// the help button; the window is closed while the page is fetched
  Replay,          // the replay button
  ForeignFrame,    // the page navigates a frame elsewhere (cancelled, restart posted)
  Dispatch,        // posted messages run
  AdLink,          // a link of the advertisement page is opened
  Seconds10,       // ten seconds pass
  CloseWindow,     // the title bar's close button
};

struct Shown {
  bool game = false, help = false, ad = false, countdown = false;
  bool operator==(const Shown&) const = default;
};
void PrintTo(const Shown& s, std::ostream* out) {
  *out << "{game " << s.game << ", help " << s.help << ", ad " << s.ad << ", countdown " << s.countdown << "}";
}

class PlayerSessionTest : public test::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    settings().catalogueSite = site.address();
    setDispatchingWait({.isDispatchingThread = [] { return platform::backend().isUiThread(); },
                        .wait = [](const std::function<bool()>& done,
                                   int idleLimitMs) { return platform::backend().waitDispatching(done, idleLimitMs); },
                        .wake = [] { platform::backend().wake(); }});
    platform::WindowSpec spec;
    spec.visible = false;
    spec.proc = [this](WindowHandle w, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
      if (message != msg::User) return headless->defaultWindowProc(w, message, wParam, lParam);
      if (duringFetch) duringFetch();
      return std::intptr_t{0};
    };
    helper = headless->createWindow(spec);
  }
  void TearDown() override {
    setDispatchingWait({});
    PlayerTest::TearDown();
  }

  // The help button with something happening while the page is fetched.
  void helpWith(std::function<void()> happening) {
    duringFetch = std::move(happening);
    headless->postMessage(helper, msg::User, 0, 0);
    toggleHelp(*player);
    duringFetch = {};
  }

  void run(Step step) {
    switch (step) {
      case Step::Open1: open(game("1")); break;
      case Step::Open2: open(game("2", "俄罗斯方块")); break;
      case Step::OpenNotWeb: {
        GameRecord record = game("3");
        record.address = "file:///etc/passwd";
        open(record);
        break;
      }
      case Step::Load: headless->fireDownloadComplete(gameBrowser()); break;
      case Step::Help: toggleHelp(*player); break;
      case Step::HelpLoadInFetch: helpWith([this] { headless->fireDownloadComplete(gameBrowser()); }); break;
      case Step::HelpCloseInFetch: helpWith([this] { ControlAccess::closeWindow(window()); }); break;
      case Step::Replay: replayGame(*player); break;
      case Step::ForeignFrame: headless->fireAboutToNavigate(gameBrowser(), "http://elsewhere.test/", false); break;
      case Step::Dispatch: headless->dispatchPending(); break;
      case Step::AdLink: headless->fireNewWindow(adBrowser(), "http://vendor.test/offer.html"); break;
      case Step::Seconds10: headless->advanceTime(10000); break;
      case Step::CloseWindow:
        ControlAccess::closeWindow(window());
        headless->dispatchPending();
        break;
    }
  }

  Shown shown() const {
    if (window() == 0) return {};
    return {visible(gameBrowser()), visible(helpBrowser()), visible(adBrowser()), countdownTimerRuns()};
  }

  // The advertisement browser exists while its page shows or loads for a
  // countdown, the help browser while help shows; gone, they are destroyed,
  // not merely forgotten.
  void expectSideBrowsersOnlyWhereNeeded(const Shown& expected) const {
    if (window() == 0) return;
    const PlayerPhase phase = session().phase;
    if (expected.ad || phase == PlayerPhase::CountingDown) {
      EXPECT_NE(adBrowser(), 0u) << "the advertisement shows";
    }
    if (phase != PlayerPhase::Loading && phase != PlayerPhase::CountingDown) {
      EXPECT_EQ(adBrowser(), 0u) << "no advertisement browser outside loading and the countdown";
    }
    EXPECT_EQ(helpBrowser() != 0, phase == PlayerPhase::Help) << "a help browser only with the help page up";
    EXPECT_EQ(liveBrowsers(), 1u + (adBrowser() != 0) + (helpBrowser() != 0));
  }

  std::function<void()> duringFetch;
  WindowHandle helper = 0;
  test::LocalServer site{[](httplib::Server& s) {
    s.Get(R"(/game/(\d+)\.shtml)", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("<div class=\"game_desc\"><h1>连连看</h1></div>", "text/html; charset=gbk");
    });
  }};
};

TEST_F(PlayerSessionTest, EventOrders) {
  using S = Step;
  struct Case {
    const char* name;
    int adSeconds;
    std::vector<Step> steps;
    Shown expected;
    PlayerPhase phase;
  } cases[] = {
      {"no countdown: the game shows on its load", 0, {S::Open1, S::Load}, {.game = true}, PlayerPhase::Playing},
      {"countdown, then the game", 10, {S::Open1, S::Load, S::Seconds10}, {.game = true}, PlayerPhase::Playing},
      // The browse page shows during loading; help over it, the load, help closed.
      {"help while loading, adSeconds 0", 0, {S::Open1, S::Help, S::Load, S::Help}, {.game = true},
       PlayerPhase::Playing},
      {"help while loading after an advertisement click", 10,
       {S::Open1, S::Load, S::AdLink, S::Seconds10, S::Open2, S::Help, S::Load, S::Help}, {.game = true},
       PlayerPhase::Playing},
      {"help page up while loading hides the browse page", 0, {S::Open1, S::Help}, {.help = true}, PlayerPhase::Help},
      {"help closed before the load: the loading screen again", 0, {S::Open1, S::Help, S::Help}, {.ad = true},
       PlayerPhase::Loading},
      {"load during the help fetch: the countdown, no help over it", 10, {S::Open1, S::HelpLoadInFetch},
       {.ad = true, .countdown = true}, PlayerPhase::CountingDown},
      {"load during the help fetch, no countdown due: help, the game beneath", 0,
       {S::Open1, S::HelpLoadInFetch}, {.help = true}, PlayerPhase::Help},
      {"... and back to the game", 0, {S::Open1, S::HelpLoadInFetch, S::Help}, {.game = true}, PlayerPhase::Playing},
      {"countdown after help during loading ends with the game", 10,
       {S::Open1, S::HelpLoadInFetch, S::Seconds10}, {.game = true}, PlayerPhase::Playing},
      // The first load's end after a replay is the replaced load's.
      {"replay while loading: the old load's end is ignored", 0, {S::Open1, S::Replay, S::Load}, {.ad = true},
       PlayerPhase::Loading},
      {"replay while loading: the new load shows the game", 0, {S::Open1, S::Replay, S::Load, S::Load},
       {.game = true}, PlayerPhase::Playing},
      {"restart while loading: the old load's end is ignored", 10, {S::Open1, S::ForeignFrame, S::Dispatch, S::Load},
       {}, PlayerPhase::Loading},
      {"restart while loading: the new load shows the game without countdown", 10,
       {S::Open1, S::ForeignFrame, S::Dispatch, S::Load, S::Load}, {.game = true}, PlayerPhase::Playing},
      {"another game during the countdown stops its ticks", 10, {S::Open1, S::Load, S::Open2, S::Seconds10},
       {.ad = true}, PlayerPhase::Loading},
      {"a help page closed with the window", 10, {S::Open1, S::HelpCloseInFetch}, {}, PlayerPhase::NoGame},
      {"closed during the countdown, then another game", 10, {S::Open1, S::Load, S::CloseWindow, S::Open2, S::Load},
       {.ad = true, .countdown = true}, PlayerPhase::CountingDown},
      {"an address the browser does not open after a web game", 10, {S::Open1, S::Load, S::Seconds10, S::OpenNotWeb},
       {}, PlayerPhase::Unplayable},
      {"... its empty page's end changes nothing", 10, {S::Open1, S::Load, S::Seconds10, S::OpenNotWeb, S::Load}, {},
       PlayerPhase::Unplayable},
      {"help over an unplayable game and back", 10, {S::OpenNotWeb, S::Help, S::Help}, {}, PlayerPhase::Unplayable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    settings().adSeconds = c.adSeconds;
    for (Step step : c.steps) run(step);
    EXPECT_EQ(shown(), c.expected);
    EXPECT_EQ(session().phase, c.phase);
    if (c.expected.game) {
      EXPECT_EQ(headless->focusedWindow(), gameBrowser()) << "the keys go to the shown game";
    }
    expectSideBrowsersOnlyWhereNeeded(c.expected);
    if (window() != 0 && !c.expected.help) {
      EXPECT_EQ(ControlAccess::getLabelCaption(window(), player->labels().captionLabels[3]), "查看帮助");
    }
  }
}

// The help page over the loading screen takes the advertisement browser's
// place; closed before the game has loaded, the browser is made again on the
// page this start chose for it, shown or loading for the countdown as before.
TEST_F(PlayerSessionTest, HelpOverTheLoadingScreenGivesTheAdvertisementBackOnItsPage) {
  struct Case {
    int adSeconds;
    const char* page;
    bool shownWhileLoading;
  } cases[] = {{0, test::kBrowseAddress, true}, {10, test::kAdAddress, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.adSeconds);
    TearDown();
    SetUp();
    settings().adSeconds = c.adSeconds;
    run(Step::Open1);
    run(Step::Help);
    EXPECT_EQ(adBrowser(), 0u);
    run(Step::Help);
    ASSERT_NE(adBrowser(), 0u);
    EXPECT_EQ(visible(adBrowser()), c.shownWhileLoading);
    EXPECT_EQ(adPages(), (std::vector<std::string>{c.page, c.page}));
    run(Step::Load);
    EXPECT_EQ(shown(), (Shown{.game = c.adSeconds == 0, .ad = c.adSeconds != 0, .countdown = c.adSeconds != 0}));
  }
}

TEST_F(PlayerSessionTest, AnAddressTheBrowserDoesNotOpenStopsTheOldGameAndSaysSo) {
  settings().adSeconds = 0;
  run(Step::Open1);
  run(Step::Load);
  const std::size_t adPagesBefore = adPages().size();
  run(Step::OpenNotWeb);
  EXPECT_EQ(navigations(gameBrowser()).back(), "about:blank") << "the old game does not play on hidden";
  EXPECT_EQ(statusCaption(), "该游戏的地址无法打开!");
  EXPECT_EQ(adPages().size(), adPagesBefore);
  EXPECT_EQ(playCount("3"), "1");
  run(Step::Open2);
  run(Step::Load);  // the empty page's end
  EXPECT_FALSE(visible(gameBrowser()));
  run(Step::Load);
  EXPECT_TRUE(visible(gameBrowser()));
}

// The game's web process ends: during the load the start is tried once more
// in the same browser (a fresh process, no second play); a second end, or
// one while the game plays, hides the frozen game under a status.
TEST_F(PlayerSessionTest, AWebProcessThatEndsIsTriedOnceMoreThenNamedInTheStatus) {
  settings().adSeconds = 0;
  run(Step::Open1);
  headless->fireProcessEnded(gameBrowser());
  EXPECT_EQ(navigations(gameBrowser()).size(), 2u) << "tried once more";
  EXPECT_EQ(playCount("1"), "1");
  headless->fireProcessEnded(gameBrowser());
  EXPECT_EQ(navigations(gameBrowser()).size(), 2u) << "not a third time";
  EXPECT_EQ(player->session().phase, PlayerPhase::LoadFailed);
  EXPECT_EQ(statusCaption(), "游戏加载两次中断(网页进程意外结束),请稍后点击重玩游戏再试!");
  EXPECT_EQ(adBrowser(), 0u);

  run(Step::Replay);
  run(Step::Load);
  ASSERT_TRUE(visible(gameBrowser()));
  headless->fireProcessEnded(gameBrowser());
  EXPECT_FALSE(visible(gameBrowser())) << "no frozen frame";
  EXPECT_EQ(statusCaption(), "游戏已停止运行(网页进程意外结束),点击重玩游戏重新开始!");
  run(Step::Replay);
  run(Step::Load);
  EXPECT_TRUE(visible(gameBrowser()));
  EXPECT_EQ(playCount("1"), "3");
}

// A page that stops answering is ended before the next load and when its
// window closes, never while it might still recover.
TEST_F(PlayerSessionTest, AnUnansweringPageIsEndedAtTheNextStartAndWhenItsWindowCloses) {
  settings().adSeconds = 0;
  const auto ended = [this] { return headless->browserInfo(gameBrowser())->processesEnded; };
  run(Step::Open1);
  run(Step::Load);
  headless->fireProcessResponsive(gameBrowser(), false);
  EXPECT_EQ(ended(), 0);
  run(Step::Open2);
  EXPECT_EQ(ended(), 1);
  run(Step::Load);
  EXPECT_TRUE(visible(gameBrowser())) << "the next game plays";

  headless->fireProcessResponsive(gameBrowser(), false);
  headless->fireProcessResponsive(gameBrowser(), true);
  run(Step::Replay);
  EXPECT_EQ(ended(), 1) << "it answered again";

  headless->fireProcessResponsive(gameBrowser(), false);
  const WindowHandle browser = gameBrowser();
  run(Step::CloseWindow);
  EXPECT_EQ(headless->endedProcesses(), std::vector<WindowHandle>(2, browser)) << "ended before its browser went";
}

// The restart is posted; by the time it runs another game may be current.
TEST_F(PlayerSessionTest, APostedRestartActsOnlyOnTheGameItWasAskedFor) {
  run(Step::Open1);
  run(Step::Load);
  run(Step::ForeignFrame);
  run(Step::Open2);
  const std::size_t loads = navigations(gameBrowser()).size();
  run(Step::Dispatch);
  EXPECT_EQ(navigations(gameBrowser()).size(), loads) << "no restart of whichever game is current";
  EXPECT_EQ(playCount("1"), "1");
  EXPECT_EQ(playCount("2"), "1");
  EXPECT_FALSE(session().skipAdOnce) << "the new game keeps its advertisement";
}

TEST_F(PlayerSessionTest, AFrameThatKeepsNavigatingRestartsTheGameAtMostThreeTimesInFiveSeconds) {
  // The clock outlives this body: the fixture's player still reads it when it
  // closes its window at the end.
  auto clock = std::make_shared<std::int64_t>(3600000);
  std::int64_t& now = *clock;
  player->setClock([clock] { return *clock; });
  settings().adSeconds = 0;
  run(Step::Open1);
  run(Step::Load);
  for (int round = 0; round < 10; ++round) {
    EXPECT_TRUE(headless->fireAboutToNavigate(gameBrowser(), "http://elsewhere.test/", false)) << "always cancelled";
    run(Step::Dispatch);
    run(Step::Load);
    now += 100;
  }
  EXPECT_EQ(playCount("1"), "4") << "the first start and three restarts";
  EXPECT_TRUE(visible(gameBrowser())) << "the game stays as it is";

  now += kRestartSpanMs;
  EXPECT_TRUE(headless->fireAboutToNavigate(gameBrowser(), "http://elsewhere.test/", false));
  run(Step::Dispatch);
  EXPECT_EQ(playCount("1"), "5") << "a navigation after a quiet spell restarts again";
}

// The press took the keys; the game on screen gets them back. While the
// help page shows, the game browser is hidden and does not take them.
TEST_F(PlayerSessionTest, AToolbarActionGivesTheKeysBackToTheShownGame) {
  settings().adSeconds = 0;
  run(Step::Open1);
  run(Step::Load);
  headless->focusWindow(window());
  player->runToolbarAction(pictureAction(7));  // full screen
  EXPECT_EQ(headless->focusedWindow(), gameBrowser());

  run(Step::Help);
  headless->focusWindow(window());
  player->runToolbarAction(pictureAction(7));
  EXPECT_EQ(headless->focusedWindow(), window());
  run(Step::Help);
  EXPECT_EQ(headless->focusedWindow(), gameBrowser()) << "help -> back";
}

}  // namespace
}  // namespace gb
