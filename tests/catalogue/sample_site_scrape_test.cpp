// The scraper against the bundled sample site: every kind of listing page is
// fetched over HTTP and cut into records that must match, slot for slot, what
// the site says a correct scraper cuts; thumbnails and faults too.
#include <gtest/gtest.h>

#include "base/host_settings.h"
#include "assets.h"
#include "catalogue/catalogue_scraper.h"
#include "fixtures.h"
#include "sample_site.h"

namespace gb {
namespace {

using sample::Listing;

// Turns the site's own answers into GameRecords so that a test can compare whole lists with one
// EXPECT_EQ. The two empty braces leave the slots between the address and the type unfilled.
RecordList expected(const sample::SampleSite& site, Listing listing, std::string_view code, int page) {
  RecordList records;
  for (const sample::ExpectedRecord& e : site.expectedRecords(listing, code, page))
    records.push_back(GameRecord{e.id, e.name, e.iconUrl, e.pictureUrl, e.rating, e.address, {}, {}, e.type});
  return records;
}

// Page 1 is asked for with an empty text and the others with their number, so 1 gives "" and 12
// gives "12". The tests pass page != 1 beside it, so text and flag change together.
std::string pageText(int page) { return page == 1 ? std::string() : std::to_string(page); }

class SampleSiteScrape : public testing::DataRootTest {
 protected:
  void SetUp() override {
    DataRootTest::SetUp();
    // The port must be open before the address can be read below. A failure here ends SetUp, and
    // gtest then skips the test body but still runs TearDown.
    ASSERT_GT(site.start(), 0);
    // The scraper is a member and so is built before SetUp runs, when this variable is not yet
    // set. It can learn the address only at a later fetch.
    setenv("GAMEBOX_CATALOGUE_SITE", site.address().c_str(), 1);
  }
  // Undoes SetUp in reverse order, so no later test in this process is left with the address of a
  // stopped server.
  void TearDown() override {
    unsetenv("GAMEBOX_CATALOGUE_SITE");
    site.stop();
    DataRootTest::TearDown();
  }
  sample::SampleSite site;
  CatalogueScraper scraper;
};

TEST_F(SampleSiteScrape, NewestPagesGiveBothBlocks) {
  for (int page : {1, 2, 3, 12}) {
    RecordList hot, newest;
    // One fetch fills both lists, since the hot block and the newest block stand on the same page.
    scraper.fetchNewestPage(pageText(page), page != 1, hot, newest);
    EXPECT_EQ(hot, expected(site, Listing::NewestHot, "", page)) << "page " << page;
    EXPECT_EQ(newest, expected(site, Listing::Newest, "", page)) << "page " << page;
    EXPECT_EQ(hot.size(), 8u) << "page " << page;
    EXPECT_EQ(newest.size(), 36u) << "page " << page;
  }
}

TEST_F(SampleSiteScrape, WeeklyHotPagesOfEveryCategory) {
  for (const Category& category : kCategories) {
    for (int page : {1, 2}) {
      RecordList records;
      scraper.fetchWeekHotPage(pageText(page), page != 1, category.code, records);
      EXPECT_EQ(records, expected(site, Listing::WeekHot, category.code, page)) << category.code << " " << page;
      // Two empty lists would also compare equal, so this makes sure that the page had records at
      // all.
      EXPECT_FALSE(records.empty()) << category.code << " " << page;
    }
  }
}

TEST_F(SampleSiteScrape, CategoryPagesAndTheirLastPage) {
  for (const Category& category : kCategories) {
    // The children's category is fetched through fetchChildrenPage and has its own test below.
    if (std::string_view(category.code) == kChildrenCategory) continue;
    int last = site.catalogue().lastPage(category.code);
    for (int page : {1, 2, last}) {
      RecordList records;
      // A marker that no page can report: it tells a lastPage left alone from one that was
      // overwritten, even with an empty text.
      std::string lastPage = "unchanged";
      scraper.fetchCategoryPage(pageText(page), page != 1, category.code, lastPage, records);
      EXPECT_EQ(records, expected(site, Listing::Category, category.code, page)) << category.code << " " << page;
      EXPECT_FALSE(records.empty()) << category.code << " " << page;
      // Short listings and the last page itself show too few links to tell.
      std::string reported = (last >= 12 && page < last) ? std::to_string(last) : "unchanged";
      // With 12 pages, page 1 reports "12" while page 12 leaves the marker. With 11 pages, all the
      // pages tried leave it.
      EXPECT_EQ(lastPage, reported) << category.code << " page " << page << " of " << last;
    }
  }
}

TEST_F(SampleSiteScrape, ChildrenPagesSkipTopicItems) {
  for (int page : {1, 2, 3, 80}) {
    RecordList records;
    std::string pageCount;
    scraper.fetchChildrenPage(pageText(page), page != 1, pageCount, records);
    EXPECT_EQ(records, expected(site, Listing::Children, "", page)) << "page " << page;
    // Page 80 is the last one and still reports the count, unlike the category pages above.
    EXPECT_EQ(pageCount, "80");
    EXPECT_FALSE(records.empty()) << "page " << page;
    // The expected rating is the last character of the id: an id ending in 7 has the rating "7".
    // An empty id would make substr throw.
    for (const GameRecord& r : records) EXPECT_EQ(r.rating, r.id.substr(r.id.size() - 1));
  }
}

TEST_F(SampleSiteScrape, ThumbnailsAndTheSiteNotFoundPage) {
  RecordList hot, newest;
  scraper.fetchNewestPage("", false, hot, newest);
  ASSERT_GE(newest.size(), 7u);
  // Item 7 of newest page 1 has lost its small thumbnail: the site answers
  // with its 404 page.
  const GameRecord& missing = newest[6];
  std::string fallback = assets::copy("fallback_thumbnail.png");
  // Asked twice on purpose: together with the request count below, this shows that a failed
  // thumbnail is remembered too and not fetched again.
  EXPECT_EQ(scraper.fetchThumbnail(missing, missing.iconUrl, 0), fallback);
  EXPECT_EQ(scraper.fetchThumbnail(missing, missing.iconUrl, 0), fallback);

  const GameRecord& present = newest[0];
  std::string picture = scraper.fetchThumbnail(present, present.iconUrl, 0);
  EXPECT_TRUE(picture.starts_with("\x89PNG"));
  EXPECT_EQ(scraper.fetchThumbnail(present, present.iconUrl, 0), picture);

  // The site counts requests by path, so its address is cut from the front of the full URL.
  std::string missingPath = missing.iconUrl.substr(site.address().size());
  std::string presentPath = present.iconUrl.substr(site.address().size());
  EXPECT_EQ(site.requestCount(missingPath), 1);
  EXPECT_EQ(site.requestCount(presentPath), 1);
}

TEST_F(SampleSiteScrape, BrokenPagesGiveWhatTheyCanAndNeverCrash) {
  // Faults are set by path before any fetch: new.shtml serves newest page 1 and new_2.shtml page
  // 2.
  site.setFault("/top/new.shtml", sample::Fault::BadGbk);
  site.setFault("/top/new_2.shtml", sample::Fault::Reset);
  site.setFault("/top/39_week.shtml", sample::Fault::ServerError);
  site.setFault("/games/39_new.shtml", sample::Fault::NotFound);
  RecordList hot, newest, week, category;
  scraper.fetchNewestPage("", false, hot, newest);
  // How many records survive the broken text is left open; only a full block's 36 is the upper
  // limit.
  EXPECT_LE(newest.size(), 36u);
  RecordList hot2, newest2;
  scraper.fetchNewestPage("2", true, hot2, newest2);
  EXPECT_TRUE(hot2.empty() && newest2.empty());
  scraper.fetchWeekHotPage("", false, "39", week);
  EXPECT_TRUE(week.empty());
  std::string lastPage = "unchanged";
  scraper.fetchCategoryPage("", false, "39", lastPage, category);
  EXPECT_TRUE(category.empty());
  // A page that could not be fetched must leave the caller's last page number as it was.
  EXPECT_EQ(lastPage, "unchanged");
}

}  // namespace
}  // namespace gb
