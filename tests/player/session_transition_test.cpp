// The session's transition function on its own, without a window or a
// backend: a state, the events that reach it, and the state and effects
// that come out. Each row names the fault it keeps out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "player/advert_gate.h"
#include "player/player_session.h"
#include "player/player_texts.h"

namespace gb {
namespace {

using platform::LoadEnd;
using platform::LoadReport;
using P = PlayerPhase;

// A start draws and loads this page when a row has advertisement seconds; with 0 seconds it loads
// kBrowse instead. The effects carry the full address, so the two must differ for a row to tell
// which one was chosen.
constexpr const char* kAd = "http://vendor.test/ad.html";
constexpr const char* kBrowse = "http://vendor.test/browse.html";

// The default address is one a start may load and ends in .swf, so a row or case that needs
// another kind overwrites it. The id appears in the expected effects, as in "RecordPlay 2".
GameRecord game(const std::string& id) {
  GameRecord record;
  record.id = id;
  record.address = "http://games.test/flash/" + id + ".swf";
  return record;
}

// Game 1 of start 1, whose game-browser load is number 7; while an
// advertisement belongs to the start, it is the advertisement address; a
// game on screen has its play clock running since 0.
SessionState at(PlayerPhase phase, const std::function<void(SessionState&)>& tweak = {}) {
  // Only the fields a phase needs are filled in, so each row starts from a state that fits
  // together without replaying the events that lead to it.
  SessionState state;
  state.phase = phase;
  // For NoGame the start, game and load keep their defaults, so rows from that phase describe the
  // first game opened.
  if (phase != P::NoGame) {
    state.start = 1;
    state.game = game("1");
    // Rows send ended(7) for the load this state waits for. Other numbers stand for other loads: 5
    // for one that is not the game's, 8 and 9 for loads announced later by LoadBegan.
    state.gameLoad = 7;
  }
  // Playing gets no advertisement page, since showing the game asks for DropAdvert. A state under
  // the help page built from Loading keeps it, which is what lets closing help ask for
  // ReloadAdvert with this address.
  if (phase == P::Loading || phase == P::CountingDown) state.adPage = kAd;
  // Six differs from the 10 seconds a fresh countdown takes and from the 0 a new start leaves, so
  // a row can tell whether the seconds were kept, restarted or cleared.
  if (phase == P::CountingDown) state.adRemaining = 6;
  // With the clock running, leaving the game has to ask for StopPlayTimer first, which is why rows
  // from Playing that start another game expect it at the head of their effects.
  if (phase == P::Playing) state.playClock.start(0);  // the game on screen is counted
  // The tweak runs last so that it can override anything set above, such as gameLoad back to 0.
  // Without a tweak the function is empty, and calling an empty std::function throws, hence the
  // test.
  if (tweak) tweak(state);
  return state;
}

// Builds a session whose help page, or the fetch of it, covers another phase. The game beneath has
// no running clock, so a start from here is expected to give the caption back and then go straight
// to kStartOf2, without StopPlayTimer.
SessionState helpOver(PlayerPhase beneath, PlayerPhase phase = P::Help) {
  // The phase beneath goes to at(), not the help phase, because at() chooses the fields by phase.
  // helpOver(P::Loading, P::FetchingHelp) thus keeps load 7 and the advertisement page, and
  // ended(7) can still start the countdown; only then is the phase replaced.
  return at(beneath, [phase, beneath](SessionState& s) {
    s.beneathHelp = beneath;
    s.phase = phase;
    s.playClock = {};  // a game under the help page is not counted
  });
}

// The report's load number decides whether it counts. On a state waiting for load 7, ended(7)
// moves it on, while ended(5) leaves phase and effects untouched.
event::LoadEnded ended(std::uint64_t load, LoadEnd end = LoadEnd::Finished) { return {LoadReport{load, end}}; }

// These helpers write the text describeEffect() is expected to give. The view becomes a string
// first because a literal and a string_view cannot be joined with +.
std::string status(std::string_view text) { return "SetStatus " + std::string(text); }
std::string caption(std::string_view text) { return "SetHelpCaption " + std::string(text); }
const std::string kLoadingHint = status(playerWindowTexts.loadingHint);
// Opening help asks for kBackToGame; leaving it, whether by the button, a countdown or another
// start, asks for kShowHelp.
const std::string kShowHelp = caption(actionTexts.showHelp);
const std::string kBackToGame = caption(actionTexts.backToGame);
// The effects of starting game 2 with advertisement seconds set, in order. What has to be stopped
// first depends on the state left behind, so rows put that in front with concat(): StopCountdown
// after a countdown, StopPlayTimer after play. The list uses kLoadingHint and must stay below it,
// as globals in one source file are initialised in the order they are defined.
const std::vector<std::string> kStartOf2 = {"HideGame", "DropHelp", "NavigateGame 2", "RecordPlay 2", kLoadingHint,
                                            "DrawAdvert 1..1"};

// The first list is taken by value, so appending to it changes neither the caller's list nor the
// shared kStartOf2.
std::vector<std::string> concat(std::vector<std::string> first, const std::vector<std::string>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// One row of the table, filled in by position. A row that needs other advertisement seconds but no
// further check writes {} for the check, since adSeconds comes after it.
struct Row {
  const char* name;
  SessionState from;
  std::vector<PlayerEvent> events;
  PlayerPhase phase;                  // where the last event leaves the session
  // The effects of earlier events are not compared. An empty list is a real expectation: the last
  // event must ask for nothing.
  std::vector<std::string> effects;   // what the last event asks for, in order
  // Used where phase and effects look right either way, for example to see that a retry kept its
  // start number or that a closed countdown kept its 6 seconds.
  std::function<void(const SessionState&)> check{};  // more of the state that matters
  // With 10, a finished load leads from Loading to CountingDown; with 0 the same event leads
  // straight to Playing. Rows about matching loads use 0 so that a single report shows whether the
  // game appears.
  int adSeconds = 10;
};

// Each answer from outside carries the number of the start or load it belongs to, and most groups
// below try answers that arrive late. For example, from load 7 a start of game 2 becomes start 2,
// and LoadBegan{2, 8} makes 8 the awaited load. Then ended(7) changes nothing, and ended(8) shows
// the game. A new event or phase belongs here with both its timely and its overtaken case.
TEST(SessionTransitions, EachStateAndEventGiveTheirStateAndEffects) {
  const std::vector<Row> rows = {
      // The ordinary road.
      {"a start hides the game, loads it, records the play and draws the advertisement", at(P::NoGame),
       {event::Start{game("2")}}, P::Loading, kStartOf2},
      {"the draw sends the advertisement browser to its page, hidden", at(P::Loading),
       {event::AdvertDrawn{1, 1}}, P::Loading, {std::string("LoadAdvert ") + kAd + " hidden"}},
      {"with no countdown the browse page shows while the game loads", at(P::NoGame), {event::Start{game("2")}},
       P::Loading,
       {"HideGame", "DropHelp", "NavigateGame 2", "RecordPlay 2", kLoadingHint,
        std::string("LoadAdvert ") + kBrowse + " shown"},
       {}, 0},
      {"this start's load starts the countdown", at(P::Loading), {ended(7)}, P::CountingDown,
       {status(countdownText(10)), "StartCountdown", "DropHelp", "HideGame", std::string("ShowAdvert ") + kAd}},
      {"the last tick shows the game", at(P::CountingDown, [](SessionState& s) { s.adRemaining = 1; }),
       {event::AdTick{}}, P::Playing,
       {status(countdownText(0)), "StopCountdown", "DropAdvert", "ShowGame", "StartPlayTimer"}},
      {"a tick left over once the countdown ended stops the timer and shows nothing", at(P::Playing),
       {event::AdTick{}}, P::Playing, {"StopCountdown"}},

      // A load that never finishes leaves the player stuck: every answer is
      // this start's, or none.
      {"two starts in one go: the first start's load is not the second's", at(P::Loading),
       {event::Start{game("2")}, event::LoadBegan{2, 8}, ended(7)}, P::Loading, {}},
      {"two starts in one go: the second start's load shows its game", at(P::Loading),
       {event::Start{game("2")}, event::LoadBegan{2, 8}, ended(7), ended(8)}, P::Playing,
       {"DropAdvert", "ShowGame", "StartPlayTimer"}, {}, 0},
      {"a load number given out for an earlier start is not taken", at(P::Loading, [](SessionState& s) {
         // The session has moved on to start 2 and has no load number yet. LoadBegan{1, 8} names
         // start 1, so 8 must not be stored; if it were, ended(8) would show the game too early.
         s.start = 2;
         s.gameLoad = 0;
       }),
       {event::LoadBegan{1, 8}, ended(8)}, P::Loading, {}},
      {"the player closed while a game loads: the next game shows", at(P::Loading),
       {event::WindowClosed{}, event::Start{game("2")}, event::LoadBegan{2, 8}, ended(8)}, P::Playing,
       {"DropAdvert", "ShowGame", "StartPlayTimer"}, {}, 0},
      {"a load of the prepared page, taken early, is no load of the game", at(P::Loading), {ended(5)}, P::Loading, {}},
      {"a report without a load number is no load of the game, even between a retry and its load",
       at(P::Loading, [](SessionState& s) { s.gameLoad = 0; }), {ended(0)}, P::Loading, {}},
      {"a draw that comes once its start's game shows loads no advertisement", at(P::Playing),
       {event::AdvertDrawn{1, 1}}, P::Playing, {}},

      // The web process ends.
      {"during the load: tried once more in a fresh process, the same start and no second play", at(P::Loading),
       {ended(7, LoadEnd::ProcessEnded)}, P::Loading, {"NavigateGame 1"},
       [](const SessionState& s) {
         // The start number must survive the retry, because an advertisement draw or a help fetch
         // already under way answers with it. A new number would turn those answers into overtaken
         // ones.
         EXPECT_EQ(s.start, 1u);
         // This mark limits a start to one retry: the next row sets it beforehand, and the second
         // end of the process then gives LoadFailed instead of another NavigateGame.
         EXPECT_TRUE(s.retried);
       }},
      {"during the load, and again in the fresh process: a status says so",
       at(P::Loading, [](SessionState& s) { s.retried = true; }),
       {event::LoadBegan{1, 9}, ended(9, LoadEnd::ProcessEnded)}, P::LoadFailed,
       {"DropAdvert", "HideGame", status(playerWindowTexts.processEndedWhileLoading)}},
      {"a start after a retried one has its own retry", at(P::Loading, [](SessionState& s) { s.retried = true; }),
       {event::Start{game("2")}, event::LoadBegan{2, 8}, ended(8, LoadEnd::ProcessEnded)}, P::Loading,
       {"NavigateGame 2"}, [](const SessionState& s) { EXPECT_EQ(s.start, 2u); }},
      {"during the countdown: the game loads again under it", at(P::CountingDown),
       {ended(7, LoadEnd::ProcessEnded), event::LoadBegan{1, 9}, ended(9)}, P::CountingDown, {}},
      {"during play: a status says so", at(P::Playing), {ended(7, LoadEnd::ProcessEnded)}, P::PlayEnded,
       {"StopPlayTimer", "DropAdvert", "HideGame", status(playerWindowTexts.processEndedWhilePlaying)}},
      {"during play: the replay starts the game afresh", at(P::Playing),
       {ended(7, LoadEnd::ProcessEnded), event::ReplayPressed{}}, P::Loading,
       {"HideGame", "DropHelp", "NavigateGame 1", "RecordPlay 1", "DropAdvert"},
       [](const SessionState& s) { EXPECT_TRUE(s.skipAdOnce); }},
      {"under the help page during play: the status waits beneath it", helpOver(P::Playing),
       {ended(7, LoadEnd::ProcessEnded), event::HelpPressed{}}, P::PlayEnded, {"DropHelp", kShowHelp}},

      // A hung page breaks every later game.
      {"a page that stops answering is ended at the next start", at(P::Playing),
       {event::ProcessResponsive{false}, event::Start{game("2")}}, P::Loading,
       concat({"StopPlayTimer", "EndGameProcess"}, kStartOf2)},
      {"a page that stops answering is ended when its window closes", at(P::Playing),
       {event::ProcessResponsive{false}, event::WindowClosed{}}, P::NoGame, {"StopPlayTimer", "EndGameProcess"}},
      {"a page that stops answering during this start's load is ended and the start tried once more",
       at(P::Loading), {event::ProcessResponsive{false}}, P::Loading, {"EndGameProcess", "NavigateGame 1"},
       [](const SessionState& s) { EXPECT_FALSE(s.pageHung); }},
      {"... and when it stops answering again, it is left to the next start",
       at(P::Loading, [](SessionState& s) { s.retried = true; }),
       {event::ProcessResponsive{false}, event::Start{game("2")}}, P::Loading, concat({"EndGameProcess"}, kStartOf2)},
      {"a page that answers again is left alone", at(P::Playing),
       {event::ProcessResponsive{false}, event::ProcessResponsive{true}, event::Start{game("2")}}, P::Loading,
       concat({"StopPlayTimer"}, kStartOf2)},

      // An outage: a failed load ends the loading like a finished one, and
      // the next start loads its game anew.
      {"a failed load shows what the browser has", at(P::Loading), {ended(7, LoadEnd::Failed)}, P::Playing,
       {"DropAdvert", "ShowGame", "StartPlayTimer"}, {}, 0},
      {"after a failed load the next start loads its game", at(P::Loading),
       {ended(7, LoadEnd::Failed), event::Start{game("2")}}, P::Loading, concat({"StopCountdown"}, kStartOf2)},

      // A start during a countdown leaves help and replay dead.
      {"a start during a countdown stops its ticks", at(P::CountingDown), {event::Start{game("2")}}, P::Loading,
       concat({"StopCountdown"}, kStartOf2), [](const SessionState& s) { EXPECT_EQ(s.adRemaining, 0); }},
      {"after a start during a countdown help opens", at(P::CountingDown),
       {event::Start{game("2")}, event::HelpPressed{}}, P::FetchingHelp,
       {kBackToGame, "HideGame", "DropAdvert", "FetchHelp 2"}},
      {"after a start during a countdown replay restarts", at(P::CountingDown),
       {event::Start{game("2")}, event::ReplayPressed{}}, P::Loading,
       {"HideGame", "DropHelp", "NavigateGame 2", "RecordPlay 2", "DropAdvert"}},
      {"help does nothing during a countdown", at(P::CountingDown), {event::HelpPressed{}}, P::CountingDown, {}},
      {"replay does nothing during a countdown", at(P::CountingDown), {event::ReplayPressed{}}, P::CountingDown, {}},
      {"closed during a countdown, its seconds stay", at(P::CountingDown), {event::WindowClosed{}}, P::NoGame, {},
       [](const SessionState& s) { EXPECT_EQ(s.adRemaining, 6); }},
      {"... so help stays shut while the next game loads", at(P::CountingDown),
       {event::WindowClosed{}, event::Start{game("2")}, event::HelpPressed{}}, P::Loading, {}},

      // Help, its fetch and what comes meanwhile.
      {"help over the loading screen takes the advertisement's place", at(P::Loading), {event::HelpPressed{}},
       P::FetchingHelp, {kBackToGame, "HideGame", "DropAdvert", "FetchHelp 1"}},
      {"the load during the fetch starts the countdown, no help over it", helpOver(P::Loading, P::FetchingHelp),
       {ended(7)}, P::CountingDown,
       {"DropHelp", kShowHelp, status(countdownText(10)), "StartCountdown", "DropHelp", "HideGame",
        std::string("ShowAdvert ") + kAd}},
      {"a fetch that another start overtook shows nothing", helpOver(P::Loading, P::FetchingHelp),
       {event::Start{game("2")}, event::HelpFetched{1}}, P::Loading, {}},
      {"a fetch that a later start's fetch overtook shows nothing", helpOver(P::Loading, P::FetchingHelp),
       {event::Start{game("2")}, event::HelpPressed{}, event::HelpFetched{1}}, P::FetchingHelp, {}},
      {"help closed before the load: the advertisement loads again", helpOver(P::Loading), {event::HelpPressed{}},
       P::Loading, {"DropHelp", kShowHelp, std::string("ReloadAdvert ") + kAd}},
      {"a start with help up gives the caption back", helpOver(P::Playing), {event::Start{game("2")}}, P::Loading,
       concat({kShowHelp}, kStartOf2)},

      // The game browser leaves the game.
      {"a foreign navigation restarts the game once the event has returned", at(P::Playing),
       {event::ForeignNavigation{1000}}, P::Playing, {"PostRestart"}},
      {"the posted restart starts the game without an advertisement", at(P::Playing),
       {event::RestartPosted{1}}, P::Loading,
       {"StopPlayTimer", "HideGame", "DropHelp", "NavigateGame 1", "RecordPlay 1", "DropAdvert"}},
      {"a restart posted for an earlier start does nothing", at(P::Playing, [](SessionState& s) { s.start = 2; }),
       {event::RestartPosted{1}}, P::Playing, {}},
      {"a fourth restart within five seconds is not asked for", at(P::Playing),
       {event::ForeignNavigation{0}, event::ForeignNavigation{100}, event::ForeignNavigation{200},
        event::ForeignNavigation{300}},
       P::Playing, {}},
      {"an address the browser does not open: nothing loads and a status says why", at(P::Playing),
       {event::Start{[] {
         // The record is made in place because game() gives an http address. The refused start
         // still counts as one: it records the play, but asks for ClearGame where NavigateGame
         // would stand. Id 3 under start 2 also shows that RecordPlay names the game and not the
         // start.
         GameRecord record = game("3");
         record.address = "file:///etc/passwd";
         return record;
       }()}},
       P::Unplayable, {"StopPlayTimer", "HideGame", "DropHelp", "ClearGame", "RecordPlay 3", "DropAdvert",
                       status(playerWindowTexts.unplayableAddress)}},
      {"the toolbar gives the keys back to the game on screen", at(P::Playing), {event::ActionDone{}}, P::Playing,
       {"FocusGame"}},
      {"... and not to a hidden one", helpOver(P::Playing), {event::ActionDone{}}, P::Help, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The final false switches copies off. The games here have .swf addresses, so with true their
    // starts would ask for KeepCopy as well and the expected lists would no longer match.
    const SessionSettings settings{row.adSeconds, 1, kAd, kBrowse, false};
    SessionStep step{row.from, {}};
    // Each event acts on the state the previous one left, while the effects are replaced and not
    // gathered. After the loop, step.effects therefore belongs to the last event alone.
    for (const PlayerEvent& e : row.events) step = stepSession(step.state, e, settings, 0);
    // Comparing names makes a failure print the phases as words; the std::string on one side makes
    // it a comparison of text, not of pointers.
    EXPECT_EQ(phaseName(step.state.phase), std::string(phaseName(row.phase)));
    std::vector<std::string> effects;
    for (const PlayerEffect& effect : step.effects) effects.push_back(describeEffect(effect));
    // The whole list is compared, so a missing, extra or reordered effect fails the row.
    EXPECT_EQ(effects, row.effects);
    if (row.check) row.check(step.state);
  }
}

// Copies of kept games are kept for Flash games only, and only when asked.
TEST(SessionTransitions, AStartKeepsACopyOfAFlashGameWhenTheProgramKeepsCopies) {
  // The first two cases differ only in the setting and the first and third only in the address, so
  // each condition is shown to be needed by itself.
  struct Case {
    std::string address;
    bool keep;
    bool kept;
  } cases[] = {{"http://games.test/1.swf", true, true},
               {"http://games.test/1.swf", false, false},
               {"http://games.test/1.html", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    GameRecord record = game("1");
    record.address = c.address;
    // Zero advertisement seconds keep the start short; the case's own flag goes in as the last
    // setting.
    const SessionStep step =
        stepSession(at(P::NoGame), event::Start{record}, SessionSettings{0, 1, kAd, kBrowse, c.keep}, 0);
    bool kept = false;
    // The copy's effect comes among those of an ordinary start, so the loop looks for it anywhere
    // in the list and leaves its position open. The 1 is the number given to game() above.
    for (const PlayerEffect& effect : step.effects) kept |= describeEffect(effect) == "KeepCopy 1";
    EXPECT_EQ(kept, c.kept);
  }
}

}  // namespace
}  // namespace gb
