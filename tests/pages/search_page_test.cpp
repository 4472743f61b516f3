// The search page as it runs over a fake index: every change of the query
// shows page 1 of the matches (40 at most, eight to a page, five pages), the
// banner counts every match, the tiles show name, play count from the
// history and type, and a tile plays its game. Any bytes may be typed.
#include "pages/search_page.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

#include "catalogue/catalogue_scraper.h"
#include "catalogue/list_file.h"
#include "catalogue/record_files.h"
#include "net/dispatching_wait.h"
#include "held_pictures.h"
#include "record_list_fixture.h"
#include "pages/list_page_records.h"
#include "pages/page_controls.h"
#include "platform/messages.h"
#include "support/local_server.h"

namespace gb::test {
namespace {

// An index that finds the games whose name holds the query, byte for byte,
// in the order given; it remembers what it was asked.
struct FakeIndex {
  RecordList games;
  std::vector<std::string> queries;
  std::vector<std::size_t> limits;

  FoundGames find(std::string_view query, std::size_t limit) {
    queries.emplace_back(query);
    limits.push_back(limit);
    FoundGames found;
    if (query.empty()) return found;
    for (const GameRecord& game : games) {
      if (game.name.find(query) == std::string::npos) continue;
      ++found.total;
      if (found.games.size() < limit) found.games.push_back(game);
    }
    return found;
  }
};

class SearchPageTest : public RecordListTest<SearchPage> {
 protected:
  void closePages() override { page.reset(); }

  void open() {
    page = SearchPage::open(host, *player, [this](std::string_view query, std::size_t limit) {
      return index.find(query, limit);
    });
    ASSERT_NE(page->window(), 0u);
    attachAndShow(page->window());
    headless->dispatchPending();
  }

  WindowHandle editChild() { return record(page->window()).controls.edits.at(0).child; }
  // Types each byte as a key of its own.
  void type(const std::string& keys) {
    for (char key : keys) ASSERT_TRUE(headless->typeIntoEdit(editChild(), std::string(1, key)));
  }
  void setQuery(const std::string& query) { ControlAccess::setEditText(page->window(), page->queryEdit(), query); }

  std::string banner() { return record(page->window()).controls.labels.at(0).caption; }
  int usedSlots() {
    int used = 0;
    for (int slot = 1; slot <= kListTilesPerPage; ++slot) used += tile(slot).bordered;
    return used;
  }
  void writeHistory(const std::string& bytes) {
    std::filesystem::create_directories(cachePath(kHistoryFile).parent_path());
    std::ofstream(cachePath(kHistoryFile), std::ios::binary) << bytes;
  }

  FakeIndex index;
};

TEST_F(SearchPageTest, TheQueryEditSitsInTheFrameAndAnEmptyQueryFindsNothing) {
  index.games = makeGames(3);
  open();
  const SkinWindow& window = record(page->window());
  ASSERT_EQ(window.controls.edits.size(), 1u);
  const EditBox& edit = window.controls.edits[0];
  EXPECT_EQ(edit.name, page->queryEdit());
  EXPECT_EQ(edit.box, searchEditBox());
  const Box frame = listFrameBox();
  EXPECT_GE(edit.box.left, frame.left);
  EXPECT_GE(edit.box.top, frame.top);
  EXPECT_LE(edit.box.left + edit.box.width, frame.left + frame.width);
  EXPECT_TRUE(headless->isEdit(edit.child));
  EXPECT_EQ(ControlAccess::getEditText(page->window(), page->queryEdit()), "");
  // The record-list page's frame, banner, pager and tiles.
  EXPECT_EQ(window.shapes.frameRects.size(), 1u);
  EXPECT_EQ(window.controls.buttons.size(), 9u);
  EXPECT_EQ(window.controls.tiles.size(), 8u);

  // Nothing typed: the index is not asked, the banner stays empty and the
  // note says what to type.
  EXPECT_TRUE(index.queries.empty());
  EXPECT_EQ(banner(), "");
  EXPECT_EQ(ControlAccess::getLabelCaption(page->window(), page->list().note()), "输入名称或首字母");
  EXPECT_EQ(usedSlots(), 0);
}

// Matches across the pager: page 1 after each query, 40 shown at most, the
// banner counting them all.
TEST_F(SearchPageTest, PagerAndBannerFollowTheNumberOfMatches) {
  struct Case {
    int matches;
    std::vector<int> usedOnPage;  // pages 1, 2 and 5
  };
  const Case cases[] = {
      {0, {0, 0, 0}}, {1, {1, 0, 0}}, {8, {8, 0, 0}}, {9, {8, 1, 0}}, {40, {8, 8, 8}}, {41, {8, 8, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.matches);
    index.games = makeGames(c.matches);
    open();
    type("Game");
    EXPECT_EQ(index.queries.back(), "Game");
    EXPECT_EQ(index.limits.back(), 40u);
    EXPECT_EQ(banner(), "找到 " + std::to_string(c.matches) + " 个游戏");
    EXPECT_EQ(page->list().records().size(), static_cast<std::size_t>(std::min(c.matches, 40)));
    EXPECT_EQ(page->list().pageNumber(), 1);
    EXPECT_EQ(usedSlots(), c.usedOnPage[0]);
    if (c.matches > 0) {
      EXPECT_EQ(tile(1).firstText, "Game 1");
    }
    clickPager(3);  // "下一页"
    EXPECT_EQ(page->list().pageNumber(), 2);
    EXPECT_EQ(usedSlots(), c.usedOnPage[1]);
    if (c.matches >= 9) {
      EXPECT_EQ(tile(1).firstText, "Game 9");
    }
    clickPager(4);  // "到尾页"
    EXPECT_EQ(page->list().pageNumber(), 5);
    EXPECT_EQ(usedSlots(), c.usedOnPage[2]);
    if (c.matches >= 40) {
      EXPECT_EQ(tile(8).firstText, "Game 40") << "the 41st is never shown";
    }
    page.reset();
    index.queries.clear();
  }
}

// Each keystroke asks again and goes back to page 1; deleting widens again.
TEST_F(SearchPageTest, TypingChangesTheResultsAtEachKeystroke) {
  index.games = makeGames(12);  // "Game 1" ... "Game 12"
  open();
  type("Game");
  EXPECT_EQ(banner(), "找到 12 个游戏");
  clickPager(3);
  EXPECT_EQ(page->list().pageNumber(), 2);

  type(" 1");
  EXPECT_EQ(index.queries.back(), "Game 1");
  EXPECT_EQ(page->list().pageNumber(), 1) << "a new query starts at page 1";
  EXPECT_EQ(banner(), "找到 4 个游戏");
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"Game 1", "Game 10", "Game 11", "Game 12", "", "", "", ""}));
  type("1");
  EXPECT_EQ(banner(), "找到 1 个游戏");
  EXPECT_EQ(tile(1).firstText, "Game 11");
  EXPECT_EQ(tile(2).bordered, 0);
  type("x");
  EXPECT_EQ(banner(), "找到 0 个游戏");
  EXPECT_EQ(usedSlots(), 0);
  EXPECT_EQ(ControlAccess::getLabelCaption(page->window(), page->list().note()), "没有找到游戏");

