// The history and favourites pages as they run: each fill reads the list file,
// orders it newest first, trims it to 40 entries in the file too, and shows
// one page of eight tiles; the pager refills, a tile plays its game.
#include "pages/record_list_page.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>

#include "base/wall_time.h"
#include "catalogue/catalogue_scraper.h"
#include "catalogue/game_index.h"
#include "catalogue/list_file.h"
#include "catalogue/record_files_writer.h"
#include "net/dispatching_wait.h"
#include "held_pictures.h"
#include "record_list_fixture.h"
#include "pages/favourites_page.h"
#include "pages/history_page.h"
#include "pages/list_page_records.h"
#include "pages/page_controls.h"
#include "platform/messages.h"
#include "support/local_server.h"
#include "skin/keyboard_focus.h"
#include "support/file_size_limit.h"
#include "support/pixels.h"

namespace gb::test {
namespace {

// One section of a list file as the program writes it (CR LF, keys in their
// order). An empty time or count leaves its key out.
struct Entry {
  std::string id;
  std::string name;
  std::string time;   // "最后" in the history, "时间" in the favourites
  std::string count;  // "次数", history only
};

std::string commonKeys(const Entry& e) {
  return "[" + e.id + "]\r\n名称=" + e.name + "\r\n图标=\r\n图片=\r\n星级=3\r\n地址=http://127.0.0.1/" + e.id +
         ".swf\r\n";
}

std::string historySection(const Entry& e) {
  std::string s = commonKeys(e);
  if (!e.time.empty()) s += "最后=" + e.time + "\r\n";
  if (!e.count.empty()) s += "次数=" + e.count + "\r\n";
  return s;
}

std::string favouriteSection(const Entry& e) {
  std::string s = commonKeys(e);
  if (!e.time.empty()) s += "时间=" + e.time + "\r\n";
  return s;
}

std::string seconds(const WallTime& time) { return std::to_string(secondsSince1970(time)); }

// Entry k (1-based) of a generated list: "g<k>", played or added at base + k.
Entry numbered(int k, std::int64_t base = kFixedNow) {
  return {"g" + std::to_string(k), "Game " + std::to_string(k), std::to_string(base + k), "1"};
}

class RecordListPageTest : public RecordListTest<RecordListPage> {
 protected:
  void closePages() override {
    page.reset();
    closeGameIndex();
  }

