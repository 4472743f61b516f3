// The all-games page as it runs against the sample site: one listing page at
// a time, fetched on the UI thread while events keep being dispatched, eight
// large tiles, a pager of four navigation and five fixed number buttons, and
// ten category buttons.
#include "pages/all_games_page.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <set>
#include <mutex>
#include <optional>

#include "base/numbers.h"
#include "catalogue/game_index.h"
#include "net/dispatching_wait.h"
#include "page_fixture.h"
#include "pages/pagers.h"
#include "pages/page_controls.h"
#include "sample_site.h"
#include "support/local_server.h"
#include "support/pixels.h"

namespace gb::test {
namespace {

// Button-list positions.
enum Pager { kFirst = 1, kPrevious = 2, kNext = 3, kLast = 4, kNumber1 = 5, kNumber3 = 7, kNumber5 = 9 };
enum CategoryPosition { kPuzzle = 10, kAction = 11, kSports = 12, kDressUp = 18, kChildren = 19 };

RecordList asRecords(const std::vector<sample::ExpectedRecord>& expected) {
  RecordList records;
  for (const sample::ExpectedRecord& e : expected)
    records.push_back({e.id, e.name, e.iconUrl, e.pictureUrl, e.rating, e.address, {}, {}, e.type});
  return records;
}

struct TileTexts {
  std::string first, second, third;
  bool operator==(const TileTexts&) const = default;
};
std::ostream& operator<<(std::ostream& out, const TileTexts& t) {
  return out << "[" << t.first << "|" << t.second << "|" << t.third << "]";
}

TileTexts textsOf(const GameRecord& record) {
  return {record.name, "评分: " + record.rating + " / 10 分", "类型: " + record.type};
}

class AllGamesPageTest : public PageTest {
 protected:
  // As the program runs: a request on the UI thread dispatches events while it waits.
  void SetUp() override {
    PageTest::SetUp();
    dispatching.emplace();
  }
  void TearDown() override {
    PageTest::TearDown();
    dispatching.reset();
  }
  void closePages() override {
    page.reset();
    closeGameIndex();
  }

  std::optional<DispatchingWaitScope> dispatching;

  void startSite() {
    ASSERT_GT(site.start(), 0);
    pointCatalogueAt(site.address());
  }
  // Opens the page as a tab and waits until its first page is shown (it is
  // fetched on the page's loading thread).
  void openPage() {
    page = AllGamesPage::open(host, *player);
    ASSERT_NE(page->window(), 0u);
    attachAndShow(page->window());
    waitForPage();
  }
  // Dispatches events until the loading thread is done with its page.
  void waitForPage() {
    ASSERT_TRUE(pumpUntil([&] { return !page || page->workerIdle(); })) << "the page did not come";
  }

  // Clicks the button at a button-list position (1 to 19) and waits until
  // the page it asks for is fetched and shown.
  void clickButton(int position) {
    const Box box = allButtonBox(position);
    headless->click(page->window(), centreX(box), centreY(box));
    waitForPage();
  }
  static Box allButtonBox(int position) {
    return position <= kFivePagerButtons ? fivePagerButtonBox(position)
                                         : allCategoryButtonBox(position - kFivePagerButtons);
  }
  // The same click posted from another thread, dispatched by whatever wait
  // the UI thread is in.
  void postClick(WindowHandle window, const Box& box) {
    platform::backend().postMessage(window, msg::LeftButtonDown, 0, msg::pointParam(centreX(box), centreY(box)));
    platform::backend().postMessage(window, msg::LeftButtonUp, 0, msg::pointParam(centreX(box), centreY(box)));
  }
  void clickTile(int t) { headless->click(page->window(), centreX(allTileBox(t)), centreY(allTileBox(t))); }

