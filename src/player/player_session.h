#pragma once
// One player session: where the player stands between a start and the game on
// screen, as plain data and one transition function
//
//   stepSession(state, event, settings, now) -> (state, effects)
//
// that needs no window and no backend. The effects are values (show the
// game, send the advertisement browser somewhere, start the countdown, set
// a status ...); the player (player.h) carries them out in one dispatch and
// turns what the browsers and the toolbar report into events.
//
//   NoGame --start--> Loading --loaded, no countdown due--> Playing
//                     Loading --loaded, countdown due--> CountingDown --last tick--> Playing
//   start with an address the browser cannot open --> Unplayable (a status says so)
//   Loading: the web process ends or stops answering --> Loading again in a
//            fresh process, once; ends again --> LoadFailed (a status says so)
//   CountingDown | Playing: the web process ends --> PlayEnded (a status says so; replay starts afresh)
//   Loading | Playing | Unplayable | PlayEnded | LoadFailed --help--> FetchingHelp --fetched--> Help
//   Help --help--> back beneath
//   any --window closed--> NoGame
//
// Every start has a number; the game browser's load it began has the
// backend's load number. Only the end of that load moves the session: a
// later start supersedes an earlier one, and the end of a superseded load is
// ignored, so no start waits for an answer that cannot come.
//
// Play time: the session counts the time its game is on screen and playing
// (phase Playing, the window not minimised, where the movie also pauses) on
// its play clock, from the now each step is given (ms of a monotonic clock).
// Leaving that state (help, a countdown, a new start, minimising, closing)
// stops the clock and writes what it counted (AddPlayTime); while it runs, a
// timer's ticks (StartPlayTimer, every kPlayTimeFlushMs) write it too, so a
// crash loses less than that.
//
// The gate's flags keep their meaning: adRemaining (seconds left, above 0
// while a countdown runs, kept when the window closes during one), skipAdOnce
// (the next load shows the game at once), adClicked (the advertisement's link
// was opened: no more countdowns this run), browseShown (the advertisement
// browser was last sent to the browse address).
#include <cstdint>
#include <deque>
#include <string>
#include <variant>
#include <vector>

#include "catalogue/game_record.h"
#include "platform/platform.h"
#include "player/play_clock.h"

namespace gb {

enum class PlayerPhase {
  NoGame,        // nothing started, or the window closed
  Loading,       // the game browser loads hidden; the browse page may show meanwhile
  CountingDown,  // the advertisement shows with its countdown; the game waits hidden
  Playing,       // the game browser is on screen
  Unplayable,    // the game's address is none the browser opens; the status says so
  PlayEnded,     // the game's web process ended while it played; the status says so
  LoadFailed,    // its web process ended in the load, and again in a fresh one
  FetchingHelp,  // the help page is being fetched; the game is hidden
  Help,          // the help page shows in place of the game
};
const char* phaseName(PlayerPhase phase);

// A start's number: an action that waits (a dialog, a capture, a fetch, a
// posted restart) keeps the number it began with and drops its result when
// another start came in between.
using StartNumber = std::uint64_t;

// What the session reads of the player's settings.
struct SessionSettings {
  std::int32_t adSeconds = 0;  // 0: no countdown
  std::int32_t adChance = 0;
  std::string adAddress;
  std::string browseAddress;
  bool keepGameCopies = false;
};

struct SessionState {
  PlayerPhase phase = PlayerPhase::NoGame;
  PlayerPhase beneathHelp = PlayerPhase::NoGame;  // what the help page covers while up (or fetched)
  StartNumber start = 0;
  // The game of the latest start: the one the player shows, restarts and
  // acts on. Kept when the window closes, like the flags.
  GameRecord game;
  std::uint64_t gameLoad = 0;  // the game browser's load of this start; 0: none
  bool retried = false;        // this start was tried again in a fresh process
  bool pageHung = false;       // the game's web process stopped answering
  bool browsePageWhileLoading = false;  // the browse page shows while the game loads
  std::string adPage;                   // where this start sent the advertisement browser
  std::deque<std::int64_t> restarts;    // when the latest restarts were asked for (ms)

  std::int32_t adRemaining = 0;
  bool skipAdOnce = false;
  bool adClicked = false;
  bool browseShown = false;

  bool minimised = false;  // the player window is minimised
  PlayClock playClock;     // runs while the game is on screen and playing

