#pragma once
// Every text of the pages in one table: the progress lines, the pagers'
// captions, the all-games page's category captions and tile lines, the
// record-list pages' tile texts and the search page's banner and type line. The table's literals are GBK bytes
// (pages_texts.cpp is built through cmake/gbk_literals.py). The hot page's category captions are
// the site's category names (catalogue_texts.h).
#include <string_view>

namespace gb {

// The newest page's progress line: opening + "n" + closing, n counting the
// listing pages fetched so far plus one.
struct NewestProgressTexts {
  std::string_view opening, closing;
};
extern const NewestProgressTexts newestProgressTexts;

// The hot page's progress line, which never changes.
extern const std::string_view hotProgressText;

// The newest page's navigation buttons, in their button-list order.
struct PagerCaptions {
  std::string_view first, previous, next, last;
};
extern const PagerCaptions pagerCaptions;

// The all-games page's category captions: the site's category names without
// their final character, in the order of the category table (kCategories).
extern const std::string_view allGamesCategoryCaptions[10];

// The all-games page's tile lines under the name: rating opening + rating +
// rating closing, type opening + type.
struct AllGamesTileTexts {
  std::string_view ratingOpening, ratingClosing, typeOpening;
};
extern const AllGamesTileTexts allGamesTileTexts;

// The record-list pages: the banner under the tiles, the play count line
// (opening + count + closing), the caption ahead of each page's time and the
// note a page without games shows (eight characters at most: it fits the
// left frame).
struct RecordListTexts {
  std::string_view banner;
  std::string_view playCountOpening, playCountClosing;
  std::string_view lastPlayedCaption;     // the history page
  std::string_view favouriteTimeCaption;  // the favourites page
  std::string_view historyEmpty, favouritesEmpty;
};
extern const RecordListTexts recordListTexts;

// Removing a tile's game from the history or the favourites: the question
// (the page's opening + the game's name + closing), its title, and what a
// failed write says.
struct RemovalTexts {
  std::string_view historyOpening, favouritesOpening, closing;
  std::string_view title;
  std::string_view notWritten;
};
extern const RemovalTexts removalTexts;

// The search page: its banner (found opening + the number of matches + found
// closing), its tiles' type line (type opening + type) and its notes before
// anything is typed and when nothing matches.
struct SearchPageTexts {
  std::string_view foundOpening, foundClosing;
  std::string_view typeOpening;
  std::string_view nothingTyped, nothingFound;
};
extern const SearchPageTexts searchPageTexts;

}  // namespace gb