  // Button-list positions (1 to 19) drawn orange; every other one is grey or
  // still has the default colour.
  std::vector<int> highlightedButtons() {
    std::vector<int> highlighted;
    const std::vector<Button>& buttons = record(page->window()).controls.buttons;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const Colour colour = buttons[i].style.colourNormal;
      if (colour == kHighlightTextColour)
        highlighted.push_back(static_cast<int>(i) + 1);
      else
        EXPECT_TRUE(colour == kPlainTextColour || colour == 0) << "button " << i + 1 << " colour " << colour;
    }
    return highlighted;
  }
  const Tile& tile(int t) { return record(page->window()).controls.tiles.at(static_cast<std::size_t>(t - 1)); }
  TileTexts tileTexts(int t) { return {tile(t).firstText, tile(t).secondText, tile(t).thirdText}; }
  std::vector<int> tilesInUse() {
    std::vector<int> used;
    for (int t = 1; t <= kAllTileCount; ++t)
      if (tile(t).bordered == 1) used.push_back(t);
    return used;
  }
  // The listing pages asked for since the last call, in order.
  std::vector<std::string> newListingRequests() {
    std::vector<std::string> listings;
    const std::vector<sample::RequestRecord> log = site.requestLog();
    for (std::size_t i = seenRequests_; i < log.size(); ++i)
      if (log[i].target.rfind("/games/", 0) == 0) listings.push_back(log[i].target);
    seenRequests_ = log.size();
    return listings;
  }
  std::uint32_t pixel(int x, int y) { return headless->pixel(page->window(), x, y); }

  // Each tile t shows record t of games: its texts, a picture, in use.
  void expectTilesShow(const RecordList& games) {
    for (int t = 1; t <= kAllTileCount; ++t) {
      SCOPED_TRACE("tile " + std::to_string(t));
      if (t <= static_cast<int>(games.size())) {
        EXPECT_EQ(tileTexts(t), textsOf(games[static_cast<std::size_t>(t - 1)]));
        EXPECT_EQ(tile(t).bordered, 1);
        EXPECT_FALSE(tile(t).picture.empty());
        EXPECT_EQ(tile(t).fillNormal, 0xFFFFFF);
        EXPECT_EQ(tile(t).fillHover, 0xECECEC);
        EXPECT_EQ(tile(t).fillSelected, 0xFFFFFF);
      } else {
        expectEmpty(t);
      }
    }
  }
  void expectEmpty(int t) {
    EXPECT_EQ(tileTexts(t), TileTexts{});
    EXPECT_EQ(tile(t).bordered, 0);
    EXPECT_TRUE(tile(t).picture.empty());
    EXPECT_EQ(tile(t).fillNormal, kDefaultBackgroundColour);
    EXPECT_EQ(tile(t).fillHover, kDefaultBackgroundColour);
    EXPECT_EQ(tile(t).fillSelected, kDefaultBackgroundColour);
  }

  RecordList categoryPage(const std::string& code, int n) {
    return asRecords(site.expectedRecords(sample::Listing::Category, code, n));
  }

