// Play time: the play clock on its own, the session's transitions that
// count and those that do not (a timeline of events at given times, the
// play time effects they give), and the player on the headless backend
// writing the seconds into the history while a game plays, is minimised,
// shows its help page and closes. The clock is passed in; nothing sleeps.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "player/play_clock.h"
#include "player/player_session.h"
#include "player_fixture.h"

namespace gb {
namespace {

using platform::LoadEnd;
using platform::LoadReport;
using P = PlayerPhase;

TEST(PlayClock, CountsTheStretchesItRunsInWholeSeconds) {
  PlayClock clock;
  EXPECT_FALSE(clock.running());
  EXPECT_EQ(clock.stop(5000), 0) << "a clock never started counted nothing";
  clock.start(1000);
  clock.start(4000);  // under way already: the stretch keeps its beginning
  EXPECT_EQ(clock.takeWholeSeconds(31'600), 30);
  EXPECT_EQ(clock.heldMs, 600) << "the rest of a second stays for the next take";
  EXPECT_TRUE(clock.running());
  EXPECT_EQ(clock.takeWholeSeconds(61'000), 30);  // 600 + 29 400 ms
  EXPECT_EQ(clock.stop(61'499), 0) << "under half a second rounds away";
  EXPECT_FALSE(clock.running());
  EXPECT_EQ(clock.takeWholeSeconds(90'000), 0) << "a stopped clock counts nothing more";
  clock.start(100'000);
  EXPECT_EQ(clock.stop(102'500), 3) << "half a second rounds up";
  clock.start(200'000);
  EXPECT_EQ(clock.stop(150'000), 0) << "a clock that went back counts nothing";
}

// --- The session -----------------------------------------------------------

constexpr const char* kBrowse = "http://vendor.test/browse.html";
constexpr const char* kAd = "http://vendor.test/ad.html";

GameRecord game(const std::string& id) {
  GameRecord record;
  record.id = id;
  record.address = "http://games.test/flash/" + id + ".swf";
  return record;
}

event::LoadEnded ended(std::uint64_t load, LoadEnd end = LoadEnd::Finished) { return {LoadReport{load, end}}; }

struct At {
  std::int64_t ms;
  PlayerEvent event;
};

struct Row {
  const char* name;
  std::vector<At> timeline;  // from NoGame; game 1 is start 1, its load number 7; game 2 is start 2, load 8
  std::vector<std::string> effects;  // the play time effects of the whole timeline, in order
  int adSeconds = 0;
};

// The events a game needs to come on screen at ms without a countdown.
std::vector<At> shownAt(std::int64_t ms) {
  return {{0, event::Start{game("1")}}, {0, event::LoadBegan{1, 7}}, {ms, ended(7)}};
}

std::vector<At> then(std::vector<At> first, const std::vector<At>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

TEST(PlayTimeSession, CountsOnlyWhileTheGameIsOnScreenAndPlaying) {
  const event::WindowMinimised minimised{true}, restored{false};
  const std::vector<Row> rows = {
      {"the game on screen from its load to the closed window", then(shownAt(3000), {{28'000, event::WindowClosed{}}}),
       {"StartPlayTimer", "StopPlayTimer", "AddPlayTime 1 25"}},
      {"minimised: not counted; restored: counted again (20 s, 10 s minimised, 5 s)",
       then(shownAt(0), {{20'000, minimised}, {30'000, restored}, {35'000, event::WindowClosed{}}}),
       {"StartPlayTimer", "StopPlayTimer", "AddPlayTime 1 20", "StartPlayTimer", "StopPlayTimer", "AddPlayTime 1 5"}},
      {"behind the help page: not counted",
       then(shownAt(0), {{10'000, event::HelpPressed{}}, {11'000, event::HelpFetched{1}}, {40'000, event::HelpPressed{}},
                         {42'000, event::WindowClosed{}}}),
       {"StartPlayTimer", "StopPlayTimer", "AddPlayTime 1 10", "StartPlayTimer", "StopPlayTimer", "AddPlayTime 1 2"}},
      {"behind the advertisement's countdown: counted once it has shown the game",
       then(shownAt(1000), {{2000, event::AdTick{}}, {3000, event::AdTick{}}, {10'000, event::WindowClosed{}}}),
       {"StartPlayTimer", "StopPlayTimer", "AddPlayTime 1 7"}, 2},
      {"loading, and the browse page meanwhile: not counted",
       {{0, event::Start{game("1")}}, {0, event::LoadBegan{1, 7}}, {60'000, event::WindowClosed{}}}, {}},
      {"minimised while it loads: counted only once restored",
       then({{0, event::Start{game("1")}}, {0, event::LoadBegan{1, 7}}, {1000, minimised}},
            {{4000, ended(7)}, {9000, restored}, {12'000, event::WindowClosed{}}}),
       {"StartPlayTimer", "StopPlayTimer", "AddPlayTime 1 3"}},
      {"a tick writes the whole seconds so far, the rest goes on",
       then(shownAt(0), {{30'600, event::PlayTimeTick{}}, {60'200, event::PlayTimeTick{}},
                         {65'400, event::WindowClosed{}}}),
       {"StartPlayTimer", "AddPlayTime 1 30", "AddPlayTime 1 30", "StopPlayTimer", "AddPlayTime 1 5"}},
      {"a tick once the clock has stopped only stops its timer",
       then(shownAt(0), {{5000, minimised}, {30'000, event::PlayTimeTick{}}}),
       {"StartPlayTimer", "StopPlayTimer", "AddPlayTime 1 5", "StopPlayTimer"}},
      {"another game started: the seconds are the first game's",
       then(shownAt(0), {{12'000, event::Start{game("2")}}, {12'000, event::LoadBegan{2, 8}}, {14'000, ended(8)},
                         {20'000, event::WindowClosed{}}}),
       {"StartPlayTimer", "StopPlayTimer", "AddPlayTime 1 12", "StartPlayTimer", "StopPlayTimer", "AddPlayTime 2 6"}},
      {"a replay ends the stretch and the game counts again once shown",
       then(shownAt(0), {{8000, event::ReplayPressed{}}, {8000, event::LoadBegan{2, 8}}, {9000, ended(8)},
                         {10'000, event::WindowClosed{}}}),
       {"StartPlayTimer", "StopPlayTimer", "AddPlayTime 1 8", "StartPlayTimer", "StopPlayTimer", "AddPlayTime 1 1"}},
      {"the game's web process ends: the play ends with it",
       then(shownAt(0), {{15'000, ended(7, LoadEnd::ProcessEnded)}, {50'000, event::WindowClosed{}}}),
       {"StartPlayTimer", "StopPlayTimer", "AddPlayTime 1 15"}},
      {"under half a second: nothing to write", then(shownAt(0), {{400, event::HelpPressed{}}}),
       {"StartPlayTimer", "StopPlayTimer"}},
      {"the toolbar's actions and the window's restore while on screen change nothing",
       then(shownAt(0), {{1000, event::ActionDone{}}, {2000, restored}, {6000, event::WindowClosed{}}}),
       {"StartPlayTimer", "StopPlayTimer", "AddPlayTime 1 6"}},
      {"a window closed while minimised: the next one opens on screen",
       then(shownAt(0), {{3000, minimised}, {4000, event::WindowClosed{}}, {5000, event::Start{game("2")}},
                         {5000, event::LoadBegan{2, 8}}, {6000, ended(8)}, {9000, event::WindowClosed{}}}),
       {"StartPlayTimer", "StopPlayTimer", "AddPlayTime 1 3", "StartPlayTimer", "StopPlayTimer", "AddPlayTime 2 3"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const SessionSettings settings{row.adSeconds, 1, kAd, kBrowse, false};
    SessionState state;
    std::vector<std::string> effects;
    for (const At& at : row.timeline) {
      SessionStep step = stepSession(std::move(state), at.event, settings, at.ms);
      state = std::move(step.state);
      for (const PlayerEffect& effect : step.effects) {
        const std::string text = describeEffect(effect);
        if (text.find("Play") != std::string::npos && text.rfind("RecordPlay", 0) != 0) effects.push_back(text);
      }
    }
    EXPECT_EQ(effects, row.effects);
  }
}

// The advertisement shows while the game loads, then its countdown: the
// phases before Playing never run the clock.
TEST(PlayTimeSession, NoPhaseButPlayingRunsTheClock) {
  for (const P phase : {P::NoGame, P::Loading, P::CountingDown, P::Unplayable, P::PlayEnded, P::LoadFailed,
                        P::FetchingHelp, P::Help}) {
    SCOPED_TRACE(phaseName(phase));
    SessionState state;
    state.phase = phase;
    state.start = 1;
    state.game = game("1");
    const SessionStep step = stepSession(state, event::ActionDone{}, SessionSettings{}, 1000);
    EXPECT_FALSE(step.state.playClock.running());
  }
}

// --- The player --------------------------------------------------------------

class PlayTimePlayer : public test::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    settings().adSeconds = 0;
    player->setClock([this] { return headless->nowMs(); });
  }
  std::string playTime(const std::string& id) const { return loadListFile(dataPath(kHistoryFile)).value(id, "时长"); }
  void shown(const GameRecord& record) {
    open(record);
    headless->fireDownloadComplete(gameBrowser());
    ASSERT_EQ(session().phase, P::Playing);
  }
};

// 20 s on screen, 10 s minimised, 5 s on screen again, closed: 25 s in the
// history, and the window's timer gone with the clock.
TEST_F(PlayTimePlayer, MinimisedTimeIsLeftOutOfTheHistory) {
  shown(test::PlayerTest::game("31", "连连看"));
  headless->advanceTime(20'000);
  headless->minimizeWindow(window());
  EXPECT_TRUE(session().minimised);
  EXPECT_EQ(playTime("31"), "20") << "minimising writes what was counted";
  EXPECT_FALSE(headless->hasTimer(window(), kPlayTimeTimerId));
  headless->advanceTime(10'000);
  headless->focusWindow(window());
  EXPECT_FALSE(session().minimised);
  EXPECT_TRUE(headless->hasTimer(window(), kPlayTimeTimerId));
  headless->advanceTime(5'000);
  headless->destroyWindow(window());
  EXPECT_EQ(playTime("31"), "25");
  EXPECT_EQ(playCount("31"), "1");
}

// A long play is written every kPlayTimeFlushMs while it goes on, so a
// crash loses less than that; the help page stops the count.
TEST_F(PlayTimePlayer, ALongPlayIsWrittenAsItGoesOn) {
  ASSERT_EQ(kPlayTimeFlushMs, 30'000);
  shown(test::PlayerTest::game("32", "坦克大战"));
  headless->advanceTime(29'000);
  EXPECT_EQ(playTime("32"), "");
  headless->advanceTime(1'000);
  EXPECT_EQ(playTime("32"), "30");
  headless->advanceTime(45'000);
  EXPECT_EQ(playTime("32"), "60");
  toggleHelp(*player);
  EXPECT_EQ(playTime("32"), "75");
  headless->advanceTime(120'000);
  EXPECT_EQ(playTime("32"), "75") << "counted behind the help page";
}

// The seconds belong to the game that played them, also when the player is
// destroyed with the program.
TEST_F(PlayTimePlayer, EachGameGetsItsOwnSeconds) {
  shown(test::PlayerTest::game("33", "泡泡龙"));
  headless->advanceTime(8'000);
  shown(test::PlayerTest::game("34", "黄金矿工"));
  headless->advanceTime(3'000);
  player.reset();
  EXPECT_EQ(playTime("33"), "8");
  EXPECT_EQ(playTime("34"), "3");
}

}  // namespace
}  // namespace gb
