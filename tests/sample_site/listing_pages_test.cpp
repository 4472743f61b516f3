// The sample site's listing pages, fetched over HTTP and cut with the
// scraper's rules, give exactly the records the site says they hold.
#include <gtest/gtest.h>

#include <set>

#include "game_page.h"

#include "reference_cutter.h"
#include "site_test_support.h"

namespace gb::sample {
namespace {

using testing::fetch;

// One running site is shared by all tests of the suite, so they only fetch from it and must not
// set overrides or faults that later tests would see.
class ListingPages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    site_ = new SampleSite();
    ASSERT_GT(site_->start(), 0);
  }
  static void TearDownTestSuite() {
    delete site_;
    // Clearing the pointer after the delete keeps it from dangling once the suite is over.
    site_ = nullptr;
  }
  static SampleSite* site_;
};
SampleSite* ListingPages::site_ = nullptr;

// A GBK listing: served as GBK, decodes as GBK, and is not UTF-8 (it holds
// Chinese text).
void expectGbkPage(const testing::Fetched& page) {
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(page.contentType, "text/html; charset=gbk");
  EXPECT_TRUE(gbkToUtf8Text(page.body).has_value());
  // Plain ASCII would pass as GBK and as UTF-8 alike, so this check shows that the page really
  // holds text in GBK.
  EXPECT_FALSE(utf8ToGbkText(page.body).has_value());
}

TEST_F(ListingPages, NewestPagesHoldBothBlocksAndAtLeastThreeHundredGames) {
  std::size_t newest = 0;
  for (int page = 1; page <= SiteCatalogue::kNewestPages; ++page) {
    SCOPED_TRACE(page);
    auto fetched = fetch(*site_, page == 1 ? "/top/new.shtml" : "/top/new_" + std::to_string(page) + ".shtml");
    expectGbkPage(fetched);
    // The body is searched without decoding, so the Chinese literals in this test have to be GBK
    // bytes as well. The cutter uses the same label as the end of the newest block.
    EXPECT_NE(fetched.body.find("上一页</span>"), std::string::npos);
    auto cut = testing::cutNewest(fetched.body);
    // The hot block is expected on each newest page, not just on the first.
    EXPECT_EQ(cut.hot, site_->expectedRecords(Listing::NewestHot, "", page));
    EXPECT_EQ(cut.newest, site_->expectedRecords(Listing::Newest, "", page));
    EXPECT_EQ(cut.hot.size(), static_cast<std::size_t>(SiteCatalogue::kHotBlockSize));
    newest += cut.newest.size();
  }
  EXPECT_GE(SiteCatalogue::kNewestPages, 10);
  EXPECT_GE(newest, 300u);
  // The fixed number 13 limits kNewestPages to 12; a longer listing needs a higher number here.
  EXPECT_EQ(fetch(*site_, "/top/new_13.shtml").status, 404);
}

TEST_F(ListingPages, WeeklyHotPagesOfEveryCategory) {
  for (const auto& category : categories()) {
    std::string code = category.code;
    std::size_t total = 0;
    for (int page = 1; page <= 2; ++page) {
      SCOPED_TRACE(code + " page " + std::to_string(page));
      auto fetched = fetch(*site_, "/top/" + code + (page == 1 ? "_week.shtml" : "_week_2.shtml"));
      expectGbkPage(fetched);
      auto cut = testing::cutWeekHot(fetched.body);
      EXPECT_EQ(cut, site_->expectedRecords(Listing::WeekHot, code, page));
      EXPECT_FALSE(cut.empty());
      total += cut.size();
    }
    // "128" has twenty hot games, the others forty.
    EXPECT_EQ(total, code == "128" ? 20u : 40u) << code;
  }
}

// The pager's eleventh "_new_" link after the previous-page label is the last
// page on every page but the last one; the short listing never reports one.
TEST_F(ListingPages, CategoryPagesCutAndReportTheirLastPage) {
  for (const auto& category : categories()) {
    std::string code = category.code;
    // The children's listing has its own addresses and is UTF-8, so it has a test of its own
    // below.
    if (code == kChildrenCode) continue;
    int last = site_->catalogue().lastPage(code);
    for (int page = 1; page <= last; ++page) {
      SCOPED_TRACE(code + " page " + std::to_string(page));
      auto fetched = fetch(*site_, "/games/" + code + (page == 1 ? "_new" : "_new_" + std::to_string(page)) + ".shtml");
      expectGbkPage(fetched);
      // The cutter writes this only when the pager splits into more than 11 pieces, so the
      // starting word shows whether a last page was reported.
      std::string lastPage = "unchanged";
      auto cut = testing::cutCategory(fetched.body, code, lastPage);
      EXPECT_EQ(cut, site_->expectedRecords(Listing::Category, code, page));
      EXPECT_FALSE(cut.empty());
      if (last >= 12 && page < last) EXPECT_EQ(lastPage, std::to_string(last));
      else EXPECT_EQ(lastPage, "unchanged");
    }
    // The pages run from 1 to the last one, and the numbers just outside that range on both sides
    // must not be found.
    EXPECT_EQ(fetch(*site_, "/games/" + code + "_new_" + std::to_string(last + 1) + ".shtml").status, 404);
    EXPECT_EQ(fetch(*site_, "/games/" + code + "_new_0.shtml").status, 404);
  }
  // A category with fewer than 12 pages must exist, or the short listing that never reports a last
  // page would go untested.
  EXPECT_LT(site_->catalogue().lastPage("128"), 12);
}