  setQuery("Game 2");  // the text replaced at once, as a paste would
  EXPECT_EQ(banner(), "找到 1 个游戏");
  EXPECT_EQ(tile(1).firstText, "Game 2");
  // Every fill asks afresh, the pager's too (the second "Game").
  EXPECT_EQ(index.queries, (std::vector<std::string>{"G", "Ga", "Gam", "Game", "Game", "Game ", "Game 1", "Game 11",
                                                      "Game 11x", "Game 2"}));
}

TEST_F(SearchPageTest, TilesShowNameHistoryPlayCountAndTypeWhenKnown) {
  index.games = {
      {"101", "连连看", "", "", "3", "http://127.0.0.1/101.swf", "", "", "益智"},
      {"102", "连连看二", "", "", "4", "http://127.0.0.1/102.swf", "", "", ""},
      {"103", "连连看三", "", "", "4", "http://127.0.0.1/103.swf", "99", "2009年1月1日", "动作"},
  };
  writeHistory("[101]\r\n名称=连连看\r\n最后=5\r\n次数=7\r\n[103]\r\n次数=2\r\n");
  open();
  setQuery("连连看");
  EXPECT_EQ(banner(), "找到 3 个游戏");
  EXPECT_EQ(tileTexts(1), (std::vector<std::string>{"连连看", "类型: 益智", "已玩次数: 7 次"}));
  EXPECT_EQ(tileTexts(2), (std::vector<std::string>{"连连看二", "已玩次数: 0 次", ""}))
      << "never played, type unknown";
  EXPECT_EQ(tileTexts(3), (std::vector<std::string>{"连连看三", "类型: 动作", "已玩次数: 2 次"}))
      << "the count is the history's, not the index's";
  EXPECT_EQ(tile(1).bordered, 1);
  EXPECT_EQ(tile(4).bordered, 0);
}

TEST_F(SearchPageTest, ATileClickPlaysItsGame) {
  index.games = makeGames(10);
  writeHistory("[g10]\r\n次数=4\r\n");
  open();
  type("Game");
  clickPager(3);
  clickTile(2);
  EXPECT_EQ(openedGame().id, "g10");
  EXPECT_EQ(openedGame().address, "http://127.0.0.1/g10.swf");
  EXPECT_EQ(openedGame().playCount, "4");
  EXPECT_EQ(loadListFile(cachePath(kHistoryFile)).value("g10", "次数"), "5") << "the start was recorded";

  const StartNumber starts = playerStarts();
  clickTile(3);
  EXPECT_EQ(playerStarts(), starts) << "an empty slot does nothing";
}

