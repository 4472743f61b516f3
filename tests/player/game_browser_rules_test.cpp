// The game browser stays on the game: foreign navigations, its own frames'
// included, are cancelled and the game reloads without an advertisement as
// one more play; the game's own address goes ahead in whatever spelling the
// browser reports it; no new windows; no context menus. Narrow literals are GBK.
#include "player/game_browser_rules.h"

#include <gtest/gtest.h>

#include "player_fixture.h"

namespace gb {
namespace {

// Fires at a headless game browser the events a real one raises (a navigation about to start, a
// finished download, a new window, a context menu) and checks the answer and what follows. A true
// answer to a navigation means it was cancelled; the game's reload is then only queued, so tests
// call dispatchPending before they look for it. The traces are the browser's navigation list, the
// play count and session().skipAdOnce, which stands from the reload until its download completes.
class GameBrowserRules : public test::PlayerTest {};

TEST_F(GameBrowserRules, ForeignNavigationIsCancelledAndTheGameReloadsAsAnotherPlay) {
  for (bool mainFrame : {true, false}) {
    SCOPED_TRACE(mainFrame);
    open(game("5"));
    // Taken after open, which itself counts a play, and the count carries over into the second
    // round, so the check below is for one more play and not for a fixed number.
    const std::string plays = playCount("5");
    const std::size_t adPagesBefore = adPages().size();
    headless->fireDownloadComplete(gameBrowser());
    // Gives an advertisement countdown time to run out, so that the game is settled before the
    // foreign navigation arrives.
    headless->advanceTime(10000);

    EXPECT_TRUE(headless->fireAboutToNavigate(gameBrowser(), "http://elsewhere.test/page.html", mainFrame));
    headless->dispatchPending();
    EXPECT_TRUE(session().skipAdOnce);
    EXPECT_EQ(navigations(gameBrowser()).back(), "http://games.test/flash/5.swf");
    EXPECT_EQ(std::stoi(playCount("5")), std::stoi(plays) + 1);
    // The reload hides the browser again; only its finished download, fired below, brings it back
    // and uses up skipAdOnce.
    EXPECT_FALSE(visible(gameBrowser()));
    EXPECT_EQ(adPages().size(), adPagesBefore) << "no advertisement for the reload";

    headless->fireDownloadComplete(gameBrowser());
    EXPECT_TRUE(visible(gameBrowser()));
    EXPECT_FALSE(countdownTimerRuns());
    EXPECT_FALSE(session().skipAdOnce);
  }
}

TEST_F(GameBrowserRules, ReloadWaitsUntilTheEventHasReturned) {
  open(game("5"));
  const std::size_t loads = navigations(gameBrowser()).size();
  headless->fireAboutToNavigate(gameBrowser(), "http://elsewhere.test/");
  // The handler must not load from inside the event: the count stays put until dispatchPending and
  // then rises by exactly one.
  EXPECT_EQ(navigations(gameBrowser()).size(), loads);
  headless->dispatchPending();
  EXPECT_EQ(navigations(gameBrowser()).size(), loads + 1);
}

TEST_F(GameBrowserRules, ADownloadWhileTheReloadWaitsStillLeavesTheReloadWithoutAdvertisement) {
  open(game("5"));
  headless->fireAboutToNavigate(gameBrowser(), "http://elsewhere.test/");
  // This completion belongs to the cancelled page. If it used up the skip mark, the reload's own
  // completion below would start a countdown.
  headless->fireDownloadComplete(gameBrowser());  // the old page ends first
  headless->dispatchPending();
  headless->fireDownloadComplete(gameBrowser());
  EXPECT_TRUE(visible(gameBrowser()));
  EXPECT_FALSE(countdownTimerRuns());
}

TEST_F(GameBrowserRules, TheGamesOwnAddressGoesAheadInAnySpelling) {
  // The pairs differ in letter case of scheme and host, default port, escaping and the missing
  // root slash. In GBK, 连连看 is the bytes C1 AC C1 AC BF B4, which gives the escapes in its row.
  struct Case {
    std::string gameAddress, reported;
  } cases[] = {
      {"http://games.test/flash/5.swf", "http://games.test/flash/5.swf"},
      {"http://Games.TEST/flash/5.swf", "http://games.test/flash/5.swf"},
      {"HTTP://games.test:80/flash/5.swf", "http://games.test/flash/5.swf"},
      {"http://games.test/flash/my game.swf", "http://games.test/flash/my%20game.swf"},
      {"http://games.test/flash/连连看.swf", "http://games.test/flash/%C1%AC%C1%AC%BF%B4.swf"},
      {"http://games.test", "http://games.test/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gameAddress);
    GameRecord record = game("5");
    record.address = c.gameAddress;
    open(record);
    const std::string plays = playCount("5");
    const std::size_t loads = navigations(gameBrowser()).size();
    EXPECT_FALSE(headless->fireAboutToNavigate(gameBrowser(), c.reported));
    EXPECT_FALSE(headless->fireAboutToNavigate(gameBrowser(), c.gameAddress));
    EXPECT_FALSE(headless->fireAboutToNavigate(gameBrowser(), c.reported, false));
    // A restart queued by mistake would show only after dispatching, so this comes before the
    // counts are compared.
    headless->dispatchPending();
    EXPECT_EQ(navigations(gameBrowser()).size(), loads) << "no restart";
    EXPECT_EQ(playCount("5"), plays);
    EXPECT_FALSE(session().skipAdOnce);
  }
}

// Addresses the browser writes otherwise than the catalogue does: its own
// load of such a game is never cancelled (the program marks its loads), and
// a reload by the page, reported in the browser's form, goes ahead too.
TEST_F(GameBrowserRules, TheProgramsOwnLoadIsNeverCancelledWhateverFormTheBrowserWritesIt) {
  // The last row's character ends in byte 5C, an ASCII backslash. Read as a path separator it
  // would give /%D5/.swf, the address that must be cancelled at the end.
  struct Case {
    std::string gameAddress, reported;
  } cases[] = {
      {"http://games.test/flash/5.swf ", "http://games.test/flash/5.swf"},
      {"http://games.test/flash/5.swf\t", "http://games.test/flash/5.swf"},
      {"http://games.test/play.swf?dir=a\\b", "http://games.test/play.swf?dir=a\\b"},
      {"http://127.1:8000/flash/5.swf", "http://127.0.0.1:8000/flash/5.swf"},
      {"http://games.test/flash/\xD5\x5C.swf", "http://games.test/flash/%D5%5C.swf"},  // 誠
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gameAddress);
    GameRecord record = game("5");
    record.address = c.gameAddress;
    open(record);
    const std::string plays = playCount("5");
    const std::size_t loads = navigations(gameBrowser()).size();
    // The fourth argument marks the load as the program's own; the next line leaves it out, so
    // there the address alone has to match.
    EXPECT_FALSE(headless->fireAboutToNavigate(gameBrowser(), c.reported, true, true)) << "the program's own load";
    EXPECT_FALSE(headless->fireAboutToNavigate(gameBrowser(), c.reported)) << "the page's reload";
    headless->dispatchPending();
    EXPECT_EQ(navigations(gameBrowser()).size(), loads) << "no restart";
    EXPECT_EQ(playCount("5"), plays);
  }
  // A page's navigation elsewhere is still cancelled.
  EXPECT_TRUE(headless->fireAboutToNavigate(gameBrowser(), "http://games.test/flash/%D5/.swf"));
}

TEST_F(GameBrowserRules, GameAddressThatIsNoWebAddressShowsNothingAndBreaksNothing) {
  GameRecord record = game("6");
  record.address = "file:///etc/passwd";
  open(record);
  // The browser gets a blank page instead of the address, yet the start still counts as a play.
  EXPECT_EQ(navigations(gameBrowser()), std::vector<std::string>{"about:blank"});
  EXPECT_EQ(playCount("6"), "1");
  EXPECT_TRUE(adPages().empty()) << "no advertisement for a game that cannot load";
}

TEST_F(GameBrowserRules, GameOpensNoWindow) {
  open(game("5"));
  EXPECT_TRUE(headless->fireNewWindow(gameBrowser(), "http://popup.test/"));
  // The popup is dropped outright: its address is neither opened elsewhere nor listed as refused.
  EXPECT_TRUE(headless->openedAddresses().empty());
  EXPECT_TRUE(headless->refusedAddresses().empty());
}

TEST_F(GameBrowserRules, GameAndHelpShowNoContextMenu) {
  open(game("5"));
  EXPECT_FALSE(headless->fireContextMenu(gameBrowser()));
  EXPECT_FALSE(headless->fireContextMenu(player->helpBrowser()));
}

TEST_F(GameBrowserRules, EveryStartCountsAsAPlay) {
  open(game("5"));
  EXPECT_EQ(playCount("5"), "1");
  open(game("5"));
  // A replay counts like an open: two opens and one replay make 3.
  replayGame(*player);
  EXPECT_EQ(playCount("5"), "3");
  EXPECT_EQ(loadListFile(dataPath(kHistoryFile)).value("5", "名称"), "连连看");
}

}  // namespace
}  // namespace gb
