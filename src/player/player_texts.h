#pragma once
// Every text of the player in one table: the share text, the date and time
// words of file names and tiles, the pieces of the help page, and the player
// window's captions, status lines and countdown. GBK bytes
// (player_texts.cpp is built through cmake/gbk_literals.py).
#include <array>
#include <string_view>

namespace gb {

// "我发现了..." + name + "...地址是: " + download site + "?GID=" + id + closing.
struct ShareTexts {
  std::string_view opening, beforeAddress, gameIdQuery, closing;
};
extern const ShareTexts shareTexts;

// The words after the year, month, day, hour, minute and second.
struct DateTimeWords {
  std::string_view year, month, day, hour, minute, second;
};
extern const DateTimeWords dateTimeWords;

// Where the game's page on the catalogue site keeps what the help page shows.
struct HelpPageMarkers {
  std::string_view descriptionStart, descriptionEnd, nameStart, nameEnd;
  std::string_view typeLineStart, typeLineEnd, typeStart, typeEnd;
  std::string_view introductionStart, goalStart, howToStartStart, controlsStart, sectionEnd;
};
extern const HelpPageMarkers helpPageMarkers;

// The bold labels of the help page's body.
struct HelpPageLabels {
  std::string_view name, type, introduction, help, controls;
};
extern const HelpPageLabels helpPageLabels;

// The help page template's title (before the product's name) and the
// placeholder the body replaces.
extern const std::string_view helpPageTitleOpening;
extern const std::string_view helpPagePlaceholder;

// What the toolbar's actions show: their confirmations, the share message
// box's title and the help label's two captions.
struct ActionTexts {
  std::string_view favouriteAdded, favouriteNotWritten;
  std::string_view shareCopied, shareTitle;
  std::string_view screenshotSaved;
  std::string_view screenshotFailed;  // the game was not on screen, or the capture failed: nothing written
  std::string_view showHelp, backToGame;
};
extern const ActionTexts actionTexts;

// The player window: its caption, status lines, toolbar captions, the
// advertisement countdown and the screenshot dialog's filter and title.
struct PlayerWindowTexts {
  std::string_view captionSeparator;   // game name + this + product name
  std::string_view loadingStatusTail;  // status label 1: product name + this
  std::string_view loadingHint;        // status label 2 while the game loads
  std::array<std::string_view, 6> toolbarCaptions;  // caption labels 3 to 8
  // countdownOpening + seconds in decimal + countdownClosing.
  std::string_view countdownOpening, countdownClosing;
  std::string_view screenshotFilterName;
  std::string_view screenshotDialogTitle;
  std::string_view unplayableAddress;  // status label 2 when the game's address cannot be opened
  // Status label 2 when the game's web process ended during its load and
  // again in the fresh one it was tried in once more.
  std::string_view processEndedWhileLoading;
  // Status label 2 when the game's web process ended while it played.
  std::string_view processEndedWhilePlaying;
};
extern const PlayerWindowTexts playerWindowTexts;

}  // namespace gb