  void writeFile(const std::string& relative, const std::string& bytes) {
    std::filesystem::create_directories(cachePath(relative).parent_path());
    std::ofstream(cachePath(relative), std::ios::binary) << bytes;
  }
  std::string readFile(const std::string& relative) {
    std::ifstream in(cachePath(relative), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  void writeHistory(const std::vector<Entry>& entries) {
    std::string bytes;
    for (const Entry& e : entries) bytes += historySection(e);
    writeFile(kHistoryFile, bytes);
  }
  void writeFavourites(const std::vector<Entry>& entries) {
    std::string bytes;
    for (const Entry& e : entries) bytes += favouriteSection(e);
    writeFile(kFavouritesFile, bytes);
  }

  void openHistory() { show(HistoryPage::open(host, *player)); }
  void openFavourites() { show(FavouritesPage::open(host, *player)); }
  void show(std::unique_ptr<RecordListPage> opened) {
    page = std::move(opened);
    ASSERT_NE(page->window(), 0u);
    attachAndShow(page->window());
    settle();
  }

  std::vector<std::string> recordIds() {
    std::vector<std::string> ids;
    for (const GameRecord& r : page->records()) ids.push_back(r.id);
    return ids;
  }
  // Pager positions whose caption is orange.
  std::vector<int> highlighted() {
    std::vector<int> positions;
    const std::vector<Button>& buttons = record(page->window()).controls.buttons;
    for (std::size_t i = 0; i < buttons.size(); ++i)
      if (buttons[i].style.colourNormal == kHighlightTextColour) positions.push_back(static_cast<int>(i) + 1);
    return positions;
  }
  std::uint32_t pixel(int x, int y) { return headless->pixel(page->window(), x, y); }

};

TEST_F(RecordListPageTest, HistoryPageLaysOutFrameBannerPagerAndTiles) {
  openHistory();
  const SkinWindow& window = record(page->window());
  EXPECT_EQ(window.kind, kWindowPage);
  ASSERT_EQ(window.shapes.frameRects.size(), 1u);
  EXPECT_EQ(window.shapes.frameRects[0].box, (Box{5, 5, 110, 457}));

  ASSERT_EQ(window.controls.labels.size(), 2u);
  const Label& note = window.controls.labels[1];
  EXPECT_EQ(note.name, page->note());
  EXPECT_EQ(note.box, listNoteBox());
  EXPECT_EQ(note.centred, 1);
  const Label& banner = window.controls.labels[0];
  EXPECT_EQ(banner.caption, "Ad Text");
  EXPECT_EQ(banner.box, (Box{125, 405, 666, 24}));
  EXPECT_EQ(banner.bordered, 1);
  EXPECT_EQ(banner.centred, 1);
  EXPECT_EQ(banner.background, -1);
  EXPECT_EQ(banner.style.size, 20);
  EXPECT_EQ(banner.style.fontStyle, 1) << "bold";

  struct ButtonRow {
    std::string caption;
    Box box;
  };
  const ButtonRow buttons[] = {
      {"到首页", {125, 438, 70, 25}}, {"上一页", {230, 438, 70, 25}}, {"下一页", {616, 438, 70, 25}},
      {"到尾页", {721, 438, 70, 25}}, {"1", {333, 438, 30, 25}},      {"2", {388, 438, 30, 25}},
      {"3", {443, 438, 30, 25}},      {"4", {498, 438, 30, 25}},      {"5", {553, 438, 30, 25}},
  };
  ASSERT_EQ(window.controls.buttons.size(), 9u);
  ASSERT_EQ(page->pagerButtons().size(), 9u);
  for (std::size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(window.controls.buttons[i].caption, buttons[i].caption) << i;
    EXPECT_EQ(window.controls.buttons[i].box, buttons[i].box) << i;
    EXPECT_EQ(window.controls.buttons[i].name, page->pagerButtons()[i]) << i;
  }

  const Box tiles[] = {{125, 5, 326, 90},   {465, 5, 326, 90},   {125, 105, 326, 90}, {465, 105, 326, 90},
                       {125, 205, 326, 90}, {465, 205, 326, 90}, {125, 305, 326, 90}, {465, 305, 326, 90}};
  ASSERT_EQ(window.controls.tiles.size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(window.controls.tiles[i].box, tiles[i]) << "slot " << i + 1;
    EXPECT_EQ(window.controls.tiles[i].name, page->tiles()[i]);
  }
  EXPECT_EQ(page->pageNumber(), 1);
  EXPECT_EQ(highlighted(), std::vector<int>{5}) << "number button 1 is orange after the first fill";
}

// Every fill hands the records it shows to the catalogue index, newest first.
TEST_F(RecordListPageTest, EachFillIsRememberedByTheCatalogueIndex) {
  openGameIndex();
  waitForGameIndex();  // opened on empty files: nothing rebuilt
  writeFavourites({numbered(1), numbered(2)});
  openFavourites();
  waitForGameIndex();
  const FoundGames found = findGames("game ");
  ASSERT_EQ(found.games.size(), 2u);
  EXPECT_EQ(found.games[0].id, "g2");
  EXPECT_EQ(found.games[1].id, "g1");
  EXPECT_EQ(found.games[0].name, "Game 2");
}

TEST_F(RecordListPageTest, HistoryListsNewestFirstWithTiesAsTheExchangeLeavesThem) {
  // "a", "b" and "c" share one time; among the other entries the exchange
  // leaves them as a, c, b: neither file order nor its reverse.
  const std::string tie = std::to_string(kFixedNow + 1);
  std::vector<Entry> entries = {{"a", "A", tie, "1"}, {"b", "B", tie, "1"}, {"c", "C", tie, "1"}};
  // Nine more, newer than those three, in scrambled file order.
  for (int k : {5, 9, 4, 12, 7, 6, 11, 8, 10}) entries.push_back(numbered(k));
  writeHistory(entries);
  openHistory();
  const std::vector<std::string> expected = {"g12", "g11", "g10", "g9", "g8", "g7", "g6", "g5", "g4", "a", "c", "b"};
  EXPECT_EQ(recordIds(), expected);
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"Game 12", "Game 11", "Game 10", "Game 9", "Game 8", "Game 7",
                                                    "Game 6", "Game 5"}));
  clickPager(3);  // "下一页": the ninth newest is page 2, slot 1
  EXPECT_EQ(page->pageNumber(), 2);
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"Game 4", "A", "C", "B", "", "", "", ""}));
}

// Cap: the 40 newest stay, the other sections go from the file, and nothing
// else of the file changes (a comment and a garbage line stay put); the next
// fill reads 40 and rewrites nothing.
TEST_F(RecordListPageTest, CapKeepsTheFortyNewestAndRemovesOnlyTheOthersFromTheFile) {
  struct Case {
    std::string name;
    std::string file;
    int entries;
    std::function<std::unique_ptr<RecordListPage>(WindowHandle, Player&)> open;
    std::function<std::string(const Entry&)> section;
  };
  const Case cases[] = {
      {"history", kHistoryFile, 45, HistoryPage::open, historySection},
      {"favourites", kFavouritesFile, 41, FavouritesPage::open, favouriteSection},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // File order: g1 ... gN, times scrambled so that the oldest are spread out.
    std::vector<Entry> entries;
    for (int k = 1; k <= c.entries; ++k) entries.push_back(numbered(k, kFixedNow));
    for (int k = 0; k < c.entries; ++k)
      entries[static_cast<std::size_t>(k)].time = std::to_string(kFixedNow + (k * 7) % c.entries);
    std::string before = "; kept comment\r\n", after = before;
    std::vector<std::string> oldest;  // times below n - 40
    for (std::size_t k = 0; k < entries.size(); ++k) {
      const std::string section = c.section(entries[k]) + (k == 3 ? "garbage line\r\n" : "");
      before += section;
      const bool old = std::stoll(entries[k].time) - kFixedNow < c.entries - 40;
      if (old)
        oldest.push_back(entries[k].id);
      else
        after += section;
    }
    ASSERT_EQ(oldest.size(), static_cast<std::size_t>(c.entries - 40));
    writeFile(c.file, before);
    const std::string historyBefore = c.name == "favourites" ? readFile(kHistoryFile) : "";

    show(c.open(host, *player));
    EXPECT_EQ(page->records().size(), 40u);
    for (const GameRecord& r : page->records())
      EXPECT_EQ(std::find(oldest.begin(), oldest.end(), r.id), oldest.end()) << r.id;
    EXPECT_EQ(readFile(c.file), after);
    if (c.name == "favourites") {
      EXPECT_EQ(readFile(kHistoryFile), historyBefore) << "the history is not touched";
    }

    const auto written = std::filesystem::last_write_time(cachePath(c.file));
    clickPager(1);
    EXPECT_EQ(page->records().size(), 40u);
    EXPECT_EQ(readFile(c.file), after);
    EXPECT_EQ(std::filesystem::last_write_time(cachePath(c.file)), written);
    page.reset();
  }
}

