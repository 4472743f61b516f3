#pragma once
// Every text of the player in one table: the share text, the date and time
// words of file names and tiles, and the pieces of the help page. GBK bytes
// (player_texts.cpp is built through cmake/gbk_literals.py).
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
// box's title, the help label's two captions and the screenshot dialog's filter.
struct ActionTexts {
  std::string_view favouriteAdded;
  std::string_view shareCopied, shareTitle;
  std::string_view screenshotSaved;
  std::string_view showHelp, backToGame;
  std::string_view screenshotFilterName;
};
extern const ActionTexts actionTexts;

}  // namespace gb