// Whatever the bytes, the page hands them to the index as they are and shows
// what it finds: a lone lead byte, quotes, wildcards, a very long query.
TEST_F(SearchPageTest, AnyBytesReachTheIndexUnchangedAndThePageGoesOn) {
  const std::string queries[] = {
      "\xB0", "\xC1\xAC\xB0", "'", "\"", "%", "_", "a%_'\"\\", std::string(10000, '\xB0'), std::string(10000, 'x'),
      std::string("a\0b", 3),
  };
  for (const std::string& query : queries) index.games.push_back({"id", "<" + query + ">", "", "", "", "", "", "", ""});
  open();
  for (const std::string& query : queries) {
    SCOPED_TRACE(query.substr(0, 12));
    setQuery(query);
    const std::string asked = ControlAccess::getEditText(page->window(), page->queryEdit());
    EXPECT_EQ(index.queries.back(), asked);
    EXPECT_EQ(banner().rfind("找到 ", 0), 0u) << banner();
    ASSERT_FALSE(page->list().records().empty());
    EXPECT_NE(tile(1).firstText.find(asked), std::string::npos);
  }
  setQuery("");
  EXPECT_EQ(banner(), "") << "emptied, the box asks for nothing";
}

// Missing thumbnails are fetched during the fill while events go on; keys
// typed meanwhile are not lost: the fill ends with the latest query's matches.
TEST_F(SearchPageTest, KeysTypedDuringAFillShowTheirMatchesWhenItEnds) {
  const DispatchingWaitScope dispatching;
  std::atomic<bool> armed{false}, typed{false};
  platform::WindowSpec spec;  // types a key when the server asks it to, on the UI thread
  spec.proc = [&](WindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    if (message == msg::User) {
      headless->typeIntoEdit(editChild(), "2");
      typed = true;
    }
    return platform::backend().defaultWindowProc(window, message, wParam, lParam);
  };
  const WindowHandle typist = platform::backend().createWindow(spec);
  LocalServer pictures([&](httplib::Server& server) {
    server.Get("/pic.png", [&](const httplib::Request&, httplib::Response& response) {
      response.set_content("", "image/png");  // a failure, cached as an empty file for a day
      if (!armed.exchange(false)) return;
      platform::backend().postMessage(typist, msg::User, 0, 0);
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (!typed && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
  });
  index.games = makeGames(12);
  index.games[0].iconUrl = pictures.url("/pic.png");
  open();
  type("Game ");
  std::filesystem::remove(cachePath(thumbnailCacheFile("g1", 0)));  // so the next fill asks again
  armed = true;
  type("1");  // shows "Game 1", whose thumbnail is asked for
  EXPECT_TRUE(typed) << "the key arrived during the fill";
  EXPECT_EQ(index.queries.back(), "Game 12");
  EXPECT_EQ(banner(), "找到 1 个游戏");
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"Game 12", "", "", "", "", "", "", ""}));
}

// A key typed changes the matches at every slot. While the new matches wait
// for their pictures, a tile already showing its new game plays it, and a
// tile still showing the previous query's game plays nothing (neither that
// game nor the new query's game at its slot).
TEST_F(SearchPageTest, DuringAFillATilePlaysOnlyTheGameItShows) {
  const DispatchingWaitScope dispatching;
  HeldPictures pictures;
  index.games = makeGames(4, pictures.base());
  const std::vector<std::string> names{"苹果", "苹果派", "香蕉", "香瓜"};
  for (std::size_t i = 0; i < names.size(); ++i) index.games[i].name = names[i];
  for (const char* id : {"g1", "g3", "g4"}) pictures.release(id);  // the picture of "苹果派" is held
  open();
  setQuery("香");
  ASSERT_EQ(shownNames(), (std::vector<std::string>{"香蕉", "香瓜", "", "", "", "", "", ""}));
  struct Seen {
    std::string slot2;
    std::string afterSlot2, afterSlot1;  // ids of the game played
  } during;
  const WindowHandle window = page->window();
  const auto postClick = [window](int slot) {
    const Box box = listTileBox(slot);
    platform::backend().postMessage(window, msg::LeftButtonDown, 0, msg::pointParam(box.left + 250, box.top + 20));
    platform::backend().postMessage(window, msg::LeftButtonUp, 0, msg::pointParam(box.left + 250, box.top + 20));
  };
  std::thread clicker([&] {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (std::string first; first != "苹果" && std::chrono::steady_clock::now() < giveUp;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      platform::backend().invokeOnUiThread([&] { first = tile(1).firstText; });
    }
    postClick(2);
    platform::backend().invokeOnUiThread([&] {
      during.slot2 = tile(2).firstText;
      during.afterSlot2 = openedGame().id;
    });
    postClick(1);
    platform::backend().invokeOnUiThread([&] { during.afterSlot1 = openedGame().id; });
    pictures.releaseAll();
  });
  setQuery("苹");
  clicker.join();

  EXPECT_EQ(during.slot2, "香瓜") << "slot 2 still showed the previous query's game";
  EXPECT_EQ(during.afterSlot2, "") << "a tile being replaced plays nothing";
  EXPECT_EQ(during.afterSlot1, "g1");
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"苹果", "苹果派", "", "", "", "", "", ""}));
}

}  // namespace
}  // namespace gb::test