TEST_F(RecordListPageTest, TilesShowNameCountAndTimeWithTheirCaptions) {
  const std::string time = seconds({2010, 3, 3, 9, 5, 0});
  writeHistory({{"101", "植物大战僵尸", time, "3"}, {"102", "黄金矿工", seconds({2011, 12, 31, 0, 0, 7}), "12"}});
  writeFavourites({{"101", "植物大战僵尸", seconds({2012, 1, 2, 0, 0, 0}), ""},
                   {"205", "从未玩过", seconds({2012, 1, 2, 13, 0, 0}), ""}});
  struct Case {
    std::string name;
    std::function<std::unique_ptr<RecordListPage>(WindowHandle, Player&)> open;
    std::vector<std::vector<std::string>> texts;  // slots 1 and 2
  };
  const Case cases[] = {
      {"history",
       HistoryPage::open,
       {{"黄金矿工", "已玩次数: 12 次", "最后游戏: 2011年12月31日0时0分7秒"},
        {"植物大战僵尸", "已玩次数: 3 次", "最后游戏: 2010年3月3日9时5分"}}},
      {"favourites",
       FavouritesPage::open,
       {{"从未玩过", "已玩次数:  次", "收藏时间: 2012年1月2日13时"},
        {"植物大战僵尸", "已玩次数: 3 次", "收藏时间: 2012年1月2日"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    show(c.open(host, *player));
    EXPECT_EQ(tileTexts(1), c.texts[0]);
    EXPECT_EQ(tileTexts(2), c.texts[1]);
    EXPECT_EQ(tileTexts(3), (std::vector<std::string>{"", "", ""}));
    page.reset();
  }
}

// Three entries: three white, bordered tiles with their thumbnails; five
// slots in the page's background colour, without border, on screen too.
TEST_F(RecordListPageTest, EmptySlotsTakeThePageBackgroundColour) {
  writeHistory({numbered(1), numbered(2), numbered(3)});
  for (const char* id : {"g1", "g2", "g3"}) writeFile(thumbnailCacheFile(id, 0), solidPng(77, 77, kRed));
  openHistory();
  const Colour background = record(page->window()).look.backgroundColour;
  for (int slot = 1; slot <= 8; ++slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    const Tile& t = tile(slot);
    const Box box = listTileBox(slot);
    if (slot <= 3) {
      EXPECT_EQ(t.bordered, 1);
      EXPECT_EQ(t.state, kStateNormal);
      EXPECT_EQ(t.fillNormal, 0xFFFFFF);
      EXPECT_EQ(t.fillHover, 0xECECEC);
      EXPECT_EQ(t.fillSelected, 0xFFFFFF);
      EXPECT_EQ(t.picture, solidPng(77, 77, kRed));
      EXPECT_TRUE(near(pixel(box.left + 44, box.top + 44), kRed)) << "the thumbnail";
      EXPECT_TRUE(near(pixel(box.left + 315, box.top + 20), kWhite)) << "the fill";
    } else {
      EXPECT_EQ(t.bordered, 0);
      EXPECT_EQ(t.fillNormal, background);
      EXPECT_EQ(t.fillHover, background);
      EXPECT_EQ(t.fillSelected, background);
      EXPECT_TRUE(t.picture.empty());
      EXPECT_TRUE(near(pixel(box.left + 44, box.top + 44), pixel(120, 200))) << "inside the slot";
      EXPECT_TRUE(near(pixel(box.left, box.top + 45), pixel(120, 200))) << "where a border would be";
    }
  }
  headless->savePng(host, std::string(GB_TEST_ARTEFACTS) + "/pages/history_three_entries.png");
}

TEST_F(RecordListPageTest, PagerMovesAcrossFivePagesAndMarksTheCurrentNumber) {
  std::vector<Entry> entries;
  for (int k = 1; k <= 12; ++k) entries.push_back(numbered(k));
  writeHistory(entries);
  openHistory();
  struct Step {
    int position;  // 1 to 4 navigation, 5 to 9 numbers 1 to 5
    int page;
    std::string firstName;  // slot 1 after the click
  };
  const Step steps[] = {
      {2, 1, "Game 12"},  // "上一页" on page 1: nothing
      {3, 2, "Game 4"},
      {3, 3, ""},
      {4, 5, ""},
      {3, 5, ""},  // "下一页" on page 5: nothing
      {2, 4, ""},
      {1, 1, "Game 12"},
      {6, 2, "Game 4"},  // number button "2"
      {9, 5, ""},
      {5, 1, "Game 12"},
  };
  int previous = 1;
  for (const Step& s : steps) {
    SCOPED_TRACE("button " + std::to_string(s.position));
    clickPager(s.position);
    EXPECT_EQ(page->pageNumber(), s.page);
    EXPECT_EQ(tile(1).firstText, s.firstName);
    EXPECT_EQ(highlighted(), std::vector<int>{4 + s.page});
    if (previous != s.page) {
      const Button& left = record(page->window()).controls.buttons.at(static_cast<std::size_t>(3 + previous));
      EXPECT_EQ(left.style.colourNormal, kPlainTextColour) << "the previous page's number turns grey";
    }
    previous = s.page;
  }
}

// A pager click rereads the file: a game played meanwhile shows up at the
// front.
TEST_F(RecordListPageTest, PagerClickRereadsTheFile) {
  writeHistory({numbered(1), numbered(2)});
  openHistory();
  ASSERT_EQ(recordIds(), (std::vector<std::string>{"g2", "g1"}));
  writeHistory({{"g1", "Game 1", std::to_string(kFixedNow + 9), "2"}, numbered(2), numbered(3)});
  EXPECT_EQ(recordIds(), (std::vector<std::string>{"g2", "g1"}));
  clickPager(1);
  EXPECT_EQ(recordIds(), (std::vector<std::string>{"g1", "g3", "g2"}));
  EXPECT_EQ(tileTexts(1)[1], "已玩次数: 2 次");
}

TEST_F(RecordListPageTest, FavouritesTakeThePlayCountFromTheHistoryFile) {
  // 41 history entries: the history page's cap drops the oldest, "g1".
  std::vector<Entry> history;
  for (int k = 1; k <= 41; ++k) history.push_back({"g" + std::to_string(k), "", std::to_string(kFixedNow + k), "3"});
  writeHistory(history);
  writeFavourites({{"g1", "Game 1", std::to_string(kFixedNow + 2), ""},
                   {"g41", "Game 41", std::to_string(kFixedNow + 1), ""},
                   {"x", "Never played", std::to_string(kFixedNow), ""}});
  openFavourites();
  EXPECT_EQ(recordIds(), (std::vector<std::string>{"g1", "g41", "x"}));
  EXPECT_EQ(page->records()[0].playCount, "3");
  EXPECT_EQ(tileTexts(1)[1], "已玩次数: 3 次");
  EXPECT_EQ(tileTexts(3)[1], "已玩次数:  次");

  auto historyPage = HistoryPage::open(host, *player);
  ASSERT_TRUE(pumpUntil([&] { return historyPage->workerIdle(); }));
  EXPECT_EQ(historyPage->records().size(), 40u);
  historyPage.reset();
  clickPager(1);
  EXPECT_EQ(recordIds(), (std::vector<std::string>{"g1", "g41", "x"})) << "the favourites keep the game";
  EXPECT_EQ(tileTexts(1)[1], "已玩次数:  次") << "its play count went with its history section";
  EXPECT_EQ(tileTexts(2)[1], "已玩次数: 3 次");
}

// Files the program did not write: the page shows what it can, the time of
// an entry without a number is 1970, and the file stays as it was.
TEST_F(RecordListPageTest, GarbageFilesShowWhatTheyCanAndStayUntouched) {
  struct Case {
    std::string name;
    std::string bytes;
    std::vector<std::string> ids;
    std::vector<std::string> thirdTexts;
  };
  const Case cases[] = {
      {"garbage only", "\x01\x02 not ini\r\n=\r\n]x[\r\n\xff\xfe\r\n", {}, {}},
      {"keys before any section", "名称=x\r\n最后=5\r\n", {}, {}},
      {"missing keys", "[a]\r\n[b]\r\n名称=B\r\n", {"b", "a"}, {"最后游戏: 1970年1月1日", "最后游戏: 1970年1月1日"}},
      {"times that are not numbers",
       "[a]\r\n最后=abc\r\n[b]\r\n最后=12abc\r\n[c]\r\n最后=-60\r\n[d]\r\n最后=\r\n",
       {"b", "d", "a", "c"},
       {"最后游戏: 1970年1月1日0时0分12秒", "最后游戏: 1970年1月1日", "最后游戏: 1970年1月1日",
        "最后游戏: 1969年12月31日23时59分"}},
      {"duplicate sections",
       "[a]\r\n名称=First\r\n最后=100\r\n[b]\r\n最后=50\r\n[a]\r\n名称=Second\r\n最后=10\r\nnoise\r\n",
       {"a", "b"},
       {"最后游戏: 1970年1月1日0时1分40秒", "最后游戏: 1970年1月1日0时0分50秒"}},
      {"unterminated last line and blanks",
       "[a]\n 名称 =  Spaced  \n最后= 30",
       {"a"},
       {"最后游戏: 1970年1月1日0时0分30秒"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(kHistoryFile, c.bytes);
    openHistory();
    EXPECT_EQ(recordIds(), c.ids);
    for (std::size_t k = 0; k < c.thirdTexts.size(); ++k)
      EXPECT_EQ(tile(static_cast<int>(k) + 1).thirdText, c.thirdTexts[k]);
    for (std::size_t slot = c.ids.size() + 1; slot <= 8; ++slot) EXPECT_EQ(tile(static_cast<int>(slot)).bordered, 0);
    clickPager(4);
    clickPager(1);
    EXPECT_EQ(readFile(kHistoryFile), c.bytes);
    page.reset();
  }
}

// Without a readable list file the page shows eight empty slots and still
// offers five pages; the fill writes nothing, so a missing file stays missing
// and one that cannot be read is never replaced, not even by a trim.
TEST_F(RecordListPageTest, MissingOrUnreadableFileShowsEightEmptySlotsAndStaysAsItWas) {
  for (const bool unreadable : {false, true}) {
    SCOPED_TRACE(unreadable ? "unreadable" : "missing");
    if (unreadable) std::filesystem::create_directories(cachePath(kFavouritesFile) / "inside");
    openFavourites();
    EXPECT_TRUE(page->records().empty());
    for (int slot = 1; slot <= 8; ++slot) EXPECT_EQ(tile(slot).bordered, 0) << slot;
    clickPager(4);
    EXPECT_EQ(page->pageNumber(), 5);
    EXPECT_EQ(highlighted(), std::vector<int>{9});
    if (unreadable) {
      EXPECT_FALSE(dropSections(cachePath(kFavouritesFile), {"g1"}));
      EXPECT_TRUE(std::filesystem::is_directory(cachePath(kFavouritesFile) / "inside"));
    } else {
      EXPECT_FALSE(std::filesystem::exists(cachePath(kFavouritesFile)));
    }
    page.reset();
  }
}

// A refill of the page shown (the tab selected again) rereads the file and
// stays on that page; one asked during a fill runs when the fill ends.
TEST_F(RecordListPageTest, RefillingTheShownPageRereadsTheFileOnThatPage) {
  std::vector<Entry> entries;
  for (int k = 1; k <= 10; ++k) entries.push_back(numbered(k));
  writeHistory(entries);
  openHistory();
  clickPager(3);
  ASSERT_EQ(page->pageNumber(), 2);
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"Game 2", "Game 1", "", "", "", "", "", ""}));
  entries.push_back(numbered(11));
  writeHistory(entries);
  page->refillShownPage();
  settle();
  EXPECT_EQ(page->pageNumber(), 2);
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"Game 3", "Game 2", "Game 1", "", "", "", "", ""}));
  EXPECT_EQ(highlighted(), std::vector<int>{6});
}

