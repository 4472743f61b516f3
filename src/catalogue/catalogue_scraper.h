#pragma once
// The catalogue site scraper: fetches the four kinds of listing page and hands
// them to the parsers (listing_parsers.h), and fetches and caches the
// thumbnails shown on the tiles. It keeps no state; each page of the program
// holds its own scraper and the pages call theirs from their own threads.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/picture_bytes.h"
#include "catalogue/catalogue_texts.h"
#include "catalogue/game_record.h"

namespace gb {

// The children's category: its listing is fetched with fetchChildrenPage.
inline constexpr const char* kChildrenCategory = "347";

// Listing addresses: catalogueSite() and the listing's path. Page 1 has its
// own path; it is used when usePage is false or page is empty.
std::string newestPageUrl(const std::string& page, bool usePage);
std::string weekHotPageUrl(const std::string& page, bool usePage, const std::string& code);
std::string categoryPageUrl(const std::string& page, bool usePage, const std::string& code);
std::string childrenPageUrl(const std::string& page, bool usePage);

// Where the thumbnail of a game is cached: "Temp/Pic/<n>-<id>.Jpg" under the
// data root, with every character a file name may not hold (\ / : * ? " < > |
// and NUL) made "_", so the file always stays inside Temp/Pic.
std::string thumbnailCacheFile(const std::string& id, int n);

// How long a thumbnail whose download failed is left alone before it is
// tried again.
inline constexpr std::int64_t kFailedThumbnailRetrySeconds = 86400;

// Each listing fetch answers whether its page came: the site answered it with
// a 2xx status and a whole body that listed at least one game. A failed
// request, an error status (its body is parsed all the same), an empty answer,
// a body cut short of its stated length or a page without games (a login or
// maintenance page answering 200 in the site's place) did not: the newest and
// hot pages then keep their last good cache.
class CatalogueScraper {
 public:
  virtual ~CatalogueScraper() = default;

  // Appends the newest page's hot block to hot and its newest block to newest.
  virtual bool fetchNewestPage(const std::string& page, bool usePage, RecordList& hot, RecordList& newest) const;

  // The thumbnail's bytes, from the cache or downloaded once and cached for
  // good; the site's 404 page is cached as the built-in fallback picture. A
  // download that did not come (no answer, a time-out, an error status, an
  // empty body or one cut short) gives empty bytes and is cached as an empty
  // file: showings within kFailedThumbnailRetrySeconds of it give empty bytes
  // without asking, so a dead picture host costs its time-outs once a day,
  // not at every showing; a later showing downloads again.
  virtual PictureBytes fetchThumbnail(const GameRecord& record, const std::string& address, int n) const;

  // Appends a category's newest games; sets lastPage when the pager shows it.
  virtual bool fetchCategoryPage(const std::string& page, bool usePage, const std::string& code,
                                 std::string& lastPage, RecordList& records) const;

  // Appends the children's games (the page is UTF-8); sets pageCount to "80"
  // whenever the listing is found.
  virtual bool fetchChildrenPage(const std::string& page, bool usePage, std::string& pageCount,
                                 RecordList& records) const;

  // Appends a category's weekly hot games.
  virtual bool fetchWeekHotPage(const std::string& page, bool usePage, const std::string& code,
                                RecordList& records) const;
};

}  // namespace gb
