// The four listing parsers on small fixture pages: block and field markers,
// derived addresses, name cleaning, fixed ratings, the category pager, and
// broken input (missing markers, truncation, empty and binary bodies).
#include "catalogue/listing_parsers.h"

#include <gtest/gtest.h>

#include <random>

#include "base/encoding.h"
#include "base/gbk_text.h"
#include "fixtures.h"

namespace gb {
namespace {

using testing::readInput;

GameRecord game(std::string id, std::string name, std::string icon, std::string picture, std::string rating,
                std::string address, std::string type = {}) {
  return GameRecord{std::move(id), std::move(name), std::move(icon), std::move(picture), std::move(rating),
                    std::move(address), {}, {}, std::move(type)};
}

const std::string kImg = "http://pic.example.test/img/";
const std::string kFlash = "http://pic.example.test/flash/";

TEST(NewestPage, ReadsBothBlocksWithDerivedAddresses) {
  RecordList hot, newest;
  parseNewestPage(readInput("newest.html"), hot, newest);

  // Hot names are not cleaned; the item without an image is skipped.
  EXPECT_EQ(hot, (RecordList{
                     game("101", "泡泡 龙", kImg + "201107/101_75.jpg", kImg + "201107/101_300.jpg", "10",
                          kFlash + "201107/101.swf"),
                     game("102", "<b>黄金矿工</b>", kImg + "201107/102_75.jpg", kImg + "201107/102_300.jpg", "10",
                          kFlash + "201107/102.swf"),
                 }));
  // "_round" goes whatever its case, every "75" becomes "300" (also inside
  // longer numbers), names lose markup, entities and blanks; the item without
  // a rating is skipped.
  EXPECT_EQ(newest, (RecordList{
                        game("201", "超级赛车2", kImg + "201108/201_75.jpg", kImg + "201108/201_300.jpg", "4",
                             kFlash + "201108/201.swf"),
                        game("1175", "森林冒险", kImg + "201175/1175_75.jpg", kImg + "2011300/11300_300.jpg", "5",
                             kFlash + "2011300/11300.swf"),
                        game("203", "打地鼠朋友", kImg + "201108/203_75.jpg", kImg + "201108/203_300.jpg", "3",
                             kFlash + "201108/203.swf"),
                    }));
}

TEST(NewestPage, WithoutTheHotHeaderYieldsNothingAtAll) {
  std::string page = replaceAll(readInput("newest.html"), "<h2><span>最新热门小游戏</span></h2>", "<h2>热门</h2>");
  RecordList hot, newest;
  parseNewestPage(page, hot, newest);
  EXPECT_TRUE(hot.empty());
  EXPECT_TRUE(newest.empty());
}

TEST(NewestPage, WithoutTheNewestHeaderKeepsTheHotBlock) {
  std::string page = replaceAll(readInput("newest.html"), "<h2><span>最新小游戏</span></h2>", "<h2>新</h2>");
  RecordList hot, newest;
  parseNewestPage(page, hot, newest);
  EXPECT_EQ(hot.size(), 2u);
  EXPECT_TRUE(newest.empty());
}

TEST(NewestPage, AppendsWithoutRemoving) {
  RecordList hot{game("x", "", "", "", "", "")}, newest{game("y", "", "", "", "", "")};
  parseNewestPage(readInput("newest.html"), hot, newest);
  ASSERT_EQ(hot.size(), 3u);
  ASSERT_EQ(newest.size(), 4u);
  EXPECT_EQ(hot[0].id, "x");
  EXPECT_EQ(newest[0].id, "y");
}

TEST(WeekHotPage, RatingKeepsTheRestOfTheHeartTag) {
  RecordList records;
  parseWeekHotPage(readInput("week_hot.html"), records);
  // The third item writes its name link without the blank before ">" and is
  // skipped.
  EXPECT_EQ(records, (RecordList{
                         game("301", "连连看", kImg + "2011/301_75.jpg", kImg + "2011/301_300.jpg", "4\">",
                              kFlash + "2011/301.swf"),
                         game("302", "数独!", kImg + "2011/302_75.jpg", kImg + "2011/302_300.jpg", "2\">★★",
                              kFlash + "2011/302.swf"),
                     }));
}

TEST(CategoryPage, ReadsItemsTypesAndTheLastPage) {
  RecordList records;
  std::string lastPage = "unchanged";
  parseCategoryPage(readInput("category_39.html"), "39", lastPage, records);
  EXPECT_EQ(lastPage, "57");
  EXPECT_EQ(records, (RecordList{
                         game("401", "推箱子经典版", kImg + "2011/401_75.jpg", kImg + "2011/401_300.jpg", "8",
                              kFlash + "2011/401.swf", "益智推箱"),
                         game("402", "魔方", kImg + "2011/402_75.jpg", kImg + "2011/402_300.jpg", "7",
                              kFlash + "2011/402.swf", "益智"),
                     }));
}

// The pager after the previous-page label: n links to pages of this category.
std::string categoryPageWithLinks(int links, const std::string& previousLabel) {
  std::string page = "<ul class=\"mod_game_intro\" id=\"type_generate_result_id\">\n</ul>\n<div>" + previousLabel;
  for (int i = 1; i <= links; ++i) page += "<a href='39_new_" + std::to_string(i + 1) + ".shtml'>x</a>";
  return page + "</div>";
}

TEST(CategoryPage, LastPageNeedsTwelvePieces) {
  struct Case {
    int links;
    const char* previousLabel;
    const char* expected;
  } cases[] = {
      {10, "上一页</span>", "unchanged"},  // 11 pieces: "" and ten links
      {11, "上一页</span>", "12"},         // 12 pieces: the twelfth names page 12
      {14, "上一页</span>", "12"},
      {11, "<a href='39_new_1.shtml'>上一页</a>", "12"},  // the previous page as a link
      {11, "no pager label", "unchanged"},
  };
  for (const Case& c : cases) {
    RecordList records;
    std::string lastPage = "unchanged";
    parseCategoryPage(categoryPageWithLinks(c.links, c.previousLabel), "39", lastPage, records);
    EXPECT_EQ(lastPage, c.expected) << c.links << " links after " << c.previousLabel;
  }
}

TEST(CategoryPage, PagerOfAnotherCategoryDoesNotCount) {
  RecordList records;
  std::string lastPage = "unchanged";
  parseCategoryPage(categoryPageWithLinks(20, "上一页</span>"), "40", lastPage, records);
  EXPECT_EQ(lastPage, "unchanged");
}

TEST(ChildrenPage, ReadsGamesAndSetsThePageCount) {
  RecordList records;
  std::string pageCount;
  parseChildrenPage(utf8ToGbk(readInput("children.html")), pageCount, records);
  EXPECT_EQ(pageCount, "80");
  // Every "50" becomes "300", also inside the id; the rating is the id's last
  // digit; the advertisement without a game link is skipped.
  EXPECT_EQ(records, (RecordList{
                         game("5017", "小熊涂色", kImg + "kid/5017_50.jpg", kImg + "kid/30017_300.jpg", "7",
                              kFlash + "kid/30017.swf", "涂色"),
                         game("5020", "快乐拼图", kImg + "kid/5020_50.jpg", kImg + "kid/30020_300.jpg", "0",
                              kFlash + "kid/30020.swf", "益智"),
                     }));
}

TEST(ChildrenPage, WithoutTheBlockLeavesThePageCount) {
  RecordList records;
  std::string pageCount = "unchanged";
  parseChildrenPage("<html><body>维护中</body></html>", pageCount, records);
  EXPECT_EQ(pageCount, "unchanged");
  EXPECT_TRUE(records.empty());
}

TEST(Items, ABlockEndingRightAtItsLastDelimiterKeepsTheLastItem) {
  std::string page = readInput("week_hot.html");
  page = replaceAll(page, "</dl></li>\n</ul>", "</dl></li></ul>", true);
  RecordList records;
  parseWeekHotPage(page, records);
  EXPECT_EQ(records.size(), 2u);
}

TEST(Items, MarkerInsideATwoByteCharacterDoesNotMatch) {
  // 0xF6 0x3C is one GBK character whose second byte is '<'; that '<' must
  // not start "<img src=".
  std::string page = readInput("week_hot.html");
  std::string fake = "\xF6<img src=\"http://evil.test/x_75.jpg\" alt=";
  page = replaceAll(page, "<img src=\"http://pic.example.test/img/2011/301_75.jpg\" alt=",
                    fake + "<img src=\"http://pic.example.test/img/2011/301_75.jpg\" alt=", true);
  RecordList records;
  parseWeekHotPage(page, records);
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0].iconUrl, "http://pic.example.test/img/2011/301_75.jpg");
}