// The note in the frame: there while the page has no game, gone with the
// first, back when the file empties.
TEST_F(RecordListPageTest, AnEmptyPageSaysSoInItsFrame) {
  struct Case {
    const char* what;
    bool favourites;
    std::vector<Entry> entries;
    std::string note;
  };
  const Case cases[] = {
      {"no history", false, {}, "还没有玩过游戏"},
      {"a history", false, {numbered(1)}, ""},
      {"no favourites", true, {}, "还没有收藏游戏"},
      {"a favourite", true, {numbered(1)}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.favourites) {
      writeFavourites(c.entries);
      openFavourites();
    } else {
      writeHistory(c.entries);
      openHistory();
    }
    EXPECT_EQ(ControlAccess::getLabelCaption(page->window(), page->note()), c.note);
    if (c.entries.empty()) {
      // Drawn: the note's box holds text-coloured pixels.
      const Box box = listNoteBox();
      bool drawn = false;
      for (int y = box.top; y < box.top + box.height && !drawn; ++y)
        for (int x = box.left; x < box.left + box.width && !drawn; ++x) drawn = (pixel(x, y) & 0xFF) < 0xA0;
      EXPECT_TRUE(drawn);
    }
    c.favourites ? writeFavourites({}) : writeHistory({});
    clickPager(1);
    EXPECT_EQ(ControlAccess::getLabelCaption(page->window(), page->note()),
              c.favourites ? "还没有收藏游戏" : "还没有玩过游戏");
    page.reset();
  }
}

