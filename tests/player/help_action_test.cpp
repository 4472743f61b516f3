// The help action against a real catalogue site on 127.0.0.1: the page is
// fetched once, cached, cleaned of everything that runs, and swapped in for
// the game with the label's caption following.
#include <algorithm>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <string>
#include <vector>

#include "assets.h"
#include "net/dispatching_wait.h"
#include "player/player_actions.h"
#include "player/player_session.h"
#include "actions_fixture.h"
#include "support/local_server.h"
#include "support/server_log.h"

namespace gb::test {
namespace {

// A game page whose sections carry everything that could run.
const std::string kHostileGamePage =
    "<html><head><script>alert('head')</script></head>"
    "<div class=\"game_desc\"><h1>连连看<script>document.cookie</script></h1></div>"
    "<p id=\"game_type_id\">类型：<a href=\"/t\" target=\"_blank\">益智</a><em>x</em></p>"
    "<h3>小游戏简介：</h3><p>把 相同 的图连起来</p></div>"
    "<h3>小游戏目标：</h3>消除全部</div>"
    "<h3>如何开始：</h3>点击开始</div>"
    "<h3>操作指南：</h3><ul class=\"game_keyboard\"><li onclick=\"steal()\">"
    "<a href=\"javascript:steal()\">左键</a><IFRAME src=\"http://127.0.0.1:9/x\"></IFRAME>"
    "<SCRIPT type=\"text/javascript\">steal()</SCRIPT></li></ul></div></html>";

// The cast matters because GBK bytes are 0x80 and above: as a plain signed char they would be
// negative, and passing such values to tolower is undefined.
std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

class HelpActionTest : public PlayerActionsTest {
 protected:
  void SetUp() override {
    PlayerActionsTest::SetUp();
    settings().catalogueSite = site.address();
    // As the program runs: a request on the UI thread dispatches events while it waits.
    setDispatchingWait({.isDispatchingThread = [] { return platform::backend().isUiThread(); },
                        .wait = [](const std::function<bool()>& done,
                                   int idleLimitMs) { return platform::backend().waitDispatching(done, idleLimitMs); },
                        .wake = [] { platform::backend().wake(); }});
  }
  void TearDown() override {
    setDispatchingWait({});
    PlayerActionsTest::TearDown();
  }
  int helpRedraws() { return headless->browserInfo(player->window().helpBrowser).value_or(platform::HeadlessBackend::BrowserInfo{}).redraws; }
  // The help pages shown in this test, also by help browsers destroyed since.
  std::vector<std::string> helpNavigations() {
    std::vector<std::string> pages;
    for (const auto& record : headless->navigationLog())
      if (record.address.rfind("file://", 0) == 0) pages.push_back(record.address);
    return pages;
  }
  bool helpShown() { return headless->isVisible(player->window().helpBrowser); }
  bool gameShown() { return headless->isVisible(player->window().gameBrowser); }
  std::string helpFile(const std::string& id) { return "file://" + dataFile("Temp/Html/" + id + ".Html").string(); }