TEST_F(ListingPages, FirstCategoryPageAlsoAnswersAsPageOne) {
  EXPECT_EQ(fetch(*site_, "/games/39_new.shtml").body, fetch(*site_, "/games/39_new_1.shtml").body);
}

TEST_F(ListingPages, ChildrenPagesAreUtf8AndSkipItemsWithoutGameLinks) {
  // The cutter adds to this count and never resets it, so it holds the total over all pages.
  int skipped = 0;
  for (int page = 1; page <= site_->catalogue().lastPage(kChildrenCode); ++page) {
    SCOPED_TRACE(page);
    auto fetched = fetch(*site_, page == 1 ? "/games/child_list.shtml" : "/games/child_list_" + std::to_string(page) + ".shtml");
    ASSERT_EQ(fetched.status, 200);
    EXPECT_EQ(fetched.contentType, "text/html; charset=utf-8");
    // The cutter's markers and the expected records are in GBK, so the UTF-8 body is converted
    // before it is cut.
    auto gbk = utf8ToGbkText(fetched.body);
    ASSERT_TRUE(gbk.has_value());
    EXPECT_EQ(testing::cutChildren(*gbk, &skipped), site_->expectedRecords(Listing::Children, "", page));
  }
  EXPECT_EQ(site_->catalogue().lastPage(kChildrenCode), 80);
  EXPECT_EQ(skipped, 3);
}

// Only the documented edge items hold "75" (or "50" on the children's
// listing) anywhere but in the size suffix.
TEST_F(ListingPages, AddressesHoldSizeDigitsOnlyInTheSuffixOrInEdgeItems) {
  // The picture address is made by replacing the size digits wherever they occur. With port 17540,
  // "75" would become "300" and the address would name port 130040.
  EXPECT_EQ(std::to_string(site_->port()).find("75"), std::string::npos);
  EXPECT_EQ(std::to_string(site_->port()).find("50"), std::string::npos);
  int edges = 0;
  auto check = [&](const std::vector<ExpectedRecord>& records, const std::string& size) {
    for (const auto& r : records) {
      std::string icon = r.iconUrl;
      // With the suffix cut off, any size digits still found lie elsewhere in the address. An icon
      // without the suffix fails the test too, because erase throws when given a position past the
      // end.
      icon.erase(icon.rfind("_" + size + ".jpg"));
      bool edge = icon.find("75") != std::string::npos || icon.find("50") != std::string::npos;
      if (edge) {
        ++edges;
        // Id 87512 holds "75" itself, so replacing the digits turns it into 830012. The other edge
        // items have the digits in a folder name.
        EXPECT_TRUE(r.id == "87512" || icon.find("/img/pic75/") != std::string::npos ||
                    icon.find("/img/pic50/") != std::string::npos)
            << icon;
      }
    }
  };
  for (int page = 1; page <= SiteCatalogue::kNewestPages; ++page) check(site_->expectedRecords(Listing::Newest, "", page), "75");
  for (const auto& c : categories()) {
    for (int page = 1; page <= 2; ++page) check(site_->expectedRecords(Listing::WeekHot, c.code, page), "75");
    for (int page = 1; page <= site_->catalogue().lastPage(c.code); ++page)
      check(site_->expectedRecords(Listing::Category, c.code, page), "75");
  }
  for (int page = 1; page <= site_->catalogue().lastPage(kChildrenCode); ++page)
    check(site_->expectedRecords(Listing::Children, "", page), "50");
  // This counts records and not games, so a game that appears on several listings adds to it each
  // time.
  EXPECT_GE(edges, 4);
}