// A game started from a tile is listed afresh a moment later: the played
// game comes to the front. Until then the clicked tile stays selected, so
// the second click of a double click plays nothing more.
TEST_F(RecordListPageTest, AGameStartedFromATileRefillsThePageAMomentLater) {
  writeHistory({numbered(1), numbered(2), numbered(3)});
  openHistory();
  ASSERT_EQ(shownNames()[1], "Game 2");
  clickTile(2);
  EXPECT_EQ(openedGame().id, "g2");
  const StartNumber starts = playerStarts();
  clickTile(2);
  EXPECT_EQ(playerStarts(), starts);
  EXPECT_EQ(shownNames()[0], "Game 3") << "not yet refilled";

  headless->advanceTime(kRefillAfterStartMs - 1);
  settle();
  EXPECT_EQ(shownNames()[0], "Game 3");
  headless->advanceTime(1);
  settle();
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"Game 2", "Game 3", "Game 1", "", "", "", "", ""}));
  EXPECT_EQ(tileTexts(1)[1], "已玩次数: 2 次");
  EXPECT_EQ(tile(2).state, kStateNormal) << "the refill clears the selection";
  EXPECT_FALSE(headless->hasTimer(page->window(), kRefillTimerId)) << "once per start";
  headless->advanceTime(10 * kRefillAfterStartMs);
  clickTile(5);  // an empty slot starts nothing and asks for no refill
  EXPECT_FALSE(headless->hasTimer(page->window(), kRefillTimerId));
}

