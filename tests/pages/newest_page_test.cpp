// The newest page as it runs: loaded on its own thread from a cache or the
// listing pages, paged with its pager, and opening the player from a tile.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>

#include "base/host_settings.h"
#include "held_pictures.h"
#include "net/dispatching_wait.h"
#include "newest_fixture.h"
#include "pages/tile_kind.h"
#include "sample_site.h"
#include "support/local_server.h"

namespace gb::test {
namespace {

TEST_F(NewestPageTest, SeventyFiveGamesMakeThreePagesAndTheLastShowsEleven) {
  const RecordList games = makeGames(75);
  writeFreshCache(games);
  openAndLoad();
  EXPECT_EQ(page->games(), games);
  EXPECT_EQ(page->pageCount(), 3);
  EXPECT_EQ(page->currentPage(), "1");
  EXPECT_EQ(tilesInUse(), range(1, 32));

  clickPager(4);  // "到尾页"
  EXPECT_EQ(page->currentPage(), "3");
  EXPECT_EQ(tilesInUse(), range(1, 11));
  EXPECT_EQ(tileCaptionText(1), "Game 65");
  EXPECT_EQ(tileCaptionText(11), "Game 75");
  for (int tile = 12; tile <= 32; ++tile) {
    EXPECT_EQ(tileCaptionText(tile), "") << tile;
    EXPECT_EQ(tilePicture(tile), "") << tile;
  }
  // Three pages: the end window's first six buttons would show pages below 1.
  EXPECT_EQ(numberCaptions(), captionsOf(range(-5, 3)));
  EXPECT_EQ(highlightedNumbers(), std::vector<int>{9});

  clickPager(3);  // "下一页" on the last page
  EXPECT_EQ(page->currentPage(), "3");
  EXPECT_EQ(tileCaptionText(11), "Game 75");
  clickPager(5);  // a number button without a page
  EXPECT_EQ(page->currentPage(), "3");
  EXPECT_EQ(tilesInUse(), range(1, 11));
  clickPager(12);  // the button showing "2"
  EXPECT_EQ(page->currentPage(), "2");
  EXPECT_EQ(tileCaptionText(32), "Game 64");
  clickPager(2);  // "上一页"
  EXPECT_EQ(page->currentPage(), "1");
  clickPager(2);
  EXPECT_EQ(page->currentPage(), "1");
}

TEST_F(NewestPageTest, NumberButtonsSlideWithTheCurrentPage) {
  writeFreshCache(makeGames(640));
  openAndLoad();
  ASSERT_EQ(page->pageCount(), 20);

  struct Step {
    const char* what;
    int position;  // pager button clicked; 0: none
    std::string page;
    std::vector<int> shown;
    int highlighted;
  };
  const Step steps[] = {
      {"page 1 after loading", 0, "1", range(1, 9), 1},     {"the button of page 7", 11, "7", range(3, 11), 5},
      {"the button of page 11", 13, "11", range(7, 15), 5}, {"the button of page 15", 13, "15", range(12, 20), 4},
      {"back to the first page", 1, "1", range(1, 9), 1},   {"to the last page", 4, "20", range(12, 20), 9},
  };
  for (const Step& step : steps) {
    if (step.position) clickPager(step.position);
    EXPECT_EQ(page->currentPage(), step.page) << step.what;
    EXPECT_EQ(numberCaptions(), captionsOf(step.shown)) << step.what;
    EXPECT_EQ(highlightedNumbers(), std::vector<int>{step.highlighted}) << step.what;
    const int first = (std::stoi(step.page) - 1) * 32 + 1;
    EXPECT_EQ(tileCaptionText(1), "Game " + std::to_string(first)) << step.what;
    EXPECT_EQ(tileCaptionText(32), "Game " + std::to_string(first + 31)) << step.what;
  }
}

TEST_F(NewestPageTest, ThirteenPagesShowTheEndWindowFromPageFive) {
  writeFreshCache(makeGames(13 * 32));
  openAndLoad();
  clickPager(8);  // "4"
  EXPECT_EQ(numberCaptions(), captionsOf(range(1, 9)));
  EXPECT_EQ(highlightedNumbers(), std::vector<int>{4});
  clickPager(9);  // "5"
  EXPECT_EQ(numberCaptions(), captionsOf(range(5, 13)));
  EXPECT_EQ(highlightedNumbers(), std::vector<int>{1});
  clickPager(3);  // "下一页" to 6
  EXPECT_EQ(numberCaptions(), captionsOf(range(5, 13)));
  EXPECT_EQ(highlightedNumbers(), std::vector<int>{2});
}

TEST_F(NewestPageTest, TileClickOpensThePlayerWithThatTilesRecord) {
  const RecordList games = makeGames(40);
  writeFreshCache(games);
  openAndLoad();
  clickTile(5);
  EXPECT_EQ(openedGame(), games[4]);

  clickPager(3);  // page 2: tiles 1 to 8 in use
  clickTile(8);
  EXPECT_EQ(openedGame(), games[39]);
  const GameRecord before = openedGame();
  clickTile(9);  // not in use
  EXPECT_EQ(openedGame(), before);
}

// The cache is used while it is at most a day old; a second later the nine
// listing pages are fetched and the cache is written anew with that time.
TEST_F(NewestPageTest, CacheIsUsedForOneDayAndFetchedAgainASecondLater) {
  sample::SampleSite site;
  ASSERT_GT(site.start(), 0);
  pointCatalogueAt(site.address());
  const RecordList cached = makeGames(3);

  struct Case {
    std::int64_t age;
    bool fetched;
  };
  for (const Case c : {Case{86400, false}, Case{86401, true}}) {
    SCOPED_TRACE("cache age " + std::to_string(c.age));
    writeFreshCache(cached);
    site.clearRequestLog();
    openAndLoad(clockAt(kFixedNow + c.age));
    int listingRequests = site.requestCount("/top/new.shtml");
    for (int n = 2; n <= 12; ++n) listingRequests += site.requestCount("/top/new_" + std::to_string(n) + ".shtml");
    if (c.fetched) {
      EXPECT_EQ(listingRequests, 9);
      EXPECT_EQ(site.requestCount("/top/new_9.shtml"), 1);
      EXPECT_EQ(site.requestCount("/top/new_10.shtml"), 0);
      RecordList listed;  // listing pages 1 to 9, in site order
      for (int n = 1; n <= 9; ++n)
        for (const sample::ExpectedRecord& e : site.expectedRecords(sample::Listing::Newest, "", n))
          listed.push_back({e.id, e.name, e.iconUrl, e.pictureUrl, e.rating, e.address, {}, {}, e.type});
      EXPECT_EQ(page->games(), listed);
      EXPECT_EQ(tileCaptionText(1), tileCaption(listed[0].name)) << "a GBK name from the site";
      // The thumbnails of page 1 come after the last listing page.
      const std::vector<sample::RequestRecord> log = site.requestLog();
      ASSERT_EQ(log.size(), 9u + 32u);
      for (std::size_t i = 0; i < log.size(); ++i)
        EXPECT_EQ(log[i].target.rfind("/top/new", 0) == 0, i < 9) << i << " " << log[i].target;
      EXPECT_EQ(page->pageCount(), 11);
      EXPECT_EQ(cacheTime(cachePath(kNewestCacheFile)), kFixedNow + c.age);
      EXPECT_EQ(readListFile(cachePath(kNewestCacheFile)).size(), 9u * 36u);
    } else {
      EXPECT_EQ(listingRequests, 0);
      EXPECT_EQ(page->games(), cached);
      EXPECT_EQ(cacheTime(cachePath(kNewestCacheFile)), kFixedNow);
    }
    page.reset();
  }
}

// The progress line counts the listing pages in page order: "1 / 10" before
// the first fetch, one more for each page that has come with every page
// before it. Several pages are asked for at once; each answer is held until
// the test lets that page through.
TEST_F(NewestPageTest, ProgressLineCountsTheListingPages) {
  std::mutex mutex;
  std::condition_variable changed;
  std::set<int> asked, released;
  auto pageOf = [](const httplib::Request& request) {
    return request.matches[1].length() ? std::stoi(request.matches[2]) : 1;
  };
  LocalServer site([&](httplib::Server& s) {
    s.Get(R"(/top/new(_(\d+))?\.shtml)", [&](const httplib::Request& request, httplib::Response& r) {
      const int listing = pageOf(request);
      std::unique_lock lock(mutex);
      asked.insert(listing);
      changed.notify_all();
      changed.wait(lock, [&] { return released.count(listing) > 0; });
      r.set_content("", "text/html");
    });
  });
  pointCatalogueAt(site.address());
  auto askedFor = [&](int listing) {
    std::lock_guard lock(mutex);
    return asked.count(listing) > 0;
  };
  auto release = [&](int listing) {
    std::lock_guard lock(mutex);
    released.insert(listing);
    changed.notify_all();
  };
  auto progressCaption = [&] {
    headless->dispatchPending();
    const std::vector<Label>& labels = record(page->window()).controls.labels;
    return labels.empty() ? std::string("(none)") : labels.front().caption;
  };
  auto counting = [](int n) { return "正在获取数据中,当前进度 ( " + std::to_string(n) + " / 10 )"; };

  openPage();
  ASSERT_TRUE(pumpUntil([&] { return askedFor(1) && askedFor(2) && askedFor(3); }));
  EXPECT_EQ(progressCaption(), counting(1));
  release(3);
  release(2);
  // The two fetch threads they freed go on with the next pages.
  const int lastAsked = std::min(kNewestListingPages, kPageFetchesAtOnce + 2);
  ASSERT_TRUE(pumpUntil([&] { return askedFor(lastAsked); })) << "page " << lastAsked << " was not asked for";
  EXPECT_EQ(progressCaption(), counting(1)) << "pages 2 and 3 wait for page 1";
  release(1);
  ASSERT_TRUE(pumpUntil([&] { return progressCaption() == counting(4); })) << progressCaption();
  for (int listing = 4; listing < kNewestListingPages; ++listing) {
    release(listing);
    ASSERT_TRUE(pumpUntil([&] { return progressCaption() == counting(listing + 1); })) << progressCaption();
  }
  // The last page's count stands only until the tiles replace the line in
  // the same load, which a busy machine may finish between two looks.
  release(kNewestListingPages);
  ASSERT_TRUE(pumpUntil([&] { return page->workerIdle() || progressCaption() == counting(kNewestListingPages + 1); }));
  ASSERT_TRUE(pumpUntil([&] { return page->workerIdle(); }));
  EXPECT_EQ(record(page->window()).controls.labels.size(), 32u) << "only the tile captions are left";
}

// No listing: nine empty fetches, an empty grid, no cache (the next start
// fetches again), and no message of any kind.
TEST_F(NewestPageTest, FailedOrEmptyListingsGiveEmptyTilesAndNoMessage) {
  struct Case {
    const char* what;
    int status;
    std::string body;
  };
  const Case cases[] = {
      {"not found", 404, "<title>404 Not Found</title>"},
      {"server error", 500, ""},
      {"a page without games", 200, "<html><body>nothing here</body></html>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LocalServer site([&](httplib::Server& s) {
      s.Get(R"(/.*)", [&](const httplib::Request&, httplib::Response& r) {
        r.status = c.status;
        r.set_content(c.body, "text/html");
      });
    });
    pointCatalogueAt(site.address());
    std::filesystem::remove(cachePath(kNewestCacheFile));
    openAndLoad();
    EXPECT_TRUE(page->games().empty());
    EXPECT_EQ(page->pageCount(), 0);
    EXPECT_TRUE(tilesInUse().empty());
    EXPECT_EQ(tileCaptionText(1), "");
    EXPECT_EQ(numberCaptions(), captionsOf(range(-8, 0)));
    EXPECT_FALSE(std::filesystem::exists(cachePath(kNewestCacheFile)));
    EXPECT_TRUE(headless->messageBoxes().empty());
    EXPECT_EQ(headless->topLevelWindows().size(), 1u) << "no window beside the host";
    clickPager(4);  // "到尾页" of no pages shows an empty page 0
    clickPager(3);
    clickPager(5);
    EXPECT_TRUE(tilesInUse().empty());
    page.reset();
  }
}

TEST_F(NewestPageTest, PagerClicksAreIgnoredWhileAPageIsBeingShown) {
  Turnstile turnstile;
  LocalServer pictures([&](httplib::Server& s) {
    s.Get(R"(/pic/.*)", [&](const httplib::Request&, httplib::Response& r) {
      turnstile.pass();
      r.set_content("not a picture", "image/png");
    });
  });
  writeFreshCache(makeGames(75, pictures.url("/pic")));
  openPage();
  ASSERT_TRUE(pumpUntil([&] { return turnstile.arrived() >= 1; }));
  headless->dispatchPending();
  ASSERT_TRUE(page->busy());
  for (int position : {3, 4, 10}) {
    const Button& button = record(page->window()).controls.buttons.at(static_cast<std::size_t>(position - 1));
    headless->click(page->window(), centreX(button.box), centreY(button.box));
  }
  EXPECT_EQ(page->currentPage(), "1");
  turnstile.open();
  ASSERT_TRUE(pumpUntil([&] { return page->workerIdle(); }));
  EXPECT_EQ(page->currentPage(), "1");
  EXPECT_FALSE(page->busy());
  clickPager(3);
  EXPECT_EQ(page->currentPage(), "2");
}

// The pager is built and page 1 starts in one UI step: a pager click
// dispatched as soon as the pager is there is ignored, so one fill runs and
// every tile plays the game it shows.
TEST_F(NewestPageTest, PagerClickRightAfterThePagerAppearsIsIgnored) {
  const RecordList games = makeGames(75);
  writeFreshCache(games);
  openPage();
  bool clicked = false;
  ASSERT_TRUE(pumpUntil([&] {
    // Runs on the UI thread between two dispatched events.
    if (!clicked && page->pagerButtons().size() == kNavigationButtons + kNumberButtons) {
      clicked = true;
      const Button& next = record(page->window()).controls.buttons.at(2);  // "下一页"
      headless->click(page->window(), centreX(next.box), centreY(next.box));
    }
    return page->workerIdle() && !page->busy();
  }));
  ASSERT_TRUE(clicked);
  EXPECT_EQ(page->currentPage(), "1");
  EXPECT_EQ(highlightedNumbers(), std::vector<int>{7}) << "page 1 of 3 on the end window's seventh button";
  EXPECT_EQ(tileCaptionText(1), "Game 1");
  EXPECT_EQ(tileCaptionText(32), "Game 32");
  clickTile(1);
  EXPECT_EQ(openedGame(), games[0]);
  clickTile(32);
  EXPECT_EQ(openedGame(), games[31]);
}

// While a page is shown its tiles are being replaced one by one: a tile plays
// the game it shows, a tile still waiting for its picture plays nothing, and
// pager clicks are ignored until the last tile is filled.
TEST_F(NewestPageTest, DuringAFillATilePlaysOnlyTheGameItShows) {
  HeldPictures pictures;
  const RecordList games = makeGames(40, pictures.base());
  writeFreshCache(games);
  pictures.release("g1");
  openPage();
  ASSERT_TRUE(pumpUntil([&] { return page->tiles().captions.size() == kTileCount && tileCaptionText(1) == "Game 1"; }));
  ASSERT_TRUE(page->busy());
  clickTile(1);
  EXPECT_EQ(openedGame(), games[0]);
  const StartNumber starts = playerStarts();
  clickTile(2);
  EXPECT_EQ(playerStarts(), starts) << "tile 2 shows no game yet";
  for (int position : {3, 4, 6}) {
    const Button& button = record(page->window()).controls.buttons.at(static_cast<std::size_t>(position - 1));
    headless->click(page->window(), centreX(button.box), centreY(button.box));
  }
  EXPECT_EQ(page->currentPage(), "1");
  pictures.releaseAll();
  ASSERT_TRUE(pumpUntil([&] { return page->workerIdle() && !page->busy(); }));
  EXPECT_EQ(page->currentPage(), "1");
  clickTile(2);
  EXPECT_EQ(openedGame(), games[1]);
}

// The page destroyed by an event dispatched while a page asked for by the
// pager waits for its pictures on the UI thread: the fill comes back to a
// page that is gone and touches nothing of it.
TEST_F(NewestPageTest, PageDestroyedWhileAPagerClickShowsItsPageIsLeftAlone) {
  const DispatchingWaitScope dispatching;
  HeldPictures pictures;
  writeFreshCache(makeGames(40, pictures.base()));
  for (int i = 1; i <= 32; ++i) pictures.release("g" + std::to_string(i));
  openAndLoad();
  const WindowHandle window = page->window();
  std::thread closer([&] {
    while (pictures.asked() <= 32) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    platform::backend().invokeOnUiThread([&] { page.reset(); });
    pictures.releaseAll();
  });
  const Button next = record(window).controls.buttons.at(2);  // "下一页"
  headless->click(window, centreX(next.box), centreY(next.box));
  closer.join();
  EXPECT_EQ(page, nullptr);
  EXPECT_FALSE(headless->isWindow(window));
}

// Chinese names arrive as GBK from the cache and are cut to 12 bytes of whole
// characters under their tiles.
TEST_F(NewestPageTest, ChineseNamesAreCutWholeUnderTheirTiles) {
  RecordList games = makeGames(3);
  games[0].name = "小游戏名字很长的一个";
  games[1].name = "a小游戏名字很长";
  games[2].name = "大鱼吃小鱼";
  writeFreshCache(games);
  openAndLoad();
  EXPECT_EQ(tileCaptionText(1), "小游戏名字很");
  EXPECT_EQ(tileCaptionText(2), "a小游戏名字");
  EXPECT_EQ(tileCaptionText(3), "大鱼吃小鱼");
}

// Closing the page while it loads starts no further fetch; the fetches
// under way are aborted, the thread is joined and the shortened list is not
// cached.
TEST_F(NewestPageTest, ClosingWhileLoadingStopsTheLoad) {
  sample::SampleSiteOptions options;
  options.latencyMs = 100;
  sample::SampleSite site(options);
  ASSERT_GT(site.start(), 0);
  pointCatalogueAt(site.address());
  constexpr int kAtOnce = 2;
  openPage({.clock = [] { return kFixedNow; }, .fetchLimit = kAtOnce});
  ASSERT_TRUE(pumpUntil([&] { return site.requestCount("/top/new.shtml") == 1; }));
  page.reset();
  const auto seen = site.requestLog().size();
  // How many answers came before the close depends on the machine's pace;
  // the load stopped well short of its nine listing pages.
  EXPECT_LT(seen, static_cast<std::size_t>(kNewestListingPages)) << "the load ran on after the close";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // The requests in flight at the close are aborted, but the site logs them
  // once its latency has passed; no request starts after the close.
  EXPECT_LE(site.requestLog().size(), seen + kAtOnce) << "nothing is fetched after the page is gone";
  EXPECT_FALSE(std::filesystem::exists(cachePath(kNewestCacheFile)));
}

}  // namespace
}  // namespace gb::test