// Any cut of a page gives a prefix of the records of the whole page: items are
// only read once their closing delimiter has arrived.
TEST(BrokenInput, TruncatedPagesGiveAPrefixOfTheRecords) {
  struct Listing {
    const char* fixture;
    void (*parse)(std::string_view, RecordList&);
  } listings[] = {
      {"newest.html", [](std::string_view p, RecordList& r) { RecordList hot; parseNewestPage(p, hot, r); }},
      {"newest.html", [](std::string_view p, RecordList& r) { RecordList rest; parseNewestPage(p, r, rest); }},
      {"week_hot.html", [](std::string_view p, RecordList& r) { parseWeekHotPage(p, r); }},
      {"category_39.html", [](std::string_view p, RecordList& r) { std::string l; parseCategoryPage(p, "39", l, r); }},
      {"children.html", [](std::string_view p, RecordList& r) { std::string c; parseChildrenPage(p, c, r); }},
  };
  for (const Listing& listing : listings) {
    std::string page = readInput(listing.fixture);
    if (std::string_view(listing.fixture) == "children.html") page = utf8ToGbk(page);
    RecordList whole;
    listing.parse(page, whole);
    ASSERT_FALSE(whole.empty()) << listing.fixture;
    for (std::size_t cut = 0; cut <= page.size(); ++cut) {
      RecordList part;
      listing.parse(std::string_view(page).substr(0, cut), part);
      ASSERT_LE(part.size(), whole.size()) << listing.fixture << " cut at " << cut;
      for (std::size_t i = 0; i < part.size(); ++i)
        ASSERT_EQ(part[i], whole[i]) << listing.fixture << " cut at " << cut;
    }
  }
}