  ServerLog log;
  std::atomic<int> answerDelayMs{0};  // the site answers this much later
  LocalServer site{[this](httplib::Server& s) {
    s.Get(R"(/game/(\d+)\.shtml)", [this](const httplib::Request& request, httplib::Response& response) {
      log.record(request);
      usleep(static_cast<useconds_t>(answerDelayMs.load()) * 1000);
      response.set_content(kHostileGamePage, "text/html; charset=gbk");
    });
  }};
};

TEST_F(HelpActionTest, ShowsTheHelpPageInPlaceOfTheGameAndBack) {
  toggleHelp(*player);
  EXPECT_EQ(helpCaption(), "返回游戏");
  EXPECT_TRUE(helpShown());
  EXPECT_FALSE(gameShown());
  EXPECT_EQ(helpNavigations(), std::vector<std::string>{helpFile("1001")});
  EXPECT_EQ(helpRedraws(), 1);
  ASSERT_EQ(log.count(), 1u);
  EXPECT_EQ(log.last().target, "/game/1001.shtml");

  toggleHelp(*player);
  EXPECT_EQ(helpCaption(), "查看帮助");
  EXPECT_FALSE(helpShown());
  EXPECT_TRUE(gameShown());
  EXPECT_EQ(helpNavigations().size(), 1u);
}

TEST_F(HelpActionTest, TheHelpPageIsBuiltOnceAndShownFromItsFileAfterwards) {
  toggleHelp(*player);
  toggleHelp(*player);
  const std::string built = readBytes(dataFile("Temp/Html/1001.Html"));
  toggleHelp(*player);
  EXPECT_TRUE(helpShown());
  EXPECT_EQ(helpCaption(), "返回游戏");
  toggleHelp(*player);
  EXPECT_EQ(log.count(), 1u);
  EXPECT_EQ(helpNavigations(), (std::vector<std::string>{helpFile("1001"), helpFile("1001")}));
  EXPECT_EQ(readBytes(dataFile("Temp/Html/1001.Html")), built);
}

TEST_F(HelpActionTest, TheCachedPageCarriesTheSectionsWithNothingThatRuns) {
  toggleHelp(*player);
  const std::string page = readBytes(dataFile("Temp/Html/1001.Html"));
  EXPECT_NE(page.find("<B>游戏名称:</B> 连连看"), std::string::npos);
  EXPECT_NE(page.find("<B>游戏简介:</B> </Br>把相同的图连起来</Br>消除全部"), std::string::npos);
  EXPECT_NE(page.find("<ul class=\"game_keyboard\">"), std::string::npos);
  EXPECT_NE(page.find("左键"), std::string::npos);
  const std::string lower = lowered(page);
  for (const char* active : {"<script", "onclick", "javascript:", "<iframe", "steal", "alert", "cookie"})
    EXPECT_EQ(lower.find(active), std::string::npos) << active;
}

TEST_F(HelpActionTest, TheKeyPictureSheetIsWrittenOnceBesideTheHelpPages) {
  toggleHelp(*player);
  const std::filesystem::path sheet = dataFile("Temp/Html/keyboard.png");
  EXPECT_EQ(readBytes(sheet), std::string(assets::file("keyboard.png")));
  EXPECT_FALSE(readBytes(sheet).empty());
  std::ofstream(sheet, std::ios::binary | std::ios::trunc) << "kept";

  toggleHelp(*player);
  shown.id = "1002";
  showGame(shown);
  toggleHelp(*player);
  EXPECT_EQ(log.count(), 2u);
  EXPECT_TRUE(std::filesystem::exists(dataFile("Temp/Html/1002.Html")));
  EXPECT_EQ(readBytes(sheet), "kept");
  EXPECT_EQ(filesInDataRoot(),
            (std::vector<std::string>{"Temp/Html/1001.Html", "Temp/Html/1002.Html", "Temp/Html/keyboard.png"}));
}

// Under a data root whose path is UTF-8 or not (GBK bytes), the page and its
// key pictures are written beneath it and that file is shown.
TEST_F(HelpActionTest, TheHelpPageIsWrittenAndShownUnderAnyDataRoot) {
  struct Case {
    const char* what;
    std::string folder;
  };
  const Case cases[] = {{"a UTF-8 folder", "\xE6\xB8\xB8\xE6\x88\x8F"}, {"a GBK folder", "\xD3\xCE\xCF\xB7"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path home = root / c.folder;
    std::filesystem::create_directories(home);
    setenv("GAMEBOX_HOME", home.c_str(), 1);
    const std::size_t shownBefore = helpNavigations().size();
    toggleHelp(*player);
    EXPECT_TRUE(helpShown());
    EXPECT_NE(readBytes(home / "Temp/Html/1001.Html").find("连连看"), std::string::npos);
    EXPECT_EQ(readBytes(home / "Temp/Html/keyboard.png"), std::string(assets::file("keyboard.png")));
    const std::vector<std::string> pages = helpNavigations();
    ASSERT_EQ(pages.size(), shownBefore + 1);
    EXPECT_EQ(pages.back(), "file://" + (home / "Temp/Html/1001.Html").string());
    toggleHelp(*player);
  }
}

TEST_F(HelpActionTest, HelpAndReplayDoNothingDuringACountdown) {
  settings().adSeconds = 3;
  settings().adChance = 1;
  showGame(shown);
  ASSERT_EQ(session().phase, PlayerPhase::CountingDown);
  const std::size_t loads = headless->browserInfo(player->window().gameBrowser)->navigations.size();
  toggleHelp(*player);
  replayGame(*player);
  EXPECT_EQ(helpCaption(), "查看帮助");
  EXPECT_FALSE(helpShown());
  EXPECT_FALSE(gameShown());
  EXPECT_FALSE(session().skipAdOnce);
  EXPECT_EQ(headless->browserInfo(player->window().gameBrowser)->navigations.size(), loads);
  EXPECT_TRUE(helpNavigations().empty());
  EXPECT_EQ(log.count(), 0u);

  // Help before the game has loaded works: no countdown runs yet.
  headless->advanceTime(3000);
  EXPECT_TRUE(gameShown());
  replayGame(*player);
  EXPECT_EQ(session().phase, PlayerPhase::Loading);
  toggleHelp(*player);
  EXPECT_TRUE(helpShown());
  EXPECT_EQ(helpCaption(), "返回游戏");
}

// The request dispatches events while it waits; a press of the help button
// that arrives in that time must not fetch the page a second time.
TEST_F(HelpActionTest, APressDuringTheFetchStartsNoSecondFetch) {
  // The answer waits until the press has surely come, however fast the request.
  answerDelayMs = 300;
  int pressesDuringFetch = 0;
  platform::WindowSpec spec;
  spec.visible = false;
  spec.proc = [&](WindowHandle w, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    if (message != msg::User) return headless->defaultWindowProc(w, message, wParam, lParam);
    ++pressesDuringFetch;
    toggleHelp(*player);
    return std::intptr_t{0};
  };
  const WindowHandle presser = headless->createWindow(spec);
  headless->postMessage(presser, msg::User, 0, 0);
  toggleHelp(*player);
  EXPECT_EQ(pressesDuringFetch, 1);
  EXPECT_EQ(log.count(), 1u);
  EXPECT_TRUE(helpShown());
  EXPECT_EQ(helpCaption(), "返回游戏");
  EXPECT_EQ(helpNavigations(), std::vector<std::string>{helpFile("1001")});
}

// An unreachable catalogue site gives a page with empty sections, cached like
// any other; an id made of forbidden characters keeps the file in Temp/Html/.
TEST_F(HelpActionTest, AFailedFetchStillBuildsAndCachesAPageWithEmptySections) {
  std::string closedSite;
  {
    LocalServer gone{[](httplib::Server&) {}};
    closedSite = gone.address();
  }
  settings().catalogueSite = closedSite;
  shown.id = "测试/..\\1";
  showGame(shown);
  toggleHelp(*player);

  const std::string path = "Temp/Html/测试_.._1.Html";
  EXPECT_EQ(filesInDataRoot(), (std::vector<std::string>{"Temp/Html/keyboard.png", path}));
  const std::string page = readBytes(dataFile(path));
  EXPECT_NE(page.find("<B>游戏名称:</B> </Br></Br><B>游戏类型:</B> </Br></Br><B>游戏简介:</B> </Br></Br></Br></Br>"),
            std::string::npos);
  EXPECT_TRUE(helpShown());
  EXPECT_EQ(helpNavigations(), std::vector<std::string>{"file://" + dataFile(path).string()});
}

}  // namespace
}  // namespace gb::test
