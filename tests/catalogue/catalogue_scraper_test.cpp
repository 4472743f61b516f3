// The scraper's fetching side against local servers: listing addresses, the
// children's page conversion, and the thumbnail cache (kept for good, the
// site's 404 page replaced by the fallback picture, failures cached for a
// day, file names kept inside their folder).
#include "catalogue/catalogue_scraper.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>  // the clocks; the full <chrono> does not compile with a GBK execution character set

#include "base/host_settings.h"
#include "assets.h"
#include "catalogue/durable_file.h"
#include "net/request_stop.h"
#include "fixtures.h"
#include "support/hostile_ids.h"
#include "support/local_server.h"
#include "support/raw_reply_server.h"

namespace gb {
namespace {

// Runs the catalogue's address builders, listing fetches and thumbnail cache against HTTP servers
// started inside the test process. Each test names its site through an environment variable, which
// must be set before an address is built or a listing fetched. Thumbnails take a full address
// instead and are written below the private data root that the base fixture creates. Listing tests
// compare the return value with the records parsed, while thumbnail tests compare returned bytes,
// files on disk and the server's request count to tell a cached answer from a new download.
class Scraper : public testing::DataRootTest {
 protected:
  void TearDown() override {
    // The environment belongs to the whole process, so a value left behind would point the next
    // test at a server that is gone. The base TearDown must still be called, since it removes the
    // data root.
    unsetenv("GAMEBOX_CATALOGUE_SITE");
    DataRootTest::TearDown();
  }
  // The final 1 overwrites an earlier value, which lets a loop call this again for each new
  // server.
  void useSite(const test::LocalServer& site) { setenv("GAMEBOX_CATALOGUE_SITE", site.address().c_str(), 1); }
  CatalogueScraper scraper;
};

TEST_F(Scraper, ListingAddresses) {
  // The site is given with a trailing slash, yet the expected addresses hold a single slash before
  // the path.
  setenv("GAMEBOX_CATALOGUE_SITE", "http://site.test/", 1);
  EXPECT_EQ(newestPageUrl("", true), "http://site.test/top/new.shtml");
  // The page suffix needs both a number and a true flag: "3" with false gives the first page, as
  // does an empty number with true.
  EXPECT_EQ(newestPageUrl("3", false), "http://site.test/top/new.shtml");
  EXPECT_EQ(newestPageUrl("3", true), "http://site.test/top/new_3.shtml");
  EXPECT_EQ(weekHotPageUrl("", false, "39"), "http://site.test/top/39_week.shtml");
  EXPECT_EQ(weekHotPageUrl("2", true, "39"), "http://site.test/top/39_week_2.shtml");
  EXPECT_EQ(categoryPageUrl("", false, "128"), "http://site.test/games/128_new.shtml");
  EXPECT_EQ(categoryPageUrl("5", true, "128"), "http://site.test/games/128_new_5.shtml");
  EXPECT_EQ(childrenPageUrl("", true), "http://site.test/games/child_list.shtml");
  EXPECT_EQ(childrenPageUrl("80", true), "http://site.test/games/child_list_80.shtml");
}

TEST_F(Scraper, FetchesEachListingFromItsAddress) {
  test::LocalServer site([](httplib::Server& s) {
    auto serve = [&s](const char* path, const char* fixture) {
      // The handler copies the body because it answers requests after serve has returned and this
      // local is gone.
      std::string body = testing::readInput(fixture);
      s.Get(path, [body](const httplib::Request&, httplib::Response& r) { r.set_content(body, "text/html"); });
    };
    // Each fixture is served at one exact path, so a wrongly built address gets a 404 and its
    // fetch fails.
    serve("/top/new_2.shtml", "newest.html");
    serve("/top/39_week.shtml", "week_hot.html");
    serve("/games/39_new_4.shtml", "category_39.html");
    serve("/games/child_list.shtml", "children.html");
  });
  useSite(site);

  RecordList hot, newest, week, category, children;
  EXPECT_TRUE(scraper.fetchNewestPage("2", true, hot, newest));
  EXPECT_EQ(hot.size(), 2u);
  EXPECT_EQ(newest.size(), 3u);
  EXPECT_TRUE(scraper.fetchWeekHotPage("", false, "39", week));
  EXPECT_EQ(week.size(), 2u);
  std::string lastPage;
  EXPECT_TRUE(scraper.fetchCategoryPage("4", true, "39", lastPage, category));
  EXPECT_EQ(category.size(), 2u);
  EXPECT_EQ(lastPage, "57");
  std::string pageCount;
  EXPECT_TRUE(scraper.fetchChildrenPage("", false, pageCount, children));
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0].name, "小熊涂色");  // UTF-8 on the wire, GBK in the record
  EXPECT_EQ(pageCount, "80");
}