// A tile plays its game once; clicked again it is still selected and does
// nothing until a fill clears the selection. Empty slots do nothing.
TEST_F(RecordListPageTest, TileClickPlaysItsGameOnceUntilTheNextFill) {
  writeFavourites({numbered(1), numbered(2)});
  openFavourites();
  const GameRecord second = page->records()[1];
  EXPECT_EQ(second.id, "g1");
  clickTile(2);
  EXPECT_EQ(openedGame(), second) << "all nine texts, the shown count and time among them";
  EXPECT_EQ(tile(2).state, kStateSelected);
  EXPECT_EQ(readListFile(cachePath(kHistoryFile)).size(), 1u) << "the start was recorded in the history";

  const StartNumber starts = playerStarts();
  clickTile(2);
  EXPECT_EQ(playerStarts(), starts) << "a selected tile does nothing";

  clickPager(1);
  EXPECT_EQ(tile(2).state, kStateNormal) << "the fill clears the selection";
  clickTile(2);
  EXPECT_EQ(openedGame().id, "g1");
  EXPECT_EQ(openedGame().playCount, "1") << "the count is read again at the fill";

  const StartNumber startsBeforeEmptySlot = playerStarts();
  clickTile(5);
  EXPECT_EQ(playerStarts(), startsBeforeEmptySlot) << "an empty slot does nothing";
}