TEST_F(ListingPages, GamePageCarriesTheHelpSections) {
  for (const SampleGame* game : site_->catalogue().newestPage(1)) {
    SCOPED_TRACE(game->id);
    auto fetched = fetch(*site_, "/game/" + game->id + ".shtml");
    expectGbkPage(fetched);
    const std::string& p = fetched.body;
    GameHelp help = gameHelp(site_->catalogue(), *game);
    using testing::between;
    // The outer cut limits the search to the description block, so a heading elsewhere on the page
    // cannot match.
    EXPECT_EQ(between(between(p, "<div class=\"game_desc\">", "</div>"), "<h1>", "</h1>"), game->name);
    EXPECT_EQ(between(between(p, "<p id=\"game_type_id\">类型：", "<em>"), "_blank\">", "</a>"), help.typeName);
    // Cleaning removes tags, entities and blanks from the page's markup, which brings it to the
    // plain form that the help text has.
    EXPECT_EQ(testing::cleanName(between(p, "<h3>小游戏简介：</h3>", "</div>")), help.introText);
    EXPECT_EQ(testing::cleanName(between(p, "<h3>小游戏目标：</h3>", "</div>")), help.goalText);
    EXPECT_EQ(testing::cleanName(between(p, "<h3>如何开始：</h3>", "</div>")), help.startText);
    std::string controls = between(p, "<h3>操作指南：</h3>", "</div>");
    // The controls are compared as raw markup, since their lists, key icons and scripts have to
    // arrive unchanged.
    EXPECT_EQ(controls, help.controlsHtml);
    EXPECT_NE(controls.find("<ul class=\"game_keyboard\">"), std::string::npos);
    EXPECT_NE(controls.find("<span class=\"ico_"), std::string::npos);
    EXPECT_NE(controls.find("<script"), std::string::npos);
    // This holds in both directions: handlers must be present when the flag is set and absent when
    // it is not.
    EXPECT_EQ(controls.find("onclick=") != std::string::npos, help.controlsHaveHandlers);
    // The introduction has blanks between words that the help page joins.
    EXPECT_NE(help.introHtml.find(' '), std::string::npos);
    EXPECT_EQ(help.introText.find(' '), std::string::npos);
  }
  EXPECT_EQ(fetch(*site_, "/game/1.shtml").status, 404);
}

TEST_F(ListingPages, ThumbnailsPicturesAndGameFilesAreServedAtTheDerivedAddresses) {
  // Each record is paired with its thumbnail size, 50 for the children's listing and 75 for the
  // others, because the served image is checked against it.
  std::vector<std::pair<ExpectedRecord, int>> records;
  for (const auto& r : site_->expectedRecords(Listing::Newest, "", 1)) records.emplace_back(r, 75);
  for (const auto& r : site_->expectedRecords(Listing::NewestHot, "", 1)) records.emplace_back(r, 75);
  for (const auto& r : site_->expectedRecords(Listing::Newest, "", 3)) records.emplace_back(r, 75);
  for (const auto& r : site_->expectedRecords(Listing::Category, "40", 1)) records.emplace_back(r, 75);
  for (const auto& r : site_->expectedRecords(Listing::Children, "", 2)) records.emplace_back(r, 50);
  for (const auto& r : site_->expectedRecords(Listing::Children, "", 1)) records.emplace_back(r, 50);
  int missing = 0;
  for (const auto& [r, size] : records) {
    SCOPED_TRACE(r.iconUrl);
    const SampleGame* game = site_->catalogue().find(r.id);
    // A fatal check, as the game is dereferenced just below.
    ASSERT_NE(game, nullptr);
    auto icon = fetch(*site_, testing::pathOf(*site_, r.iconUrl));
    if (game->thumbnailMissing) {
      ++missing;
      EXPECT_EQ(icon.status, 404);
      EXPECT_NE(icon.body.find("<title>404 Not Found</title>"), std::string::npos);
    } else {
      EXPECT_EQ(icon.status, 200);
      EXPECT_TRUE(testing::isPng(icon.body, size));
    }
    // The listing tests hold these addresses equal to what the cutter derives from the icon:
    // "_75.jpg" becomes "_300.jpg" for the picture, then ".swf" with "/img/" turned into "/flash/"
    // for the movie.
    auto picture = fetch(*site_, testing::pathOf(*site_, r.pictureUrl));
    auto movie = fetch(*site_, testing::pathOf(*site_, r.address));
    if (r.id == "87512") {  // its derived addresses name an id the site lacks
      EXPECT_EQ(picture.status, 404);
      EXPECT_EQ(movie.status, 404);
      continue;
    }
    EXPECT_TRUE(testing::isPng(picture.body, 300));
    EXPECT_EQ(movie.status, 200);
    // "FWS" is the signature of an uncompressed Flash movie.
    EXPECT_EQ(movie.body.substr(0, 3), "FWS");
    EXPECT_EQ(movie.contentType, "application/x-shockwave-flash");
  }
  // Without enough missing thumbnails among the chosen pages, the not-found branch above would
  // hardly be exercised.
  EXPECT_GE(missing, 3);
}

TEST_F(ListingPages, PicturesAndGamesDifferFromGameToGame) {
  auto games = site_->catalogue().newestPage(1);
  std::set<std::string> pictures, movies;
  // A set drops equal bodies, so ten entries mean ten different files. The page must list at least
  // ten games.
  for (std::size_t i = 0; i < 10; ++i) {
    pictures.insert(fetch(*site_, games[i]->picturePath(300)).body);
    movies.insert(fetch(*site_, gameFilePath(*games[i])).body);
  }
  EXPECT_EQ(pictures.size(), 10u);
  EXPECT_EQ(movies.size(), 10u);
}

}  // namespace
}  // namespace gb::sample
