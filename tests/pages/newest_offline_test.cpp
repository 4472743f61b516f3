// The newest page when its site fails: a load in which no listing page came
// (failed, or answered without games like a login page) keeps the last good
// cache as it was, bytes and fetch time, and shows it, so the next start
// fetches again; a load in which some listing page came rewrites the cache
// with what came, as every load does, unless that is fewer games than a cache
// younger than two days holds; a first start offline writes nothing.
#include <gtest/gtest.h>

#include <set>

#include "catalogue/durable_file.h"
#include "newest_fixture.h"
#include "pages/tile_kind.h"
#include "sample_site.h"
#include "support/raw_reply_server.h"

namespace gb::test {
namespace {

// Two days after the cache was written: it is stale, so the page fetches.
constexpr std::int64_t kTwoDaysLater = kFixedNow + 2 * 86400;

// The last good catalogue, with Chinese names (GBK, as the site sends them).
RecordList lastGoodCatalogue() {
  RecordList games = makeGames(40);
  games[0].name = "连连看";
  games[1].name = "大鱼吃小鱼";
  games[32].name = "小游戏名字很长的一个";
  return games;
}

// What a captive portal answers in the site's place, with status 200.
constexpr const char* kLoginPage = "<html><head><title>上网认证</title></head><body><form>用户名 密码</form></body></html>";

std::string listingPath(int n) { return n == 1 ? "/top/new.shtml" : "/top/new_" + std::to_string(n) + ".shtml"; }

// The records of the given listing pages of the sample site, in page order.
RecordList listedOn(const sample::SampleSite& site, const std::set<int>& pages) {
  RecordList records;
  for (int n : pages)
    for (const sample::ExpectedRecord& e : site.expectedRecords(sample::Listing::Newest, "", n))
      records.push_back({e.id, e.name, e.iconUrl, e.pictureUrl, e.rating, e.address, {}, {}, e.type});
  return records;
}

std::set<int> allListingPages() {
  std::set<int> pages;
  for (int n = 1; n <= kNewestListingPages; ++n) pages.insert(n);
  return pages;
}

int listingRequests(const sample::SampleSite& site) {
  int count = 0;
  for (int n = 1; n <= kNewestListingPages; ++n) count += site.requestCount(listingPath(n));
  return count;
}

class NewestOfflineTest : public NewestPageTest {
 protected:
  void SetUp() override {
    NewestPageTest::SetUp();
    ASSERT_GT(site.start(), 0);
  }
  std::string cacheBytes() { return readWholeFile(cachePath(kNewestCacheFile)).value_or("(no file)"); }

  // The site answers again: the next start fetches every listing page and
  // caches what came.
  void expectTheSiteBackIsFetchedAgain() {
    site.clearOverrides();
    pointCatalogueAt(site.address());
    site.clearRequestLog();
    openAndLoad(clockAt(kTwoDaysLater + 60));
    EXPECT_EQ(listingRequests(site), kNewestListingPages);
    EXPECT_EQ(page->games(), listedOn(site, allListingPages()));
    EXPECT_EQ(cacheTime(cachePath(kNewestCacheFile)), kTwoDaysLater + 60);
    page.reset();
  }