// A fill waits for missing thumbnails while events go on; a pager click that
// arrives meanwhile is ignored, so the fill ends on its own page with its own
// tiles intact.
TEST_F(RecordListPageTest, PagerClickDuringAFillIsIgnored) {
  const DispatchingWaitScope dispatching;
  std::atomic<bool> armed{false}, delivered{false};
  platform::WindowSpec spec;  // marks the end of the posted click in the queue
  spec.proc = [&delivered](WindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    if (message == msg::User) delivered = true;
    return platform::backend().defaultWindowProc(window, message, wParam, lParam);
  };
  const WindowHandle marker = platform::backend().createWindow(spec);
  WindowHandle pageWindow = 0;
  const Box last = fivePagerButtonBox(4);
  LocalServer pictures([&](httplib::Server& server) {
    server.Get("/pic.png", [&](const httplib::Request&, httplib::Response& response) {
      // An empty body: a failure, cached as an empty file for a day.
      response.set_content("", "image/png");
      if (!armed.exchange(false)) return;
      platform::backend().postMessage(pageWindow, msg::LeftButtonDown, 0,
                                      msg::pointParam(centreX(last), centreY(last)));
      platform::backend().postMessage(pageWindow, msg::LeftButtonUp, 0, msg::pointParam(centreX(last), centreY(last)));
      platform::backend().postMessage(marker, msg::User, 0, 0);
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (!delivered && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
  });
  writeFile(kHistoryFile,
            "[a]\r\n名称=A\r\n图标=" + pictures.url("/pic.png") + "\r\n最后=5\r\n[b]\r\n名称=B\r\n最后=4\r\n");
  openHistory();
  pageWindow = page->window();
  std::filesystem::remove(cachePath(thumbnailCacheFile("a", 0)));  // so the next fill asks again
  armed = true;
  clickPager(1);
  EXPECT_TRUE(delivered) << "the click arrived during the fill";
  EXPECT_FALSE(armed);
  EXPECT_EQ(page->pageNumber(), 1);
  EXPECT_EQ(highlighted(), std::vector<int>{5});
  EXPECT_EQ(recordIds(), (std::vector<std::string>{"a", "b"}));
  for (int slot : {1, 2}) {
    EXPECT_EQ(tile(slot).bordered, 1) << slot;
    EXPECT_EQ(tile(slot).secondText, "已玩次数:  次") << slot;
  }
  clickPager(4);
  EXPECT_EQ(page->pageNumber(), 5) << "after the fill the pager works again";
}

// A game played after the last fill moves every game one slot on at the next
// fill. While that fill waits for the new first picture, the tiles still show
// the games of the previous fill: a click on them plays nothing (not the
// game the new list has at that slot) and writes nothing to the history.
TEST_F(RecordListPageTest, DuringAFillATileBeingReplacedPlaysNothing) {
  const DispatchingWaitScope dispatching;
  HeldPictures pictures;
  std::string bytes;
  for (int k = 1; k <= 16; ++k) {
    const Entry e = numbered(k);
    pictures.release(e.id);
    bytes += "[" + e.id + "]\r\n名称=" + e.name + "\r\n图标=" + pictures.base() + "/" + e.id + ".png\r\n最后=" + e.time +
             "\r\n次数=1\r\n";
  }
  writeFile(kHistoryFile, bytes);
  openHistory();
  ASSERT_EQ(shownNames().front(), "Game 16");
  ASSERT_EQ(shownNames().back(), "Game 9");
  const int askedBefore = pictures.asked();
  const Entry played = numbered(17);  // held: the fill stops before tile 1
  writeFile(kHistoryFile, bytes + "[g17]\r\n名称=" + played.name + "\r\n图标=" + pictures.base() + "/g17.png\r\n最后=" +
                              played.time + "\r\n次数=1\r\n");

  struct Seen {
    std::vector<std::string> names;
    GameRecord player;
    bool busy = false;
  } during;
  const WindowHandle window = page->window();
  std::thread clicker([&] {
    while (pictures.asked() == askedBefore) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    for (int slot : {1, 8}) {
      const Box box = listTileBox(slot);
      platform::backend().postMessage(window, msg::LeftButtonDown, 0, msg::pointParam(box.left + 250, box.top + 20));
      platform::backend().postMessage(window, msg::LeftButtonUp, 0, msg::pointParam(box.left + 250, box.top + 20));
    }
    platform::backend().invokeOnUiThread([&] { during = {shownNames(), openedGame(), page->busy()}; });
    pictures.releaseAll();
  });
  clickPager(1);
  clicker.join();

  EXPECT_TRUE(during.busy);
  EXPECT_EQ(during.names.front(), "Game 16") << "the tiles still showed the previous fill";
  EXPECT_EQ(during.player, GameRecord{}) << "a tile being replaced plays nothing";
  const ListFile history = loadListFile(cachePath(kHistoryFile));
  for (const std::string id : {"g9", "g10", "g16", "g17"}) EXPECT_EQ(history.value(id, "次数"), "1") << id;
  EXPECT_EQ(shownNames().front(), "Game 17");
  EXPECT_EQ(shownNames().back(), "Game 10");
  clickTile(8);
  EXPECT_EQ(openedGame().id, "g10");
}

// The page destroyed by an event dispatched while its fill waits for a
// thumbnail on the UI thread: the fill comes back to a page that is gone and
// touches nothing of it, nor of the history file.
TEST_F(RecordListPageTest, PageDestroyedDuringItsThumbnailFillIsLeftAlone) {
  const DispatchingWaitScope dispatching;
  HeldPictures pictures;
  pictures.release("g1");
  const std::string first = "[g1]\r\n名称=Game 1\r\n图标=" + pictures.base() + "/g1.png\r\n最后=1\r\n";
  writeFile(kHistoryFile, first);
  openHistory();
  const std::string both = first + "[g2]\r\n名称=Game 2\r\n图标=" + pictures.base() + "/g2.png\r\n最后=2\r\n";
  writeFile(kHistoryFile, both);
  const int askedBefore = pictures.asked();
  const WindowHandle window = page->window();
  std::thread closer([&] {
    while (pictures.asked() == askedBefore) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    platform::backend().invokeOnUiThread([&] { page.reset(); });
    pictures.releaseAll();
  });
  clickPager(1);  // the refill waits for the picture of "g2", now first
  closer.join();
  EXPECT_EQ(page, nullptr);
  EXPECT_FALSE(headless->isWindow(window));
  EXPECT_EQ(readFile(kHistoryFile), both);
}

}  // namespace
}  // namespace gb::test

namespace gb::test {
namespace {

namespace k = msg::key;

// The keys of the record-list pages: Delete on a focused tile, PgUp and PgDn.
class RecordListKeysTest : public RecordListPageTest {
 protected:
  // Presses the key and waits for the fill it may have asked for.
  std::intptr_t key(std::uintptr_t code, std::intptr_t modifiers = 0) {
    const std::intptr_t result = headless->pressKey(page->window(), code, modifiers);
    settle();
    return result;
  }
  void focusTile(int slot) { KeyboardFocus::focusControl(page->window(), {FocusKind::Tile, slot}); }
  // The program's message boxes open now: their texts.
  std::vector<std::string> boxTexts() {
    std::vector<std::string> texts;
    for (WindowHandle w : headless->topLevelWindows()) {
      if (w == host) continue;
      for (WindowHandle child : headless->children(w))
        if (headless->isEdit(child)) texts.push_back(headless->editText(child));
    }
    return texts;
  }
  WindowHandle box() {
    for (WindowHandle w : headless->topLevelWindows())
      if (w != host) return w;
    return 0;
  }
  void answer(std::uintptr_t code) {
    ASSERT_NE(box(), 0u);
    headless->pressKey(box(), code);
    headless->dispatchPending();
    settle();
  }
  std::vector<std::string> sections(const char* file) { return loadListFile(cachePath(file)).sectionNames(); }

  const std::vector<Entry> games{{"101", "连连看", "1000", "2"}, {"102", "泡泡龙", "900", "1"},
                                 {"103", "俄罗斯方块", "800", "5"}};
};

// Tab from the start reaches the tiles after the frame's tab; Delete asks
// about the game the tile shows, Escape keeps it, Enter removes exactly its
// section and the page shows the rest with the focus where it was.
TEST_F(RecordListKeysTest, DeleteAsksAndRemovesTheFocusedGameFromTheHistory) {
  writeHistory(games);
  openHistory();
  for (int i = 0; i < 3; ++i) key(k::Tab);
  ASSERT_EQ(KeyboardFocus::focusedControl(page->window()).control, (FocusedControl{FocusKind::Tile, 2}));
  EXPECT_EQ(key(k::Delete), 1);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"确定要从游戏记录中删除《泡泡龙》吗?"});
  EXPECT_EQ(headless->caption(box()), "删除游戏");
  answer(k::Escape);
  EXPECT_TRUE(boxTexts().empty());
  EXPECT_EQ(sections(kHistoryFile), (std::vector<std::string>{"101", "102", "103"}));

  key(k::Delete);
  answer(k::Enter);
  EXPECT_EQ(sections(kHistoryFile), (std::vector<std::string>{"101", "103"}));
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"连连看", "俄罗斯方块", "", "", "", "", "", ""}));
  EXPECT_EQ(KeyboardFocus::focusedControl(page->window()).control, (FocusedControl{FocusKind::Tile, 2}));
  EXPECT_TRUE(boxTexts().empty()) << "a removal that was written is not confirmed";
}