  bool operator==(const SessionState&) const = default;
};

// --- Events ----------------------------------------------------------------
namespace event {
struct Start { GameRecord game; };  // a page's start
struct ReplayPressed {};
struct LoadBegan { StartNumber start; std::uint64_t load; };  // the dispatch's answer to NavigateGame
struct LoadEnded { platform::LoadReport report; };            // the game browser's report
struct ProcessResponsive { bool responsive; };
struct AdvertDrawn { StartNumber start; int draw; };           // the dispatch's answer to DrawAdvert
struct AdTick {};
struct AdLinkOpened {};
struct HelpPressed {};
struct HelpFetched { StartNumber start; };                     // the dispatch's answer to FetchHelp
// A navigation of the game browser away from the game (cancelled already).
struct ForeignNavigation { std::int64_t nowMs; };
struct RestartPosted { StartNumber start; };
struct ActionDone {};  // a toolbar action has run
struct WindowClosed {};
struct WindowMinimised { bool minimised; };  // the player window was minimised, or came back
struct PlayTimeTick {};                      // the play time timer's tick
}  // namespace event

using PlayerEvent =
    std::variant<event::Start, event::ReplayPressed, event::LoadBegan, event::LoadEnded, event::ProcessResponsive,
                 event::AdvertDrawn, event::AdTick, event::AdLinkOpened, event::HelpPressed, event::HelpFetched,
                 event::ForeignNavigation, event::RestartPosted, event::ActionDone, event::WindowClosed,
                 event::WindowMinimised, event::PlayTimeTick>;

// --- Effects ---------------------------------------------------------------
namespace effect {
struct HideGame {};
struct ShowGame {};    // on screen, laid out afresh (one pixel wider and back), the keys to it
struct FocusGame {};   // the keys back to the game on screen
// The game browser to the game, from a whole kept copy when there is one;
// the dispatch answers with LoadBegan.
struct NavigateGame { GameRecord game; StartNumber start; };
struct ClearGame {};   // an empty page: the game before stops
struct KeepCopy { GameRecord game; };  // keep the movie for the next start, unless kept whole already
struct RecordPlay { GameRecord game; };
struct EndGameProcess {};  // ends the game's web process, which stopped answering
// A draw between low and high for the advertisement's page; the dispatch
// answers with AdvertDrawn.
struct DrawAdvert { StartNumber start; int low, high; };
// The advertisement browser sent to address (made when it does not exist);
// shown, or left hidden for a countdown to show.
struct LoadAdvert { std::string address; bool shown; };
// The advertisement browser on screen, made again on address when the help
// page had taken its place.
struct ShowAdvert { std::string address; };
// The same, left hidden: it loads again for the countdown.
struct ReloadAdvert { std::string address; };
struct DropAdvert {};  // the browser goes, and the process its pages ran in
// Builds the help page when it is missing; the dispatch answers with HelpFetched.
struct FetchHelp { GameRecord game; StartNumber start; };
struct ShowHelp { GameRecord game; };  // the help page in place of the game
struct DropHelp {};
struct StartCountdown {};
struct StopCountdown {};
struct SetStatus { std::string text; };       // status label 2
struct SetHelpCaption { std::string text; };  // the help caption label
struct PostRestart { StartNumber start; };    // a restart, once the browser's event has returned
struct AddPlayTime { GameRecord game; std::int64_t seconds; };  // to the history and the index
struct StartPlayTimer {};  // ticks every kPlayTimeFlushMs
struct StopPlayTimer {};

}  // namespace effect

using PlayerEffect =
    std::variant<effect::HideGame, effect::ShowGame, effect::FocusGame, effect::NavigateGame, effect::ClearGame,
                 effect::KeepCopy, effect::RecordPlay, effect::EndGameProcess, effect::DrawAdvert, effect::LoadAdvert,
                 effect::ShowAdvert, effect::ReloadAdvert, effect::DropAdvert, effect::FetchHelp, effect::ShowHelp,
                 effect::DropHelp, effect::StartCountdown, effect::StopCountdown, effect::SetStatus,
                 effect::SetHelpCaption, effect::PostRestart, effect::AddPlayTime, effect::StartPlayTimer,
                 effect::StopPlayTimer>;
using Effects = std::vector<PlayerEffect>;

// One line per effect ("SetStatus 游戏...", "NavigateGame 1"), for tests
// and for reading a table of transitions.
std::string describeEffect(const PlayerEffect& effect);

inline constexpr int kRestartLimit = 3;              // restarts after foreign navigations ...
inline constexpr std::int64_t kRestartSpanMs = 5000;  // ... within this span at most
// How often the play time of a game on screen is written: a crash loses at
// most this much of it.
inline constexpr int kPlayTimeFlushMs = 30000;

// The transition: the event applied to the state at nowMs (a monotonic
// clock's milliseconds, for the play clock), and what is to be done, in
// order. An event that does not fit the state leaves it as it is, with no
// effects.
struct SessionStep {
  SessionState state;
  Effects effects;
};
[[nodiscard]] SessionStep stepSession(SessionState state, const PlayerEvent& event, const SessionSettings& settings,
                                      std::int64_t nowMs);

}  // namespace gb
