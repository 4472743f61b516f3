// The prepared game view, as far as the player asks for it: the setting, the
// folder and origin it is made for, and which browser may take it.
#include "player/game_view_preparation.h"

#include <gtest/gtest.h>

#include "player/player_window_parts.h"
#include "player_fixture.h"

namespace gb {
namespace {

TEST(PrepareGamesSetting, OnUnlessPlainlyTurnedOff) {
  struct Case {
    const char* setting;
    bool on;
  };
  const Case cases[] = {
      {nullptr, true}, {"", true},     {"1", true},    {"yes", true},   {"  ", true},  {"00", true},
      {"0", false},    {" 0 ", false}, {"OFF", false}, {"no", false},   {"False", false}, {"\t0", false},
      {"关", true},  // GBK text is no word of the setting's
  };
  for (const Case& c : cases) EXPECT_EQ(prepareGamesFrom(c.setting), c.on) << (c.setting ? c.setting : "(unset)");
}

class GameViewPreparationTest : public test::PlayerTest {};

TEST_F(GameViewPreparationTest, PreparedForTheGameBrowsersFolderUnderTheCatalogueOrigin) {
  settings().prepareGames = true;
  settings().catalogueSite = "http://Catalogue.Test:8080";
  player->prepareGameView();
  ASSERT_EQ(headless->preparations().size(), 1u);
  EXPECT_EQ(headless->preparations()[0].websiteData, dataPath(kGameWebDataFolder));
  EXPECT_EQ(headless->preparations()[0].origin, "http://catalogue.test:8080");
}

TEST_F(GameViewPreparationTest, NothingPreparedWhenOffOrWithoutAWebCatalogue) {
  settings().prepareGames = false;
  settings().catalogueSite = "http://catalogue.test";
  player->prepareGameView();
  settings().prepareGames = true;
  settings().catalogueSite = "catalogue.test";
  player->prepareGameView();
  EXPECT_TRUE(headless->preparations().empty());
}

// Only the game browser takes the prepared view, and only with the setting
// on; the help and advertisement browsers never play games.
TEST_F(GameViewPreparationTest, OnlyTheGameBrowserTakesThePreparedView) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    settings().prepareGames = on;
    open(game("7"));
    EXPECT_EQ(headless->browserInfo(gameBrowser())->takePrepared, on);
    // The advertisement browser shows the browse page while the game loads;
    // the help browser is made only when help opens.
    ASSERT_NE(adBrowser(), 0u);
    for (WindowHandle child : headless->children(window())) {
      const auto info = headless->browserInfo(child);
      if (child != gameBrowser() && info) {
        EXPECT_FALSE(info->takePrepared) << child;
      }
    }
    headless->destroyWindow(window());
    headless->dispatchPending();
  }
}

}  // namespace
}  // namespace gb
