#pragma once
// Every text of the catalogue in one table: the category names, the markers
// of the listing pages that hold Chinese text, and the section and key names
// of the list files. The table's literals are GBK bytes (catalogue_texts.cpp
// is built through cmake/gbk_literals.py), exactly as the site serves them and
// the list files keep them.
#include <string_view>

namespace gb {

// The site's category codes and the names the pages show (the all-games page
// drops the final "类").
struct Category {
  const char* code;
  const char* name;
};
inline constexpr int kCategoryCount = 10;
extern const Category kCategories[kCategoryCount];

struct ListingMarkers {
  std::string_view categoryTypeStart;  // a category listing's type line
  std::string_view childrenTypeStart;  // the children's listing's type line
  std::string_view previousDisabled;   // the pager's "previous page" on the first page
  std::string_view previousLink;       // the pager's "previous page" link
  std::string_view hotHeader;          // the newest page's block of hot games
  std::string_view newestHeader;       // the newest page's block of new games
};
extern const ListingMarkers listingMarkers;

// Sections and keys of the caches, the history and the favourites.
struct RecordKeys {
  const char* systemSection;  // the caches' own section, ahead of every game
  const char* time;           // fetch time of a cache, or when a favourite was added
  const char* lastPlay;
  const char* playCount;
  const char* playTime;       // whole seconds a game was on screen and playing
  const char* name;
  const char* icon;
  const char* picture;
  const char* rating;
  const char* address;
};
extern const RecordKeys recordKeys;

}  // namespace gb