  sample::SampleSite site;
  std::unique_ptr<AllGamesPage> page;
  std::size_t seenRequests_ = 0;
};

TEST(AllGamesPager, EachButtonLeadsWhereItSays) {
  struct Case {
    const char* what;
    int position, current;
    std::string lastPage, caption;
    std::optional<int> target;
  };
  const Case cases[] = {
      {"first", 1, 7, "20", "", 1},
      {"previous", 2, 7, "20", "", 6},
      {"previous on page 1", 2, 1, "20", "", std::nullopt},
      {"previous on page 0", 2, 0, "", "", std::nullopt},
      {"next", 3, 7, "20", "", 8},
      {"next beyond the number buttons", 3, 5, "20", "", 6},
      {"next on the last page", 3, 20, "20", "", std::nullopt},
      {"next without a last page", 3, 1, "", "", std::nullopt},
      {"last", 4, 7, "80", "", 80},
      {"last without a last page", 4, 7, "", "", 0},
      {"number button", 5, 7, "20", "1", 1},
      {"last number button", 9, 7, "", "5", 5},
      {"no such button (its caption reads empty)", 10, 7, "20", "", std::nullopt},
      {"no button at all", 0, 7, "20", "", std::nullopt},
  };
  // The pager's rule with the site's last page as the page count (none
  // reported: 0).
  for (const Case& c : cases)
    EXPECT_EQ(pagerTarget(c.position, c.current, textToInteger(c.lastPage), c.caption), c.target) << c.what;
}

// Page 1 of "39" as the site lists it: the frame, the nineteen buttons in
// list order, and the first 8 of its 36 games in the tiles, the only 8
// thumbnails fetched.
TEST_F(AllGamesPageTest, FirstPageShowsTheFirstEightGamesOfPuzzleGames) {
  startSite();
  openPage();
  const SkinWindow& window = record(page->window());
  ASSERT_EQ(window.shapes.frameRects.size(), 1u);
  EXPECT_EQ(window.shapes.frameRects[0].box, (Box{5, 5, 110, 457}));
  struct ButtonRow {
    std::string caption;
    Box box;
  };
  const ButtonRow rows[] = {
      {"到首页", {125, 438, 70, 25}}, {"上一页", {230, 438, 70, 25}}, {"下一页", {616, 438, 70, 25}},
      {"到尾页", {721, 438, 70, 25}}, {"1", {333, 438, 30, 25}},      {"2", {388, 438, 30, 25}},
      {"3", {443, 438, 30, 25}},      {"4", {498, 438, 30, 25}},      {"5", {553, 438, 30, 25}},
      {"益智", {125, 5, 40, 25}},     {"动作", {195, 5, 40, 25}},     {"体育", {265, 5, 40, 25}},
      {"射击", {335, 5, 40, 25}},     {"搞笑", {405, 5, 40, 25}},     {"冒险", {475, 5, 40, 25}},
      {"休闲", {545, 5, 40, 25}},     {"策略", {615, 5, 40, 25}},     {"装扮", {685, 5, 40, 25}},
      {"儿童", {751, 5, 40, 25}},
  };
  ASSERT_EQ(window.controls.buttons.size(), 19u);
  for (std::size_t i = 0; i < 19; ++i) {
    EXPECT_EQ(window.controls.buttons[i].caption, rows[i].caption) << "button " << i + 1;
    EXPECT_EQ(window.controls.buttons[i].box, rows[i].box) << "button " << i + 1;
  }
  ASSERT_EQ(window.controls.tiles.size(), 8u);
  const Box tileBoxes[] = {{125, 35, 326, 90},  {465, 35, 326, 90},  {125, 135, 326, 90}, {465, 135, 326, 90},
                           {125, 235, 326, 90}, {465, 235, 326, 90}, {125, 335, 326, 90}, {465, 335, 326, 90}};
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(window.controls.tiles[i].box, tileBoxes[i]) << "tile " << i + 1;

  EXPECT_EQ(page->category(), "39");
  EXPECT_EQ(page->currentPage(), 1);
  EXPECT_EQ(page->lastPage(), std::to_string(site.catalogue().lastPage("39")));
  const RecordList listed = categoryPage("39", 1);
  ASSERT_EQ(listed.size(), 36u);
  EXPECT_EQ(page->games(), listed);
  expectTilesShow(listed);
  EXPECT_EQ(highlightedButtons(), std::vector<int>{kNumber1});

  EXPECT_EQ(newListingRequests(), std::vector<std::string>{"/games/39_new.shtml"});
  int thumbnails = 0;
  for (const sample::RequestRecord& request : site.requestLog()) thumbnails += request.target.rfind("/img/", 0) == 0;
  EXPECT_EQ(thumbnails, 8) << "only the tiles' thumbnails are fetched";

  clickTile(8);
  EXPECT_EQ(openedGame(), listed[7]);
  clickTile(3);
  EXPECT_EQ(openedGame(), listed[2]);
  headless->savePng(host, std::string(GB_TEST_ARTEFACTS) + "/pages/all_games_first_page.png");
}

// Each listing page shown, the children's listing too, lands in the catalogue
// index with the type its tiles show.
TEST_F(AllGamesPageTest, EveryListingShownIsRememberedWithItsType) {
  openGameIndex();
  startSite();
  openPage();
  clickButton(kChildren);
  waitForGameIndex();
  RecordList shown = categoryPage("39", 1);
  const RecordList children = asRecords(site.expectedRecords(sample::Listing::Children, "", 1));
  ASSERT_FALSE(children.empty());
  shown.insert(shown.end(), children.begin(), children.end());
  for (const GameRecord& listed : shown) {
    const FoundGames found = findGames(listed.name, 1000);
    EXPECT_NE(std::find(found.games.begin(), found.games.end(), listed), found.games.end()) << listed.id;
  }
}

// From page 1 of "39" (20 pages): every step a click, the listing page it
// fetched (none: the click did nothing), and the number button lit.
TEST_F(AllGamesPageTest, PagerButtonsLeadWhereTheySayAndLightThePagesNumber) {
  startSite();
  openPage();
  newListingRequests();
  struct Step {
    const char* what;
    int position;
    int page;
    std::vector<std::string> fetched;
    std::vector<int> highlighted;
  };
  const Step steps[] = {
      {"next", kNext, 2, {"/games/39_new_2.shtml"}, {6}},
      {"number 5", kNumber5, 5, {"/games/39_new_5.shtml"}, {9}},
      {"next beyond the number buttons", kNext, 6, {"/games/39_new_6.shtml"}, {}},
      {"last", kLast, 20, {"/games/39_new_20.shtml"}, {}},
      {"next on the last page", kNext, 20, {}, {}},
      {"previous", kPrevious, 19, {"/games/39_new_19.shtml"}, {}},
      {"first", kFirst, 1, {"/games/39_new.shtml"}, {kNumber1}},
      {"previous on page 1", kPrevious, 1, {}, {kNumber1}},
      {"number 3", kNumber3, 3, {"/games/39_new_3.shtml"}, {kNumber3}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    clickButton(step.position);
    EXPECT_EQ(page->currentPage(), step.page);
    EXPECT_EQ(newListingRequests(), step.fetched);
    EXPECT_EQ(highlightedButtons(), step.highlighted);
    EXPECT_EQ(page->games(), categoryPage("39", step.page));
    EXPECT_EQ(tileTexts(1), textsOf(categoryPage("39", step.page).front()));
    EXPECT_FALSE(page->busy());
  }
}

// Switching category from page 3 fetches page 1 of the new one: the category
// button and "1" light up, nothing else.
TEST_F(AllGamesPageTest, CategorySwitchFromPageThreeShowsPageOneOfTheNewCategory) {
  startSite();
  openPage();
  struct Case {
    int position;
    std::string code, listing;
    sample::Listing kind;
  };
  const Case cases[] = {{kAction, "40", "/games/40_new.shtml", sample::Listing::Category},
                        {kChildren, "347", "/games/child_list.shtml", sample::Listing::Children},
                        {kPuzzle, "39", "/games/39_new.shtml", sample::Listing::Category}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    clickButton(kNumber3);
    ASSERT_EQ(page->currentPage(), 3);
    newListingRequests();
    clickButton(c.position);
    EXPECT_EQ(page->category(), c.code);
    EXPECT_EQ(page->currentPage(), 1);
    EXPECT_EQ(newListingRequests(), std::vector<std::string>{c.listing});
    EXPECT_EQ(highlightedButtons(), (std::vector<int>{kNumber1, c.position}));
    const RecordList listed = asRecords(site.expectedRecords(c.kind, c.code, 1));
    EXPECT_EQ(page->games(), listed);
    expectTilesShow(listed);
  }
}

// Until a listing reports its last page, "下一页" does nothing and "到尾页"
// asks for page 0; a short listing ("128") reports none either, and the
// children's listing always reports 80.
TEST_F(AllGamesPageTest, LastPageIsWhatTheSiteReportedOrZero) {
  site.setFault("/games/39_new.shtml", sample::Fault::NotFound);
  startSite();
  openPage();
  EXPECT_EQ(page->lastPage(), "");
  EXPECT_TRUE(page->games().empty());
  newListingRequests();
  struct Step {
    const char* what;
    int position;
    int page;
    std::string lastPage;
    std::vector<std::string> fetched;
    std::size_t games;
  };
  const Step steps[] = {
      {"next without a last page", kNext, 1, "", {}, 0},
      {"last without a last page", kLast, 0, "", {"/games/39_new_0.shtml"}, 0},
      {"a listing that shows all its pages", kDressUp, 1, "", {"/games/128_new.shtml"}, 36},
      {"still no next", kNext, 1, "", {}, 36},
      {"the children's listing", kChildren, 1, "80", {"/games/child_list.shtml"}, 10},
      {"its last page", kLast, 80, "80", {"/games/child_list_80.shtml"}, 10},
      {"back to a category: the last page stays", kPuzzle, 1, "80", {"/games/39_new.shtml"}, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    clickButton(step.position);
    EXPECT_EQ(page->currentPage(), step.page);
    EXPECT_EQ(page->lastPage(), step.lastPage);
    EXPECT_EQ(newListingRequests(), step.fetched);
    EXPECT_EQ(page->games().size(), step.games);
    if (step.page == 80) {
      EXPECT_EQ(page->games(), asRecords(site.expectedRecords(sample::Listing::Children, "", 80)));
    }
  }
}

// A listing page of 3 games: tiles 4 to 8 take the page's background, lose
// their border and ignore clicks; nothing of the previous page stays drawn.
TEST_F(AllGamesPageTest, FewerThanEightGamesLeaveTheTrailingTilesEmpty) {
  startSite();
  std::string listing = site.respond("/games/41_new.shtml").body;
  const std::size_t block = listing.find("id=\"type_generate_result_id\">");
  std::size_t cut = block;
  for (int item = 0; item < 3; ++item) cut = listing.find("</li>", cut) + 5;
  listing.erase(cut, listing.find("</ul>", cut) - cut);
  site.setOverride("/games/41_new.shtml", sample::htmlReply(listing));
  openPage();
  const Box tile6 = allTileBox(6);
  const int x = tile6.left + 300, y = tile6.top + 25;  // inside tile 6, clear of its texts
  const std::uint32_t background = pixel(120, 300);   // between the frame and the tiles
  ASSERT_TRUE(near(pixel(x, y), kWhite)) << "page 1 of 39 fills tile 6";

  clickButton(kSports);
  const RecordList shown = categoryPage("41", 1);
  ASSERT_EQ(page->games(), RecordList(shown.begin(), shown.begin() + 3));
  expectTilesShow(page->games());
  EXPECT_EQ(tilesInUse(), (std::vector<int>{1, 2, 3}));
  headless->dispatchPending();
  EXPECT_TRUE(near(pixel(x, y), background));
  EXPECT_TRUE(near(pixel(tile6.left, tile6.top + 45), background)) << "no border";
  headless->savePng(host, std::string(GB_TEST_ARTEFACTS) + "/pages/all_games_three_games.png");

  const GameRecord before = openedGame();
  for (int t : {4, 6, 8}) {
    clickTile(t);
    EXPECT_EQ(openedGame(), before) << "tile " << t;
  }
  clickTile(2);
  EXPECT_EQ(openedGame(), page->games()[1]);
}

// A failed fetch empties all eight tiles; the page number still changes and
// is lit, the last page stays, and no message is shown.
TEST_F(AllGamesPageTest, FailedFetchEmptiesTheTilesButStillChangesThePage) {
  struct Case {
    const char* what;
    std::function<void(sample::SampleSite&)> fail;
  };
  const Case cases[] = {
      {"server error", [](sample::SampleSite& s) { s.setFault("/games/39_new_2.shtml", sample::Fault::ServerError); }},
      {"connection reset", [](sample::SampleSite& s) { s.setFault("/games/39_new_2.shtml", sample::Fault::Reset); }},
      {"site stopped", [](sample::SampleSite& s) { s.stop(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sample::SampleSite own;
    ASSERT_GT(own.start(), 0);
    pointCatalogueAt(own.address());
    openPage();
    ASSERT_EQ(tilesInUse().size(), 8u);
    c.fail(own);
    clickButton(kNext);
    EXPECT_EQ(page->currentPage(), 2);
    EXPECT_EQ(page->lastPage(), "20");
    EXPECT_TRUE(page->games().empty());
    for (int t = 1; t <= kAllTileCount; ++t) expectEmpty(t);
    EXPECT_EQ(highlightedButtons(), std::vector<int>{6});
    EXPECT_FALSE(page->busy());
    EXPECT_TRUE(headless->messageBoxes().empty());
    EXPECT_EQ(headless->topLevelWindows().size(), 1u) << "no window beside the host";
    page.reset();
  }
}

// A listing held at the server: while the UI thread waits for it, posted
// clicks on pager, category and tiles are dispatched and ignored.
TEST_F(AllGamesPageTest, ClicksWhileAPageIsFetchedAreIgnored) {
  startSite();
  Turnstile turnstile;
  std::mutex seenMutex;
  std::vector<std::string> seen;
  LocalServer held([&](httplib::Server& s) {
    s.Get(R"(/games/.*)", [&](const httplib::Request& request, httplib::Response& r) {
      {
        std::lock_guard lock(seenMutex);
        seen.push_back(request.path);
      }
      turnstile.pass();
      const sample::Reply reply = site.respond(request.path);
      r.status = reply.status;
      r.set_content(reply.body, reply.contentType);
    });
  });
  pointCatalogueAt(held.address());
  turnstile.allow(1);  // page 1 of 39
  openPage();
  ASSERT_EQ(page->games().size(), 36u);

  struct Seen {
    bool busy = false;
    std::string category;
    int currentPage = -1;
    GameRecord player;
  } during;
  const WindowHandle window = page->window();
  std::thread clicker([&] {
    while (turnstile.arrived() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    for (int position : {int{kNext}, int{kNumber5}, int{kLast}, int{kSports}, int{kChildren}})
      postClick(window, allButtonBox(position));
    postClick(window, allTileBox(1));
    platform::backend().invokeOnUiThread([&] {
      during = {page->busy(), page->category(), page->currentPage(), openedGame()};
    });
    turnstile.open();
  });
  clickButton(kAction);  // "40": held at the server
  clicker.join();

  EXPECT_TRUE(during.busy);
  EXPECT_EQ(during.category, "40");
  EXPECT_EQ(during.player, GameRecord{}) << "the previous records are gone while the listing is fetched";
  {
    std::lock_guard lock(seenMutex);
    EXPECT_EQ(seen, (std::vector<std::string>{"/games/39_new.shtml", "/games/40_new.shtml"}));
  }
  EXPECT_FALSE(page->busy());
  EXPECT_EQ(page->category(), "40");
  EXPECT_EQ(page->currentPage(), 1);
  EXPECT_EQ(highlightedButtons(), (std::vector<int>{kNumber1, kAction}));
  EXPECT_EQ(page->games(), categoryPage("40", 1));

  clickButton(kNext);  // accepted once the page is shown
  EXPECT_EQ(page->currentPage(), 2);
  std::lock_guard lock(seenMutex);
  EXPECT_EQ(seen.back(), "/games/40_new_2.shtml");
}

// The tiles are refilled one by one after the listing came: while the
// thumbnails are awaited, a tile already refilled plays its new game, a tile
// still showing the previous listing's game plays nothing, and the pager
// waits.
TEST_F(AllGamesPageTest, DuringTheThumbnailFillATilePlaysOnlyTheGameItShows) {
  startSite();
  std::mutex gateMutex;
  std::condition_variable gateChanged;
  bool gateOpen = true;
  std::set<std::string> released;
  std::atomic<int> heldPictures = 0;
  std::string heldAddress;  // set before the first request, under gateMutex
  LocalServer held([&](httplib::Server& s) {
    s.Get(R"(/.*)", [&](const httplib::Request& request, httplib::Response& r) {
      // The listings name their pictures on this server, so it can hold them.
      std::string address;
      {
        std::lock_guard lock(gateMutex);
        address = heldAddress;
      }
      if (request.path.rfind("/games/", 0) != 0) {
        std::unique_lock lock(gateMutex);
        if (!gateOpen && released.count(request.path) == 0) {
          ++heldPictures;
          gateChanged.wait(lock, [&] { return gateOpen || released.count(request.path) > 0; });
        }
      }
      sample::Reply reply = site.respond(request.path);
      for (std::size_t at = reply.body.find(site.address()); at != std::string::npos;
           at = reply.body.find(site.address(), at + address.size()))
        reply.body.replace(at, site.address().size(), address);
      r.status = reply.status;
      r.set_content(reply.body, reply.contentType);
    });
  });
  {
    std::lock_guard lock(gateMutex);
    heldAddress = held.address();
  }
  pointCatalogueAt(held.address());
  openPage();
  const RecordList shownBefore(page->games().begin(), page->games().begin() + kAllTileCount);
  const RecordList action = categoryPage("40", 1);
  const auto pathOf = [&](const std::string& url) { return url.substr(url.find('/', url.find("//") + 2)); };
  {
    std::lock_guard lock(gateMutex);
    gateOpen = false;
    released.insert(pathOf(action[0].iconUrl));
  }
  const auto openGate = [&] {
    std::lock_guard lock(gateMutex);
    gateOpen = true;
    gateChanged.notify_all();
  };

  struct Seen {
    std::string tile1, tile2;
    std::string afterTile1, afterTile2;  // ids of the game played
    int currentPage = 0;
  } during;
  const WindowHandle window = page->window();
  std::thread clicker([&] {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < giveUp) {
      std::string first;
      platform::backend().invokeOnUiThread([&] { first = tile(1).firstText; });
      if (first == action[0].name && heldPictures > 0) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    postClick(window, allTileBox(2));
    platform::backend().invokeOnUiThread([&] {
      during.tile2 = tile(2).firstText;
      during.afterTile2 = openedGame().id;
    });
    postClick(window, allTileBox(1));
    postClick(window, allButtonBox(kNext));
    platform::backend().invokeOnUiThread([&] {
      during.tile1 = tile(1).firstText;
      during.afterTile1 = openedGame().id;
      during.currentPage = page->currentPage();
    });
    openGate();
  });
  clickButton(kAction);  // "40": its listing comes, its pictures but the first are held
  clicker.join();

  EXPECT_EQ(during.tile1, action[0].name);
  EXPECT_EQ(during.tile2, shownBefore[1].name) << "tile 2 still shows the previous listing";
  EXPECT_EQ(during.afterTile2, "") << "a tile being replaced plays nothing";
  EXPECT_EQ(during.afterTile1, action[0].id);
  EXPECT_EQ(during.currentPage, 1);
  EXPECT_EQ(page->currentPage(), 1) << "the pager waited for the fill";
  for (int t = 1; t <= kAllTileCount; ++t) EXPECT_EQ(tileTexts(t), textsOf(action[static_cast<std::size_t>(t - 1)]));
  clickTile(2);
  EXPECT_EQ(openedGame().id, action[1].id);
}

// The page destroyed by an event dispatched while its fetch waits: the fetch
// comes back to a page that is gone and touches nothing of it.
TEST_F(AllGamesPageTest, PageDestroyedDuringItsFetchIsLeftAlone) {
  startSite();
  Turnstile turnstile;
  LocalServer held([&](httplib::Server& s) {
    s.Get(R"(/games/.*)", [&](const httplib::Request& request, httplib::Response& r) {
      turnstile.pass();
      const sample::Reply reply = site.respond(request.path);
      r.status = reply.status;
      r.set_content(reply.body, reply.contentType);
    });
  });
  pointCatalogueAt(held.address());
  turnstile.allow(1);
  openPage();
  const WindowHandle window = page->window();
  std::thread closer([&] {
    while (turnstile.arrived() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    platform::backend().invokeOnUiThread([&] { page.reset(); });
    turnstile.open();
  });
  clickButton(kNext);
  closer.join();
  EXPECT_EQ(page, nullptr);
  EXPECT_FALSE(headless->isWindow(window));
}

}  // namespace
}  // namespace gb::test