TEST_F(RecordListKeysTest, DeleteRemovesAFavouriteAndLeavesTheHistoryAlone) {
  writeFavourites(games);
  writeHistory(games);
  openFavourites();
  focusTile(1);
  key(k::Delete);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"确定要从我的收藏中删除《连连看》吗?"});
  answer(k::Enter);
  EXPECT_EQ(sections(kFavouritesFile), (std::vector<std::string>{"102", "103"}));
  EXPECT_EQ(sections(kHistoryFile), (std::vector<std::string>{"101", "102", "103"}));
  EXPECT_EQ(tile(1).firstText, "泡泡龙");
}

// Another process holds the lock on Data/: the removal is held, the UI goes
// on at once, and the game leaves the file once the lock is released.
TEST_F(RecordListKeysTest, ARemovalWhileAnotherProcessHoldsTheLockIsHeldUntilItFrees) {
  writeFavourites(games);
  openFavourites();
  const int other = ::open(cachePath("Data").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);
  focusTile(1);
  key(k::Delete);
  answer(k::Enter);
  EXPECT_TRUE(boxTexts().empty()) << "a held removal is not reported as failed";
  EXPECT_EQ(sections(kFavouritesFile), (std::vector<std::string>{"101", "102", "103"}));
  ::close(other);
  ASSERT_TRUE(recordFilesWriter().finish(10000));
  EXPECT_EQ(sections(kFavouritesFile), (std::vector<std::string>{"102", "103"}));
  clickPager(1);
  EXPECT_EQ(tile(1).firstText, "泡泡龙");
}

// The list file cannot be rewritten (the disk is full): the user is told,
// and the file and the tiles stay as they were.
TEST_F(RecordListKeysTest, ARemovalThatCannotBeWrittenIsReported) {
  writeHistory(games);
  openHistory();
  const std::string before = readFile(kHistoryFile);
  focusTile(3);
  key(k::Delete);
  {
    FileSizeLimit full(16);
    ASSERT_TRUE(full.applied());
    answer(k::Enter);
  }
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"提示: 删除失败, 列表文件无法写入, 游戏仍在列表中!"});
  EXPECT_EQ(readFile(kHistoryFile), before);
  EXPECT_EQ(tile(3).firstText, "俄罗斯方块");
}

// Delete asks only about a game a focused tile of the page shows; a held
// Delete asks once.
TEST_F(RecordListKeysTest, DeleteAsksNothingWithoutAFocusedGame) {
  writeHistory(games);
  openHistory();
  EXPECT_EQ(key(k::Delete), 0);
  focusTile(5);  // an empty slot takes no focus
  EXPECT_EQ(key(k::Delete), 0);
  KeyboardFocus::focusControl(host, {FocusKind::Tab, 1});
  EXPECT_EQ(key(k::Delete), 0);
  EXPECT_TRUE(boxTexts().empty());
  focusTile(1);
  key(k::Delete);
  key(k::Delete, k::Repeat);
  EXPECT_EQ(boxTexts().size(), 1u);
}

TEST_F(RecordListKeysTest, PageDownAndPageUpTurnThePagesAsThePagerDoes) {
  std::vector<Entry> many;
  for (int i = 1; i <= 20; ++i) many.push_back(numbered(i));
  writeHistory(many);
  openHistory();
  struct Case {
    std::uintptr_t key;
    std::intptr_t modifiers;
    std::intptr_t result;
    int page;
  };
  const Case cases[] = {{k::PageUp, 0, 1, 1},   {k::PageDown, 0, 1, 2},         {k::PageDown, 0, 1, 3},
                        {k::PageUp, 0, 1, 2},   {k::PageDown, k::Control, 0, 2}, {k::PageDown, k::Repeat, 1, 3}};
  for (const Case& c : cases) {
    EXPECT_EQ(key(c.key, c.modifiers), c.result) << c.key;
    EXPECT_EQ(page->pageNumber(), c.page) << c.key;
  }
  EXPECT_EQ(tile(1).firstText, "Game 4");
}

}  // namespace
}  // namespace gb::test