// A page listing far more games than any real one (a fault, or a page made
// to exhaust the program) gives the first kMaxListedGames of its block.
TEST(BrokenInput, AHugeListingGivesAtMostTheCapOfRecords) {
  const std::string fixture = readInput("week_hot.html");
  const std::string header = "id=\"mod_game_list\">";
  const std::size_t list = fixture.find(header);
  ASSERT_NE(list, std::string::npos);
  const std::size_t itemStart = fixture.find("<li", list);
  const std::size_t itemEnd = fixture.find("</li>", itemStart) + 5;
  const std::string item = fixture.substr(itemStart, itemEnd - itemStart);
  std::string page = fixture.substr(0, itemStart);
  for (std::size_t i = 0; i < kMaxListedGames + 500; ++i) page += item;
  page += fixture.substr(itemStart);
  RecordList records;
  parseWeekHotPage(page, records);
  ASSERT_EQ(records.size(), kMaxListedGames);
  RecordList one;
  parseWeekHotPage(fixture, one);
  EXPECT_EQ(records.back(), one.front());
}

TEST(BrokenInput, EmptyAndBinaryBodiesGiveNothing) {
  std::mt19937 random(7);
  std::vector<std::string> bodies{"", std::string(1, '\0'), std::string(4096, '\xFF')};
  for (int i = 0; i < 50; ++i) {
    std::string body(1 + random() % 3000, '\0');
    for (char& c : body) c = static_cast<char>(random());
    bodies.push_back(body);
  }
  for (const std::string& body : bodies) {
    RecordList hot, newest, week, category, children;
    std::string lastPage = "x", pageCount = "x";
    parseNewestPage(body, hot, newest);
    parseWeekHotPage(body, week);
    parseCategoryPage(body, "39", lastPage, category);
    parseChildrenPage(body, pageCount, children);
    EXPECT_TRUE(hot.empty() && newest.empty() && week.empty() && category.empty() && children.empty());
    EXPECT_EQ(lastPage, "x");
    EXPECT_EQ(pageCount, "x");
  }
}

TEST(BrokenInput, BlockMarkerAtTheVeryEndGivesNothing) {
  RecordList records;
  std::string pageCount = "x";
  parseChildrenPage("<div class=\"recom_game_list\" id=\"recom_game_list_id\">", pageCount, records);
  EXPECT_EQ(pageCount, "x");
  EXPECT_TRUE(records.empty());
}

}  // namespace
}  // namespace gb