TEST_F(Scraper, UnreachableSiteAppendsNothing) {
  setenv("GAMEBOX_CATALOGUE_SITE", "http://127.0.0.1:1", 1);
  RecordList hot, newest, records;
  // Both start as "7" so that a failed fetch which cleared or overwrote them would show.
  std::string lastPage = "7", pageCount = "7";
  EXPECT_FALSE(scraper.fetchNewestPage("", false, hot, newest));
  EXPECT_FALSE(scraper.fetchWeekHotPage("", false, "39", records));
  EXPECT_FALSE(scraper.fetchCategoryPage("", false, "39", lastPage, records));
  EXPECT_FALSE(scraper.fetchChildrenPage("", false, pageCount, records));
  EXPECT_TRUE(hot.empty() && newest.empty() && records.empty());
  EXPECT_EQ(lastPage, "7");
  EXPECT_EQ(pageCount, "7");
}

// A listing page came when the site answered it with a success and a page
// that lists games; an error status, an empty answer or a page without games
// (a login page answering 200 in the site's place) is no page.
TEST_F(Scraper, ListingFetchesTellWhetherThePageCame) {
  struct Case {
    const char* what;
    int status;
    std::string body;
    bool came;
    // Counted apart from came, because a false return does not mean an untouched list: the 503
    // case returns false and still yields 3 records.
    std::size_t games;
  };
  const Case cases[] = {
      {"a listing", 200, testing::readInput("newest.html"), true, 3},
      {"a page without games", 200, "<html><body>nothing here</body></html>", false, 0},
      {"a login page in the site's place", 200, "<html><title>登录</title><form>用户名</form></html>", false, 0},
      {"an empty answer", 200, "", false, 0},
      {"the 404 page", 404, "<html><head><title>404 Not Found</title></head></html>", false, 0},
      {"a server error", 500, "<html>busy</html>", false, 0},
      {"a listing with an error status", 503, testing::readInput("newest.html"), false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::LocalServer site([&](httplib::Server& s) {
      s.Get("/top/new.shtml", [&](const httplib::Request&, httplib::Response& r) {
        r.status = c.status;
        r.set_content(c.body, "text/html");
      });
    });
    useSite(site);
    RecordList hot, newest;
    EXPECT_EQ(scraper.fetchNewestPage("", false, hot, newest), c.came);
    EXPECT_EQ(newest.size(), c.games) << "the body is parsed whatever its status";
  }
}

// A listing whose body stops short of its Content-Length did not come, even
// when the part that came holds every game: the newest and hot pages keep
// their cache rather than rewrite it from part of a page.
TEST_F(Scraper, AListingCutShortOfItsLengthDidNotCome) {
  const std::string page = testing::readInput("newest.html");
  const std::size_t games = 3;
  struct Case {
    const char* what;
    std::string sent;
    std::size_t stated;
    bool came;
  };
  const Case cases[] = {
      {"the whole page", page, page.size(), true},
      {"every game but the page's end missing", page.substr(0, page.size() - 10), page.size(), false},
      {"one byte short", page.substr(0, page.size() - 1), page.size(), false},
      {"cut in the middle", page.substr(0, page.size() / 2), page.size(), false},
      {"a longer length stated", page, page.size() + 4096, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::RawReplyServer site(test::rawResponse(c.sent, c.stated));
    setenv("GAMEBOX_CATALOGUE_SITE", site.address().c_str(), 1);
    RecordList hot, newest;
    EXPECT_EQ(scraper.fetchNewestPage("", false, hot, newest), c.came);
    if (c.came) {
      EXPECT_EQ(newest.size(), games);
    }
  }
}

// A picture server that counts its requests.
struct PictureSite {
  std::atomic<int> hits{0};
  test::LocalServer server{[this](httplib::Server& s) {
    s.Get("/img/1_75.jpg", [this](const httplib::Request&, httplib::Response& r) {
      ++hits;
      r.set_content(std::string("\xFF\xD8\xFF\xE0 jpeg bytes", 16), "image/jpeg");
    });
    s.Get("/img/gone_75.jpg", [this](const httplib::Request&, httplib::Response& r) {
      ++hits;
      r.status = 404;
      r.set_content("<html><head><title>404 Not Found</title></head><body>nginx</body></html>", "text/html");
    });
  }};
};

// Setting the id is enough here: the cache file is named from it, and the picture's address is
// passed separately.
GameRecord withId(const std::string& id) {
  GameRecord r;
  r.id = id;
  return r;
}

TEST_F(Scraper, ThumbnailIsDownloadedOnceAndKeptForGood) {
  PictureSite site;
  std::string first = scraper.fetchThumbnail(withId("1"), site.server.url("/img/1_75.jpg"), 0);
  EXPECT_EQ(first, std::string("\xFF\xD8\xFF\xE0 jpeg bytes", 16));
  EXPECT_EQ(readWholeFile(root_ / "Temp/Pic/0-1.Jpg"), first);
  EXPECT_EQ(scraper.fetchThumbnail(withId("1"), site.server.url("/img/1_75.jpg"), 0), first);
  // Equal bytes alone would not prove caching; a single request does.
  EXPECT_EQ(site.hits, 1);
}

TEST_F(Scraper, MissingThumbnailBecomesTheFallbackPictureForGood) {
  PictureSite site;
  std::string_view fallback = assets::file("fallback_thumbnail.png");
  // An empty asset would equal the empty string a failed fetch returns, and the next comparison
  // could pass for the wrong reason.
  ASSERT_FALSE(fallback.empty());
  EXPECT_EQ(scraper.fetchThumbnail(withId("9"), site.server.url("/img/gone_75.jpg"), 0), fallback);
  // The fallback is stored under the game's usual .Jpg name, so the next call finds it like any
  // downloaded picture.
  EXPECT_EQ(readWholeFile(root_ / "Temp/Pic/0-9.Jpg"), std::string(fallback));
  EXPECT_EQ(scraper.fetchThumbnail(withId("9"), site.server.url("/img/gone_75.jpg"), 0), fallback);
  EXPECT_EQ(site.hits, 1);
}

// The cache file's modification time, moved back by seconds.
void ageFile(const std::filesystem::path& path, std::int64_t seconds) {
  std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::seconds(seconds));
}

// A thumbnail that did not come is cached as an empty file: later showings
// ask nothing for a day, then the picture is fetched again, and once it comes
// it is kept for good.
TEST_F(Scraper, AFailedThumbnailCostsOnceADay) {
  const std::string picture("\xFF\xD8\xFF\xE0 jpeg bytes", 16);
  struct Case {
    const char* what;
    std::string failure;  // the server's raw answer; empty: it hangs up without one
  };
  const Case cases[] = {
      {"a dead host that hangs up", ""},
      {"an empty body", test::rawResponse("", 0, 200, "image/jpeg")},
      {"a server error", test::rawResponse("<html>busy</html>", 0, 500)},
      {"a body cut short of its length", test::rawResponse(picture, picture.size() + 100, 200, "image/jpeg")},
      {"a body one byte short", test::rawResponse(picture.substr(0, 15), picture.size(), 200, "image/jpeg")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::atomic<bool> recovered = false;
    test::RawReplyServer host([&](const std::string&) {
      return recovered ? test::rawResponse(picture, 0, 200, "image/jpeg") : c.failure;
    });
    const std::string address = host.address() + "/img/7_75.jpg";
    const std::filesystem::path cached = root_ / "Temp/Pic/0-7.Jpg";
    std::filesystem::remove(cached);

    EXPECT_EQ(scraper.fetchThumbnail(withId("7"), address, 0), "");
    EXPECT_EQ(readWholeFile(cached), std::string()) << "the failure is cached as an empty file";
    EXPECT_EQ(scraper.fetchThumbnail(withId("7"), address, 0), "");
    ageFile(cached, kFailedThumbnailRetrySeconds - 60);
    EXPECT_EQ(scraper.fetchThumbnail(withId("7"), address, 0), "");
    EXPECT_EQ(host.connections(), 1) << "asked once in the day";

    ageFile(cached, 61);  // a day and a second after the failure
    EXPECT_EQ(scraper.fetchThumbnail(withId("7"), address, 0), "");
    EXPECT_EQ(host.connections(), 2) << "asked again after the day";
    EXPECT_EQ(scraper.fetchThumbnail(withId("7"), address, 0), "");
    EXPECT_EQ(host.connections(), 2) << "the second failure holds for a day again";

    recovered = true;
    ageFile(cached, kFailedThumbnailRetrySeconds + 1);
    EXPECT_EQ(scraper.fetchThumbnail(withId("7"), address, 0), picture);
    EXPECT_EQ(scraper.fetchThumbnail(withId("7"), address, 0), picture);
    ageFile(cached, 30 * 86400);
    EXPECT_EQ(scraper.fetchThumbnail(withId("7"), address, 0), picture);
    EXPECT_EQ(host.connections(), 3) << "a picture that came is kept for good";
    EXPECT_EQ(readWholeFile(cached), picture);
  }
}

// An empty file dated ahead of the clock (the clock was set back) holds no
// picture off: it is fetched at once.
TEST_F(Scraper, AFailureDatedInTheFutureIsTriedAgain) {
  PictureSite site;
  const std::filesystem::path cached = root_ / "Temp/Pic/0-1.Jpg";
  std::filesystem::create_directories(cached.parent_path());
  { std::ofstream created(cached); }
  ageFile(cached, -3600);
  EXPECT_EQ(scraper.fetchThumbnail(withId("1"), site.server.url("/img/1_75.jpg"), 0).size(), 16u);
  EXPECT_EQ(site.hits, 1);
}

// A download given up because its page closed (the thread's stop flag) says
// nothing of the host: no failure is cached, the next showing asks again.
TEST_F(Scraper, AThumbnailGivenUpByAClosingPageIsNotMarkedAsFailed) {
  test::SilentServer silent;
  std::atomic<bool> stop = false;
  std::thread closer([&stop] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    stop = true;
  });
  {
    RequestStopScope scope(&stop);
    EXPECT_EQ(scraper.fetchThumbnail(withId("3"), silent.address() + "/img/3_75.jpg", 0), "");
  }
  closer.join();
  EXPECT_FALSE(std::filesystem::exists(root_ / "Temp/Pic/0-3.Jpg"));
}

TEST_F(Scraper, ThumbnailFileNamesStayInTheirFolder) {
  // Separators and reserved characters each become one underscore while dots stay: "../../Data"
  // turns into ".._.._Data". For ".." the name is "0-", "..", ".Jpg", hence three dots in a row.
  struct Case {
    const char* id;
    const char* file;
  } cases[] = {
      {"123", "Temp/Pic/0-123.Jpg"},
      {"../../Data/Favorite.Q-MDB", "Temp/Pic/0-.._.._Data_Favorite.Q-MDB.Jpg"},
      {"..", "Temp/Pic/0-...Jpg"},
      {"a\\b:c*d?e\"f<g>h|i", "Temp/Pic/0-a_b_c_d_e_f_g_h_i.Jpg"},
  };
  for (const Case& c : cases) EXPECT_EQ(thumbnailCacheFile(c.id, 0), c.file) << c.id;
  // The explicit length keeps the zero byte inside the id; it becomes an underscore too, and the
  // second argument appears as the "3-" prefix.
  EXPECT_EQ(thumbnailCacheFile(std::string("x\0y", 3), 3), "Temp/Pic/3-x_y.Jpg");
  // A slash right after a GBK lead byte must not pass as the second half of a character: both
  // bytes are replaced, giving two underscores each time.
  EXPECT_EQ(thumbnailCacheFile("\x81/..\x81/..\x81/x", 0), "Temp/Pic/0-__..__..__x.Jpg");
  for (const std::string& id : test::hostileIds())
    EXPECT_TRUE(test::isFlatIn(root_ / thumbnailCacheFile(id, 0), root_ / "Temp/Pic")) << id;

  // The same kind of id goes through a real download, to show that fetchThumbnail writes under the
  // name thumbnailCacheFile gives.
  PictureSite site;
  scraper.fetchThumbnail(withId("../../Data/Favorite.Q-MDB"), site.server.url("/img/1_75.jpg"), 0);
  EXPECT_FALSE(std::filesystem::exists(root_ / "Data/Favorite.Q-MDB"));
  EXPECT_TRUE(std::filesystem::exists(root_ / "Temp/Pic/0-.._.._Data_Favorite.Q-MDB.Jpg"));
}

}  // namespace
}  // namespace gb
