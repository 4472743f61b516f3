#pragma once
// One player session: where the player stands between a start and the game on
// screen, as one phase with named transitions. Each transition sets the three
// browsers, the countdown and the captions together, so no path between them
// can leave a browser over the wrong one.
//
//   NoGame --start--> Loading --loaded, no countdown due--> Playing
//                     Loading --loaded, countdown due--> CountingDown --last tick--> Playing
//   start with an address the browser cannot open --> Unplayable (a status says so)
//   Loading | Playing | Unplayable --help--> FetchingHelp --fetched--> Help --help--> back beneath
//   any --window closed--> NoGame
//
// The advertisement browser exists only while loading (its page shows or
// loads for the countdown) and counting down; the help browser only in Help.
// Each is made when its page is to show and destroyed when it goes.
//
// The gate's flags keep their meaning: adRemaining (seconds left, above 0
// while a countdown runs, kept when the window closes during one), skipAdOnce
// (the next load shows the game at once), adClicked (the advertisement's link
// was opened: no more countdowns this run), browseShown (the advertisement
// browser was last sent to the browse address). The session holds the game
// of the latest start: the one the player shows, restarts and acts on. UI
// thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "catalogue/game_record.h"
#include "platform/platform.h"

namespace gb {

enum class PlayerPhase {
  NoGame,        // nothing started, or the window closed
  Loading,       // the game browser loads hidden; the browse page may show meanwhile
  CountingDown,  // the advertisement shows with its countdown; the game waits hidden
  Playing,       // the game browser is on screen
  Unplayable,    // the game's address is none the browser opens; the status says so
  FetchingHelp,  // the help page is being fetched; the game is hidden
  Help,          // the help page shows in place of the game
};

// A start's number: an action that waits (a dialog, a capture, a fetch, a
// posted restart) keeps the number it began with and drops its result when
// another start came in between.
using StartNumber = std::uint64_t;

class PlayerSession {
 public:
  PlayerPhase phase() const { return phase_; }
  // What the help page covers while it is up (or being fetched).
  PlayerPhase beneathHelp() const { return beneathHelp_; }
  StartNumber startNumber() const { return startNumber_; }
  // The game of the latest start; nine empty texts before the first. Kept
  // when the window closes, like the session's flags.
  const GameRecord& game() const { return game_; }

  std::int32_t adRemaining() const { return adRemaining_; }
  bool skipAdOnce() const { return skipAdOnce_; }
  bool adClicked() const { return adClicked_; }
  bool browseShown() const { return browseShown_; }

  // --- Transitions ------------------------------------------------------------
  // Every start (a page's, a replay, a restart): game becomes the session's
  // game, the game and the help page hide, navigate sends the game browser to
  // it (false: its address is no web address and nothing was loaded) and,
  // unless skipAdOnce is set, the advertisement is prepared. play records the
  // play between the two, as every start counts.
  void start(const GameRecord& game, const std::function<bool(const GameRecord&)>& navigate,
             const std::function<void(const GameRecord&)>& play);
  // The replay button: a start without advertisement; nothing during a countdown.
  void replay(const std::function<void()>& startGame);
  // The game browser's download-complete. A load that a newer navigation
  // replaced is ignored; otherwise the game shows or the countdown starts.
  void gameLoaded();
  // One second of the countdown.
  void adTick();
  // A link of the advertisement page was opened.
  void adLinkOpened();
  // The game browser goes on screen in place of the advertisement; with the
  // help page up, the game waits beneath it.
  void showGame();
  // The help button: opens the help page (fetching it first through fetch
  // when needed) or returns to what it covered.
  void toggleHelp(const std::function<void()>& fetch, const std::function<void()>& showPage);
  // A navigation of the game browser away from the game: whether the game is
  // to restart; false once it restarted kRestartLimit times within kRestartSpanMs.
  [[nodiscard]] bool allowRestart();
  // The posted restart: acts only when no other start came since it was posted.
  void restartPosted(StartNumber postedAt, const std::function<void()>& startGame);
  // The player window has gone with its browsers and its timer.
  void windowClosed();
  // The game browser takes the keyboard when the game is on screen.
  void keysToGame() const;

  static constexpr int kRestartLimit = 3;
  static constexpr std::int64_t kRestartSpanMs = 5000;

 private:
  bool countdownDue() const;
  bool helpUp() const { return phase_ == PlayerPhase::FetchingHelp || phase_ == PlayerPhase::Help; }
  void prepareAdvert();
  void sendAdBrowserTo(const std::string& address);
  platform::WindowHandle advertOnItsPage();
  void dropAdvert();
  void startCountdown();
  void leaveHelpFor(PlayerPhase next);
  void closeHelp();

  PlayerPhase phase_ = PlayerPhase::NoGame;
  PlayerPhase beneathHelp_ = PlayerPhase::NoGame;
  StartNumber startNumber_ = 0;
  GameRecord game_;
  int unfinishedLoads_ = 0;            // navigations of the game browser not yet reported ended
  bool browsePageWhileLoading_ = false;  // the browse page shows while the game loads
  std::string adPage_;                 // where this start sent the advertisement browser
  std::deque<std::int64_t> restarts_;  // when the latest restarts were asked for (SessionClock)

  std::int32_t adRemaining_ = 0;
  bool skipAdOnce_ = false;
  bool adClicked_ = false;
  bool browseShown_ = false;
};

// The session of the run; it outlives the player window.
PlayerSession& playerSession();

// The clock the restart bound reads, in milliseconds of a monotonic clock;
// tests put in one of their own, an empty one puts the steady clock back.
using SessionClock = std::function<std::int64_t()>;
void setSessionClock(SessionClock clock);

}  // namespace gb