  sample::SampleSite site;
};

TEST_F(NewestOfflineTest, EveryListingFailingKeepsTheLastGoodCatalogueUntilTheSiteIsBack) {
  sample::SampleSite gone;  // a site that has stopped: every connection is refused
  ASSERT_GT(gone.start(), 0);
  gone.stop();
  enum class Failure { Down, ServerError, NotFound, EmptyAnswer, LoginPage };
  struct Case {
    const char* what;
    Failure failure;
  };
  const Case cases[] = {{"the site is down", Failure::Down},
                        {"every page answers 500", Failure::ServerError},
                        {"every page is the 404 page", Failure::NotFound},
                        {"every page answers 200 without a byte", Failure::EmptyAnswer},
                        {"every page answers 200 with a login page", Failure::LoginPage}};
  const RecordList lastGood = lastGoodCatalogue();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(writeCacheFile(cachePath(kNewestCacheFile), lastGood, kFixedNow));
    const std::string before = cacheBytes();
    for (int n = 1; n <= kNewestListingPages; ++n) {
      if (c.failure == Failure::ServerError) site.setFault(listingPath(n), sample::Fault::ServerError);
      if (c.failure == Failure::NotFound) site.setFault(listingPath(n), sample::Fault::NotFound);
      if (c.failure == Failure::EmptyAnswer) site.setOverride(listingPath(n), sample::htmlReply(""));
      if (c.failure == Failure::LoginPage) site.setOverride(listingPath(n), sample::htmlReply(kLoginPage));
    }
    pointCatalogueAt(c.failure == Failure::Down ? gone.address() : site.address());
    site.clearRequestLog();

    openAndLoad(clockAt(kTwoDaysLater));
    if (c.failure != Failure::Down) {
      EXPECT_EQ(listingRequests(site), kNewestListingPages) << "every page was tried";
    }
    EXPECT_EQ(page->games(), lastGood);
    EXPECT_EQ(page->pageCount(), 2);
    EXPECT_EQ(tileCaptionText(1), tileCaption("连连看"));
    EXPECT_EQ(tileCaptionText(2), tileCaption("大鱼吃小鱼"));
    EXPECT_EQ(cacheBytes(), before) << "the cache file is left untouched";
    EXPECT_EQ(cacheTime(cachePath(kNewestCacheFile)), kFixedNow);
    EXPECT_TRUE(headless->messageBoxes().empty());
    clickPager(3);  // the kept catalogue pages like any other
    EXPECT_EQ(tileCaptionText(1), tileCaption("小游戏名字很长的一个"));
    page.reset();

    // The cache stayed stale: the next start with the site back fetches again.
    expectTheSiteBackIsFetchedAgain();
  }
}

// Against a cache two days old (twice its limit), one listing page that came
// is enough: the cache is rewritten with what came; pages without games add
// nothing to it.
TEST_F(NewestOfflineTest, SomeListingPagesComingRewriteTheCacheWithWhatCame) {
  struct Case {
    const char* what;
    std::set<int> failing;
    std::set<int> withoutGames;
  };
  const Case cases[] = {
      {"pages 3 and 7 fail", {3, 7}, {}},
      {"page 9 lists no game and the others fail but page 1", {2, 3, 4, 5, 6, 7, 8}, {9}},
      {"pages 2 to 9 list no game", {}, {2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(writeCacheFile(cachePath(kNewestCacheFile), lastGoodCatalogue(), kFixedNow));
    site.clearOverrides();
    std::set<int> came = allListingPages();
    for (int n : c.failing) {
      site.setFault(listingPath(n), n % 2 ? sample::Fault::ServerError : sample::Fault::NotFound);
      came.erase(n);
    }
    for (int n : c.withoutGames) {
      site.setOverride(listingPath(n), sample::htmlReply("<html><body>nothing here</body></html>"));
      came.erase(n);
    }
    pointCatalogueAt(site.address());

    openAndLoad(clockAt(kTwoDaysLater));
    const RecordList expected = listedOn(site, came);
    EXPECT_EQ(page->games(), expected);
    EXPECT_EQ(tileCaptionText(1), expected.empty() ? "" : tileCaption(expected[0].name));
    EXPECT_EQ(readListFile(cachePath(kNewestCacheFile)), expected);
    EXPECT_EQ(cacheTime(cachePath(kNewestCacheFile)), kTwoDaysLater);
    page.reset();
  }
}

// Listing pages whose bodies stop short of their Content-Length did not come:
// with the rest fewer games than the young cache holds, the cache stays as it
// was and is shown; the same load with every body whole rewrites it.
TEST_F(NewestOfflineTest, BodiesCutShortOfTheirLengthLeaveAYoungCacheWhole) {
  struct Case {
    const char* what;
    std::set<int> cut;
    bool kept;
  };
  const Case cases[] = {
      {"pages 2 to 9 cut short", {2, 3, 4, 5, 6, 7, 8, 9}, true},
      {"every page cut short", {1, 2, 3, 4, 5, 6, 7, 8, 9}, true},
      {"every page whole", {}, false},
  };
  const RecordList lastGood = lastGoodCatalogue();
  ASSERT_LT(listedOn(site, {1}).size(), lastGood.size()) << "page 1 alone must hold fewer games than the cache";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RawReplyServer cutting([&](const std::string& path) {
      const sample::Reply reply = site.respond(path);
      int n = 0;
      for (int k = 1; k <= kNewestListingPages; ++k)
        if (path == listingPath(k)) n = k;
      if (!c.cut.contains(n)) return rawResponse(reply.body, 0, reply.status);
      // All but the page's last bytes, with the whole length stated.
      return rawResponse(reply.body.substr(0, reply.body.size() - 16), reply.body.size(), reply.status);
    });
    ASSERT_TRUE(writeCacheFile(cachePath(kNewestCacheFile), lastGood, kFixedNow));
    const std::string before = cacheBytes();
    pointCatalogueAt(cutting.address());

    openAndLoad(clockAt(kFixedNow + 86400 + 60));  // stale, younger than two days
    if (c.kept) {
      EXPECT_EQ(page->games(), lastGood);
      EXPECT_EQ(tileCaptionText(1), tileCaption("连连看"));
      EXPECT_EQ(cacheBytes(), before) << "the cache file is left untouched";
    } else {
      EXPECT_EQ(page->games(), listedOn(site, allListingPages()));
      EXPECT_EQ(readListFile(cachePath(kNewestCacheFile)), listedOn(site, allListingPages()));
    }
    EXPECT_EQ(cutting.connections(), kNewestListingPages) << "every page was asked once";
    page.reset();
  }
}

// A first start without a cache, the site down or behind a login page, shows
// an empty page and writes no cache, so a start a minute later with the
// network back fetches and shows the catalogue (an empty cache stamped with
// its time kept the page empty for a day).
TEST_F(NewestOfflineTest, AFirstStartOfflineWritesNoCacheSoTheNextStartFetches) {
  sample::SampleSite gone;
  ASSERT_GT(gone.start(), 0);
  gone.stop();
  for (bool loginPage : {false, true}) {
    SCOPED_TRACE(loginPage ? "a login page" : "the site is down");
    std::filesystem::remove(cachePath(kNewestCacheFile));
    site.clearOverrides();
    if (loginPage)
      for (int n = 1; n <= kNewestListingPages; ++n) site.setOverride(listingPath(n), sample::htmlReply(kLoginPage));
    pointCatalogueAt(loginPage ? site.address() : gone.address());
    openAndLoad(clockAt(kTwoDaysLater));
    EXPECT_TRUE(page->games().empty());
    EXPECT_TRUE(tilesInUse().empty());
    EXPECT_EQ(page->pageCount(), 0);
    EXPECT_TRUE(headless->messageBoxes().empty());
    EXPECT_FALSE(std::filesystem::exists(cachePath(kNewestCacheFile)));
    page.reset();

    expectTheSiteBackIsFetchedAgain();
  }
}

}  // namespace
}  // namespace gb::test
