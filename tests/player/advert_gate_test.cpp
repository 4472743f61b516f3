// The advertisement gate: which page the advertisement browser loads, the
// countdown in status label 2, a click on the advertisement page, restarts
// that show no advertisement, and the state a closed window leaves behind.
// Narrow literals are GBK.
#include "player/advert_gate.h"

#include <gtest/gtest.h>

#include <set>

#include "player_fixture.h"

namespace gb {
namespace {

// The two bounds are 1 and the chance, smaller one first. A chance of 0 therefore gives {0, 1},
// and -7 is raised to 0 before the ordering and gives the same.
TEST(AdvertDraw, RangeRunsFromOneToTheChanceInEitherOrderWithNegativesAsZero) {
  struct Case {
    int adChance;
    DrawRange range;
  } cases[] = {{1, {1, 1}}, {0, {0, 1}}, {-7, {0, 1}}, {2, {1, 2}}, {100, {1, 100}}};
  for (const Case& c : cases) EXPECT_EQ(advertDrawRange(c.adChance), c.range) << c.adChance;
}

TEST(AdvertDraw, ClockSeededDrawCoversTheWholeRangeAndNothingElse) {
  std::set<int> seen;
  // Coverage rests on repetition: 300 draws over three values should hit each one. Fewer draws or
  // a wider range would make a miss by chance likelier.
  for (int i = 0; i < 300; ++i) {
    const int r = clockSeededDraw({1, 3});
    ASSERT_GE(r, 1);
    ASSERT_LE(r, 3);
    seen.insert(r);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(clockSeededDraw({1, 1}), 1);
}

// The text for 0 matters too: it is what the label still holds after the last tick.
TEST(AdvertDraw, CountdownText) {
  EXPECT_EQ(countdownText(10), "广告剩余时间(10)秒,点击即可直接进入游戏!");
  EXPECT_EQ(countdownText(0), "广告剩余时间(0)秒,点击即可直接进入游戏!");
}

class AdvertGate : public test::PlayerTest {
 protected:
  // Plays the game's download and checks the countdown started at full length.
  void loadGameAndExpectCountdown() {
    // The finished download starts the countdown, not open(), so a game must have been opened
    // before this helper is called.
    headless->fireDownloadComplete(gameBrowser());
    EXPECT_EQ(session().adRemaining, settings().adSeconds);
    EXPECT_EQ(statusCaption(), countdownText(settings().adSeconds));
    EXPECT_TRUE(countdownTimerRuns());
    EXPECT_TRUE(visible(adBrowser()));
    EXPECT_FALSE(visible(gameBrowser()));
    EXPECT_FALSE(visible(helpBrowser()));
  }
  void expectGameShown() {
    EXPECT_TRUE(visible(gameBrowser()));
    EXPECT_FALSE(visible(adBrowser()));
    EXPECT_FALSE(countdownTimerRuns());
    // The game browser must end exactly 2 pixels narrower than the window, so a width changed
    // while showing it and not restored fails here.
    EXPECT_EQ(headless->localRect(gameBrowser()).width, headless->windowRect(window()).width - 2)
        << "the width nudge comes back";
  }
  // Loads the game with no countdown due and checks it shows at once.
  void loadGameAndExpectNoCountdown() {
    // Read before the download completes, because a load without a countdown must leave the label
    // as it was.
    const std::string before = statusCaption();
    headless->fireDownloadComplete(gameBrowser());
    expectGameShown();
    EXPECT_EQ(statusCaption(), before);
    // After a replay this shows that the one-time skip does not outlast the load it was meant for.
    EXPECT_FALSE(session().skipAdOnce);
  }
};

TEST_F(AdvertGate, CountsDownFromTenAndShowsTheGameAtTheTickThatReachesZero) {
  open(game("1"));
  EXPECT_EQ(statusCaption(), "游戏加载时间取决于您的网络速度!");
  EXPECT_EQ(adPages(), std::vector<std::string>{test::kAdAddress});
  EXPECT_FALSE(visible(adBrowser())) << "the page loads hidden while the game loads";

  loadGameAndExpectCountdown();
  EXPECT_EQ(statusCaption(), "广告剩余时间(10)秒,点击即可直接进入游戏!");
  // 999 ms and then 1 ms pin the first tick to one full second after the download, not to the
  // moment of opening.
  headless->advanceTime(999);
  EXPECT_EQ(session().adRemaining, 10);
  headless->advanceTime(1);
  // One second has passed on entry with left at 9. Each round checks the state and then lets the
  // next tick happen, so the round for 1 ends on the tick that reaches zero.
  for (int left = 9; left >= 1; --left) {
    SCOPED_TRACE(left);
    EXPECT_EQ(session().adRemaining, left);
    EXPECT_EQ(statusCaption(), countdownText(left));
    EXPECT_FALSE(visible(gameBrowser()));
    EXPECT_TRUE(countdownTimerRuns());
    headless->advanceTime(1000);
  }
  EXPECT_EQ(session().adRemaining, 0);
  EXPECT_EQ(statusCaption(), "广告剩余时间(0)秒,点击即可直接进入游戏!");
  expectGameShown();
  // 999 + 1 + 9 × 1000 ms: opening and loading take no virtual time.
  EXPECT_EQ(headless->nowMs(), 10000);
  headless->advanceTime(5000);
  EXPECT_EQ(session().adRemaining, 0) << "the stopped timer ticks no more";
}

TEST_F(AdvertGate, SecondDownloadDuringTheCountdownStartsItAgain) {
  open(game("1"));
  loadGameAndExpectCountdown();
  headless->advanceTime(4000);
  EXPECT_EQ(session().adRemaining, 6);
  // The second download puts the 6 seconds left back to 10. The game is thus still hidden 9
  // seconds later, when the old count would long have run out.
  loadGameAndExpectCountdown();
  headless->advanceTime(9000);
  EXPECT_FALSE(visible(gameBrowser()));
  headless->advanceTime(1000);
  expectGameShown();
}

// With no countdown due the browse page is visible during loading, unlike the advertisement page,
// which stays hidden until the download completes.
TEST_F(AdvertGate, NoSecondsMeansNoCountdownAndTheBrowsePageWhileLoading) {
  settings().adSeconds = 0;
  open(game("1"));
  EXPECT_TRUE(visible(adBrowser()));
  EXPECT_EQ(adPages(), std::vector<std::string>{test::kBrowseAddress});
  EXPECT_TRUE(session().browseShown);
  loadGameAndExpectNoCountdown();
  EXPECT_EQ(session().adRemaining, 0);
}

// The chance is not set here, so the test relies on the fixture's settings. A range of {1, 1} can
// only draw 1, the value that picks the advertisement.
TEST_F(AdvertGate, ChanceOneAlwaysShowsTheAdvertisementAddress) {
  for (const char* id : {"1", "2", "3", "4"}) {
    open(game(id));
    EXPECT_FALSE(session().browseShown);
    headless->fireDownloadComplete(gameBrowser());
    // Lets the ten-second countdown run out, so the next game opens with none in progress.
    headless->advanceTime(10000);
  }
  EXPECT_EQ(adPages(), std::vector<std::string>(4, test::kAdAddress));
}

TEST_F(AdvertGate, TheDrawPicksThePageFromOneToTheChance) {
  settings().adChance = 5;
  std::vector<DrawRange> asked;
  int next = 2;
  // The draw reads next by reference, so assigning it steers the following open(). The recorded
  // ranges show one draw per game: 2 picks the browse page, 1 the advertisement.
  player->setAdvertDraw([&](DrawRange range) {
    asked.push_back(range);
    return next;
  });
  open(game("1"));
  EXPECT_TRUE(session().browseShown);
  next = 1;
  open(game("2"));
  EXPECT_FALSE(session().browseShown);
  EXPECT_EQ(asked, (std::vector<DrawRange>{{1, 5}, {1, 5}}));
  EXPECT_EQ(adPages(), (std::vector<std::string>{test::kBrowseAddress, test::kAdAddress}));
  EXPECT_FALSE(visible(adBrowser()));
}

TEST_F(AdvertGate, ClickOnTheAdvertisementEndsThisAndEveryLaterCountdown) {
  open(game("1"));
  loadGameAndExpectCountdown();
  headless->advanceTime(3000);
  EXPECT_FALSE(headless->fireNewWindow(adBrowser(), "http://vendor.test/offer.html")) << "the window may open";
  EXPECT_EQ(headless->openedAddresses(), std::vector<std::string>{"http://vendor.test/offer.html"});
  EXPECT_EQ(session().adRemaining, 0);
  EXPECT_TRUE(session().adClicked);
  // The click only sets the remaining seconds to 0; the game appears at the next tick, up to a
  // second later.
  EXPECT_FALSE(visible(gameBrowser()));
  headless->advanceTime(1000);
  expectGameShown();

  // Later games show the browse page while loading and no countdown.
  open(game("2"));
  EXPECT_TRUE(visible(adBrowser()));
  EXPECT_EQ(adPages().back(), test::kBrowseAddress);
  loadGameAndExpectNoCountdown();
  EXPECT_TRUE(session().adClicked);
}

TEST_F(AdvertGate, ClickOnTheBrowsePageEndsOnlyThisCountdown) {
  // A fixed 2 picks the browse page whatever range is asked for. The countdown still runs over
  // that page, and clicking it leaves adClicked unset, so the second game counts down again.
  player->setAdvertDraw([](DrawRange) { return 2; });
  open(game("1"));
  EXPECT_EQ(adPages(), std::vector<std::string>{test::kBrowseAddress});
  loadGameAndExpectCountdown();
  headless->fireNewWindow(adBrowser(), "http://vendor.test/more.html");
  EXPECT_EQ(headless->openedAddresses(), std::vector<std::string>{"http://vendor.test/more.html"});
  EXPECT_FALSE(session().adClicked);
  headless->advanceTime(1000);
  expectGameShown();

  open(game("2"));
  loadGameAndExpectCountdown();
}

TEST_F(AdvertGate, RestartWithSkipAdOnceShowsNoCountdownWhateverTheSettings) {
  struct Case {
    int adSeconds;
    bool adClicked;
  } cases[] = {{10, false}, {10, true}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.adSeconds);
    // A click is remembered across games, so each case needs a new player. The calls stay paired,
    // as the framework's own TearDown closes the last SetUp.
    TearDown();
    SetUp();
    settings().adSeconds = c.adSeconds;
    open(game("1"));
    if (c.adClicked) headless->fireNewWindow(adBrowser(), "http://vendor.test/offer.html");  // the advertisement's link
    EXPECT_EQ(session().adClicked, c.adClicked);
    headless->fireDownloadComplete(gameBrowser());
    // Outlasts the longest countdown of the cases, so the replay starts with none running.
    headless->advanceTime(20000);
    const std::size_t adPagesBefore = adPages().size();
    const std::string caption = statusCaption();

    replayGame(*player);
    EXPECT_FALSE(visible(gameBrowser()));
    EXPECT_EQ(adPages().size(), adPagesBefore) << "no advertisement is prepared";
    EXPECT_EQ(statusCaption(), caption);
    loadGameAndExpectNoCountdown();
  }
}

TEST_F(AdvertGate, ClosingDuringTheCountdownLeavesTheSecondsUntilTheNextCountdown) {
  open(game("1"));
  loadGameAndExpectCountdown();
  headless->advanceTime(2000);
  ControlAccess::closeWindow(window());
  headless->dispatchPending();
  EXPECT_EQ(player->window().window, 0u);
  // 10 seconds less the two ticks before closing. The count outlives the window, so a value above
  // zero does not prove that a countdown is running.
  EXPECT_EQ(session().adRemaining, 8);
  headless->advanceTime(5000);
  EXPECT_EQ(session().adRemaining, 8) << "the timer went with the window";

  open(game("2"));
  EXPECT_EQ(session().adRemaining, 8) << "help and replay stay blocked while the next game loads";
  EXPECT_FALSE(countdownTimerRuns());
  // The new countdown starts from the full length again, not from the 8 left over.
  loadGameAndExpectCountdown();
}

TEST_F(AdvertGate, AddressesThatAreNoWebAddressesAreNeverNavigatedTo) {
  settings().adAddress = "javascript:alert(1)";
  open(game("1"));
  EXPECT_TRUE(adPages().empty());
  // Refusing the address skips only the navigation: the countdown runs its full length with no
  // page loaded, and the game follows as usual.
  loadGameAndExpectCountdown();
  headless->advanceTime(10000);
  expectGameShown();
}

}  // namespace
}  // namespace gb
