// The hot page as it runs: ten category buttons, one load per accepted click
// on a thread of its own, a week's cache per category, and a grid rebuilt by
// every load.
#include "pages/hot_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>

#include "catalogue/durable_file.h"
#include "held_pictures.h"
#include "page_fixture.h"
#include "pages/page_controls.h"
#include "pages/tile_kind.h"
#include "pages/picture_grid.h"
#include "platform/messages.h"
#include "sample_site.h"
#include "skin/keyboard_focus.h"
#include "support/local_server.h"
#include "support/pixels.h"

namespace gb::test {
namespace {

class HotPageTest : public PageTest {
 protected:
  void closePages() override { page.reset(); }

  static PageOptions clockAt(std::int64_t now) {
    return {.clock = [now] { return now; }};
  }
  // A cache of the category written at kFixedNow.
  void writeCache(const std::string& code, const RecordList& games) {
    ASSERT_TRUE(writeCacheFile(cachePath(hotCacheFile(code)), games, kFixedNow));
  }
  void openAndLoad(PageOptions options = clockAt(kFixedNow)) {
    page = HotPage::open(host, *player, std::move(options));
    ASSERT_NE(page->window(), 0u);
    attachAndShow(page->window());
    ASSERT_TRUE(pumpUntil([&] { return page->workerIdle(); })) << "the first load did not end";
  }
  void pressCategory(int position) {
    const Box box = hotCategoryButtonBox(position);
    headless->click(page->window(), centreX(box), centreY(box));
  }
  // Clicks the category button and waits until the load it started ends.
  void chooseCategory(int position) {
    pressCategory(position);
    ASSERT_TRUE(pumpUntil([&] { return page->workerIdle() && !page->busy(); }));
  }
  std::vector<int> highlightedCategories() {
    std::vector<int> highlighted;
    const std::vector<Button>& buttons = record(page->window()).controls.buttons;
    for (std::size_t i = 0; i < buttons.size(); ++i)
      if (buttons[i].style.colourNormal == kHighlightTextColour) highlighted.push_back(static_cast<int>(i) + 1);
    return highlighted;
  }
  std::vector<int> tilesInUse() {
    std::vector<int> used;
    for (int tile = 1; tile <= kTileCount; ++tile)
      if (isPictureFramed(page->window(), tile)) used.push_back(tile);
    return used;
  }
  std::string tileCaptionText(int tile) {
    return ControlAccess::getLabelCaption(page->window(),
                                          page->tiles().captions.at(static_cast<std::size_t>(tile - 1)));
  }
  void clickTile(int tile) {
    headless->click(page->window(), centreX(tilePictureBox(tile)), centreY(tilePictureBox(tile)));
  }
  std::uint32_t pixel(int x, int y) { return headless->pixel(page->window(), x, y); }

  std::unique_ptr<HotPage> page;
};

RecordList gamesNamed(const std::string& prefix, int count, const std::string& iconBase = {}) {
  RecordList games = makeGames(count, iconBase);
  for (GameRecord& game : games) {
    game.id = prefix + game.id;
    game.name = prefix + " " + game.name;
    if (!iconBase.empty()) game.iconUrl = iconBase + "/" + game.id + ".png";
  }
  return games;
}

TEST_F(HotPageTest, CategoryButtonsCarryTheirCaptionsPlacesAndCodes) {
  struct Row {
    std::string caption;
    int left;
    std::string code;
  };
  const Row rows[] = {{"益智类", 10, "39"},   {"动作类", 91, "40"},  {"体育类", 172, "41"}, {"射击类", 253, "42"},
                      {"搞笑类", 334, "43"},  {"冒险类", 415, "44"}, {"休闲类", 496, "45"}, {"策略类", 577, "46"},
                      {"装扮类", 658, "128"}, {"儿童类", 738, "347"}};
  for (const Row& row : rows) writeCache(row.code, gamesNamed(row.code, 3));
  sample::SampleSite site;  // a fresh cache for every category: nothing may be asked of it
  ASSERT_GT(site.start(), 0);
  pointCatalogueAt(site.address());
  openAndLoad();
  EXPECT_EQ(page->category(), "39");
  EXPECT_TRUE(highlightedCategories().empty()) << "no category is orange before the first click";

  const std::vector<Button>& buttons = record(page->window()).controls.buttons;
  ASSERT_EQ(buttons.size(), 10u);
  for (int position = 1; position <= 10; ++position) {
    const Row& row = rows[position - 1];
    const Button& button = buttons[static_cast<std::size_t>(position - 1)];
    EXPECT_EQ(button.caption, row.caption) << position;
    EXPECT_EQ(button.box, (Box{row.left, 435, 50, 25})) << position;
  }
  for (int position : {2, 10, 1, 9}) {
    chooseCategory(position);
    const Row& row = rows[position - 1];
    EXPECT_EQ(page->category(), row.code);
    EXPECT_EQ(page->games(), gamesNamed(row.code, 3));
    EXPECT_EQ(tileCaptionText(1), tileCaption(row.code + " Game 1"));
    EXPECT_EQ(highlightedCategories(), std::vector<int>{position});
  }
  EXPECT_TRUE(site.requestLog().empty());
}

// A week's cache is used as it is; one second older, the two weekly pages
// are fetched and the cache rewritten.
TEST_F(HotPageTest, CacheIsUsedForAWeekAndFetchedAgainASecondLater) {
  sample::SampleSite site;
  ASSERT_GT(site.start(), 0);
  pointCatalogueAt(site.address());
  struct Case {
    std::int64_t age;
    bool fetched;
  };
  for (const Case c : {Case{604800, false}, Case{604801, true}}) {
    SCOPED_TRACE("cache age " + std::to_string(c.age));
    writeCache("39", gamesNamed("39", 5));
    site.clearRequestLog();
    openAndLoad(clockAt(kFixedNow + c.age));
    const int requests = site.requestCount("/top/39_week.shtml") + site.requestCount("/top/39_week_2.shtml");
    EXPECT_EQ(requests, c.fetched ? 2 : 0);
    if (c.fetched) {
      EXPECT_EQ(page->games().size(), 40u);
      EXPECT_EQ(cacheTime(cachePath(hotCacheFile("39"))), kFixedNow + c.age);
    } else {
      EXPECT_EQ(page->games(), gamesNamed("39", 5));
    }
    page.reset();
  }
}

// Category "39" of the sample site has 40 weekly games: the first 32 are
// shown in site order and the tiles open their own records.
TEST_F(HotPageTest, OnlyTheFirstThirtyTwoGamesAreShown) {
  sample::SampleSite site;
  ASSERT_GT(site.start(), 0);
  pointCatalogueAt(site.address());
  openAndLoad();
  ASSERT_EQ(page->games().size(), 40u);
  EXPECT_EQ(page->games().front().id, site.expectedRecords(sample::Listing::WeekHot, "39", 1).front().id);
  EXPECT_EQ(tilesInUse().size(), 32u);
  EXPECT_EQ(tileCaptionText(32), tileCaption(page->games()[31].name));
  clickTile(32);
  EXPECT_EQ(openedGame(), page->games()[31]);
  EXPECT_EQ(readListFile(cachePath(hotCacheFile("39"))).size(), 40u);
}

// After a category with fewer games no tile of the previous one is left: the
// places of tiles 21 to 32 show the page's background and take no clicks.
TEST_F(HotPageTest, FewerGamesLeaveNoStaleTileOnScreen) {
  LocalServer pictures([](httplib::Server& s) {
    s.Get(R"(/pic/.*)",
          [](const httplib::Request&, httplib::Response& r) { r.set_content(solidPng(77, 78, kRed), "image/png"); });
  });
  writeCache("39", gamesNamed("39", 32, pictures.url("/pic")));
  writeCache("40", gamesNamed("40", 20, pictures.url("/pic")));
  openAndLoad();
  const std::uint32_t background = pixel(795, 300);  // right of the grid: never a control
  const Box tile25 = tilePictureBox(25);
  ASSERT_TRUE(near(pixel(centreX(tile25), centreY(tile25)), kRed)) << "the first category's tile 25 is drawn";

  chooseCategory(2);
  EXPECT_EQ(tilesInUse(), [] {
    std::vector<int> v;
    for (int i = 1; i <= 20; ++i) v.push_back(i);
    return v;
  }());
  for (int tile : {21, 25, 32}) {
    const Box box = tilePictureBox(tile);
    EXPECT_EQ(pixel(centreX(box), centreY(box)), background) << "inside tile " << tile;
    EXPECT_EQ(pixel(box.left, box.top + 10), background) << "frame of tile " << tile;
  }
  const Box tile5 = tilePictureBox(5);
  EXPECT_TRUE(near(pixel(centreX(tile5), centreY(tile5)), kRed));
  EXPECT_EQ(pixel(300, 210), background) << "the progress line is gone";
  headless->savePng(host, std::string(GB_TEST_ARTEFACTS) + "/pages/hot_after_switch.png");

  const GameRecord before = openedGame();
  clickTile(25);
  EXPECT_EQ(openedGame(), before);
  clickTile(20);
  EXPECT_EQ(openedGame(), page->games()[19]);
}

TEST_F(HotPageTest, CategoryClicksAreIgnoredWhileALoadRuns) {
  Turnstile turnstile;
  std::mutex seenMutex;
  std::vector<std::string> seen;
  LocalServer site([&](httplib::Server& s) {
    s.Get(R"(/top/.*)", [&](const httplib::Request& request, httplib::Response& r) {
      {
        std::lock_guard lock(seenMutex);
        seen.push_back(request.path);
      }
      turnstile.pass();
      r.set_content("", "text/html");
    });
  });
  pointCatalogueAt(site.address());
  writeCache("39", gamesNamed("39", 3));
  openAndLoad();

  pressCategory(2);  // "40": held at its weekly pages
  ASSERT_TRUE(pumpUntil([&] { return turnstile.arrived() >= 1; }));
  EXPECT_TRUE(page->busy());
  pressCategory(3);
  pressCategory(2);
  pressCategory(10);
  EXPECT_EQ(page->category(), "40");
  EXPECT_EQ(highlightedCategories(), std::vector<int>{2});
  turnstile.open();
  ASSERT_TRUE(pumpUntil([&] { return page->workerIdle() && !page->busy(); }));
  {
    std::lock_guard lock(seenMutex);
    std::sort(seen.begin(), seen.end());  // both weekly pages are asked for at once
    EXPECT_EQ(seen, (std::vector<std::string>{"/top/40_week.shtml", "/top/40_week_2.shtml"}));
  }
  EXPECT_TRUE(page->games().empty());
  EXPECT_TRUE(tilesInUse().empty());

  chooseCategory(3);  // accepted once the load has ended
  EXPECT_EQ(page->category(), "41");
  EXPECT_EQ(highlightedCategories(), std::vector<int>{3});
}

// The load is not over until the last thumbnail is in: during the thumbnail
// fill category clicks are still ignored, a tile plays the game it shows and
// a tile still waiting for its picture plays nothing.
TEST_F(HotPageTest, DuringTheThumbnailFillCategoriesWaitAndATilePlaysOnlyWhatItShows) {
  HeldPictures pictures;
  const RecordList games = gamesNamed("39", 3, pictures.base());
  writeCache("39", games);
  writeCache("40", gamesNamed("40", 2));
  pictures.release(games[0].id);
  page = HotPage::open(host, *player, clockAt(kFixedNow));
  attachAndShow(page->window());
  ASSERT_TRUE(pumpUntil([&] { return page->tiles().captions.size() == kTileCount && tileCaptionText(1) == games[0].name; }));
  ASSERT_TRUE(page->busy());
  EXPECT_EQ(tilesInUse(), (std::vector<int>{1, 2, 3}));
  clickTile(2);
  EXPECT_EQ(openedGame(), GameRecord{}) << "tile 2 shows no game yet";
  clickTile(1);
  EXPECT_EQ(openedGame(), games[0]);
  pressCategory(2);
  EXPECT_EQ(page->category(), "39");
  EXPECT_TRUE(highlightedCategories().empty());

  pictures.releaseAll();
  ASSERT_TRUE(pumpUntil([&] { return page->workerIdle() && !page->busy(); }));
  EXPECT_EQ(page->category(), "39");
  clickTile(3);
  EXPECT_EQ(openedGame(), games[2]);
  chooseCategory(2);
  EXPECT_EQ(page->category(), "40");
  clickTile(3);
  EXPECT_EQ(openedGame(), games[2]) << "the new category's tile 3 is not in use";
}

// The page closed while its loading thread waits for the thumbnails of a
// new category: the close aborts the fill and takes the window along.
TEST_F(HotPageTest, ClosingDuringTheThumbnailFillEndsTheLoad) {
  HeldPictures pictures;
  writeCache("39", gamesNamed("39", 3));
  writeCache("40", gamesNamed("40", 3, pictures.base()));
  openAndLoad();
  pressCategory(2);
  ASSERT_TRUE(pumpUntil([&] { return pictures.asked() >= 1; }));
  ASSERT_TRUE(page->busy());
  const WindowHandle window = page->window();
  page.reset();
  EXPECT_FALSE(headless->isWindow(window));
  EXPECT_EQ(pictures.answered(), 0) << "the close did not wait for the pictures";
}

TEST_F(HotPageTest, FailedListingGivesEmptyTilesAndNoMessage) {
  LocalServer site([](httplib::Server& s) {
    s.Get(R"(/.*)", [](const httplib::Request&, httplib::Response& r) {
      r.status = 404;
      r.set_content("<title>404 Not Found</title>", "text/html");
    });
  });
  pointCatalogueAt(site.address());
  openAndLoad();
  EXPECT_TRUE(page->games().empty());
  EXPECT_TRUE(tilesInUse().empty());
  EXPECT_EQ(tileCaptionText(1), "");
  EXPECT_FALSE(std::filesystem::exists(cachePath(hotCacheFile("39")))) << "no empty cache to wait a week on";
  EXPECT_TRUE(headless->messageBoxes().empty());
  EXPECT_EQ(headless->topLevelWindows().size(), 1u);
  const GameRecord before = openedGame();
  clickTile(1);
  EXPECT_EQ(openedGame(), before);
}

// The weekly pages when the site fails: when neither page comes (fails, or
// answers without games like a login page) the old cache is kept, bytes and
// time, and shown; one page that came rewrites it with what came.
TEST_F(HotPageTest, TheOldCacheStaysOnlyWhenNeitherWeeklyPageComes) {
  sample::SampleSite site, gone;
  ASSERT_GT(site.start(), 0);
  ASSERT_GT(gone.start(), 0);
  gone.stop();  // every connection is refused
  const std::string page1 = "/top/39_week.shtml", page2 = "/top/39_week_2.shtml";
  RecordList lastGood = gamesNamed("39", 5);
  lastGood[0].name = "连连看";
  RecordList firstWeekly;
  for (const sample::ExpectedRecord& e : site.expectedRecords(sample::Listing::WeekHot, "39", 1))
    firstWeekly.push_back({e.id, e.name, e.iconUrl, e.pictureUrl, e.rating, e.address, {}, {}, e.type});
  const sample::Reply noGames = sample::htmlReply("<html><body>nothing here</body></html>");
  const sample::Reply loginPage = sample::htmlReply("<html><title>上网认证</title><form>用户名 密码</form></html>");

  struct Case {
    const char* what;
    bool down;
    std::function<void()> breakSite;
    bool kept;
    RecordList rewritten;  // the cache's records when it is not kept
  };
  const Case cases[] = {
      {"the site is down", true, [] {}, true, {}},
      {"both pages answer 500", false,
       [&] {
         site.setFault(page1, sample::Fault::ServerError);
         site.setFault(page2, sample::Fault::ServerError);
       },
       true, {}},
      {"page 2 is the 404 page", false, [&] { site.setFault(page2, sample::Fault::NotFound); }, false, firstWeekly},
      {"page 1 lists no game and page 2 fails", false,
       [&] {
         site.setOverride(page1, noGames);
         site.setFault(page2, sample::Fault::ServerError);
       },
       true, {}},
      {"both pages answer 200 with a login page", false,
       [&] {
         site.setOverride(page1, loginPage);
         site.setOverride(page2, loginPage);
       },
       true, {}},
      {"page 1 lists games and page 2 is a login page", false, [&] { site.setOverride(page2, loginPage); }, false,
       firstWeekly},
  };
  constexpr std::int64_t kTwoWeeksLater = kFixedNow + 14 * 86400;
  const std::filesystem::path cache = cachePath(hotCacheFile("39"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeCache("39", lastGood);
    const std::string before = readWholeFile(cache).value_or("(no file)");
    site.clearOverrides();
    c.breakSite();
    pointCatalogueAt(c.down ? gone.address() : site.address());
    openAndLoad(clockAt(kTwoWeeksLater));
    if (c.kept) {
      EXPECT_EQ(page->games(), lastGood);
      EXPECT_EQ(tileCaptionText(1), tileCaption("连连看"));
      EXPECT_EQ(readWholeFile(cache).value_or("(no file)"), before) << "the cache file is left untouched";
      EXPECT_EQ(cacheTime(cache), kFixedNow);
    } else {
      EXPECT_EQ(page->games(), c.rewritten);
      EXPECT_EQ(readListFile(cache), c.rewritten);
      EXPECT_EQ(cacheTime(cache), kTwoWeeksLater);
    }
    EXPECT_TRUE(headless->messageBoxes().empty());
    page.reset();
  }
}

// A first start without a cache behind a login page shows nothing and writes
// no cache, so the next start with the network back fetches the category.
TEST_F(HotPageTest, AFirstStartBehindALoginPageFetchesAgainNextTime) {
  sample::SampleSite site;
  ASSERT_GT(site.start(), 0);
  const sample::Reply loginPage = sample::htmlReply("<html><title>上网认证</title><form>用户名 密码</form></html>");
  site.setOverride("/top/39_week.shtml", loginPage);
  site.setOverride("/top/39_week_2.shtml", loginPage);
  pointCatalogueAt(site.address());
  openAndLoad(clockAt(kFixedNow));
  EXPECT_TRUE(page->games().empty());
  EXPECT_FALSE(std::filesystem::exists(cachePath(hotCacheFile("39"))));
  page.reset();

  site.clearOverrides();
  openAndLoad(clockAt(kFixedNow + 60));
  RecordList listed;
  for (int n : {1, 2})
    for (const sample::ExpectedRecord& e : site.expectedRecords(sample::Listing::WeekHot, "39", n))
      listed.push_back({e.id, e.name, e.iconUrl, e.pictureUrl, e.rating, e.address, {}, {}, e.type});
  ASSERT_FALSE(listed.empty());
  EXPECT_EQ(readListFile(cachePath(hotCacheFile("39"))), listed);
  EXPECT_EQ(cacheTime(cachePath(hotCacheFile("39"))), kFixedNow + 60);
}

}  // namespace
}  // namespace gb::test

namespace gb::test {
namespace {

// By keys alone: after the frame's tab the focus walks the tiles in use
// (row by row, the empty ones passed by), then the category buttons; Enter
// on a tile plays its game as a click does, Enter on a category loads it and
// the focus stays on that button.
TEST_F(HotPageTest, KeysWalkTheTilesInUseAndPlayWhatTheTileShows) {
  writeCache("39", gamesNamed("39", 10));
  writeCache("40", gamesNamed("40", 3));
  openAndLoad();
  namespace k = msg::key;
  std::vector<FocusStop> order = KeyboardFocus::focusOrder(host);
  ASSERT_EQ(order.size(), 1u + 10 + kCategoryCount) << "the tab, ten tiles, the categories";
  for (int tile = 1; tile <= 10; ++tile)
    EXPECT_EQ(order[static_cast<std::size_t>(tile)].control, (FocusedControl{FocusKind::Picture, tile}));
  EXPECT_EQ(order[11].control, (FocusedControl{FocusKind::Button, 1}));

  headless->pressKey(host, k::Tab);
  headless->pressKey(host, k::Tab);
  headless->pressKey(host, k::Right);
  headless->pressKey(host, k::Down);  // tile 10, in the second row under tile 2
  EXPECT_EQ(KeyboardFocus::focusedControl(host).control, (FocusedControl{FocusKind::Picture, 10}));
  EXPECT_EQ(headless->pressKey(host, k::Enter), 1);
  EXPECT_EQ(openedGame(), page->games()[9]);

  KeyboardFocus::focusControl(page->window(), {FocusKind::Button, 2});
  headless->pressKey(host, k::Space);
  ASSERT_TRUE(pumpUntil([&] { return page->workerIdle() && !page->busy(); }));
  EXPECT_EQ(page->category(), "40");
  EXPECT_EQ(KeyboardFocus::focusedControl(host).control, (FocusedControl{FocusKind::Button, 2}));
  order = KeyboardFocus::focusOrder(host);
  EXPECT_EQ(order.size(), 1u + 3 + kCategoryCount) << "the rebuilt grid's empty tiles take no focus";
}

}  // namespace
}  // namespace gb::test
