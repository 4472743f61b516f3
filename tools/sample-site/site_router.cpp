/*
 * Turns a request path into a complete reply by trying handlers in a fixed order: exact paths for
 * the home page and the fixed movies, then listings, pictures, game files and game pages, then the
 * vendor's addresses, and last a 404. A handler returns nothing when the path is not of its kind,
 * which lets the next one try; a reply, even a 404, ends the search. Listing addresses are decoded
 * by listingPageNumber, and ids are looked up in the catalogue. The router keeps only a reference
 * to that catalogue, so the catalogue must outlive it.
 */
#include "site_router.h"

#include <charconv>

#include "check_movies.h"
#include "counting_movie.h"
#include "filter_movie.h"
#include "game_movie.h"
#include "game_page.h"
#include "key_movie.h"
#include "listing_pages.h"
#include "text_encoding.h"
#include "thumbnail_painter.h"

namespace gb::sample {
namespace {

// substr clamps the length, so a text shorter than the prefix just compares unequal.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
bool endsWith(std::string_view text, std::string_view suffix) {
  // The size test has to come first: the subtraction is unsigned and would wrap for a short text,
  // making substr throw.
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool isDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::optional<int> parseNumber(std::string_view text) {
  // At most six digits keeps the value within 999999, so from_chars cannot overflow and its result
  // needs no check. "0" is accepted, "07" and the empty text are not.
  if (!isDigits(text) || (text.size() > 1 && text[0] == '0') || text.size() > 6) return std::nullopt;
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The last part of a path: "/img/2012/03/123_75.jpg" gives "123_75.jpg".
std::string_view fileName(std::string_view path) { return path.substr(path.rfind('/') + 1); }

Reply pageOrNotFound(std::string body, std::string_view charset = "gbk") {
  // An empty body stands for a page that does not exist, so the listing functions need no error
  // value of their own.
  return body.empty() ? notFoundReply() : htmlReply(std::move(body), charset);
}

Reply movieReply(std::string movie) {
  Reply r;
  r.contentType = "application/x-shockwave-flash";
  r.body = std::move(movie);
  return r;
}

}  // namespace

Reply notFoundReply() { return htmlReply(notFoundPage(), "gbk", 404); }

Reply htmlReply(std::string body, std::string_view charset, int status) {
  Reply r;
  r.status = status;
  r.contentType = "text/html; charset=" + std::string(charset);
  r.body = std::move(body);
  return r;
}

// With prefix "/top/new" and suffix ".shtml", "/top/new.shtml" gives 1, "/top/new_3.shtml" leaves
// "_3" and gives 3, and "/top/newest.shtml" leaves "est" and gives nothing.
std::optional<int> listingPageNumber(std::string_view path, std::string_view prefix, std::string_view suffix) {
  // The length test keeps the prefix and suffix from sharing characters, which would make the
  // unsigned length of the middle wrap.
  if (!startsWith(path, prefix) || !endsWith(path, suffix) || path.size() < prefix.size() + suffix.size())
    return std::nullopt;
  std::string_view middle = path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
  if (middle.empty()) return 1;
  if (middle[0] != '_') return std::nullopt;
  return parseNumber(middle.substr(1));
}

SiteRouter::SiteRouter(const SiteCatalogue& catalogue, std::string base, VendorSettings vendor)
    : catalogue_(catalogue), base_(std::move(base)), vendor_(std::move(vendor)) {}

Reply SiteRouter::route(std::string_view path, std::string_view query) const {
  if (path == "/") return htmlReply(homePage(base_, catalogue_));
  if (path == kFilterMoviePath) return movieReply(filterMovie());
  if (path == kKeyMoviePath) return movieReply(keyMovie());
  if (path == kToneMoviePath) return movieReply(toneMovie());
  if (path == kDeviceTextMoviePath) return movieReply(deviceTextMovie());
  using Part = std::optional<Reply> (SiteRouter::*)(std::string_view) const;
  // These four share one signature, so they can be tried in a loop; vendorFile also needs the
  // query and is called apart.
  for (Part part : {&SiteRouter::listing, &SiteRouter::picture, &SiteRouter::gameFile, &SiteRouter::gamePageReply})
    if (auto reply = (this->*part)(path)) return *reply;
  if (auto reply = vendorFile(path, query)) return *reply;
  return notFoundReply();
}

std::optional<Reply> SiteRouter::listing(std::string_view path) const {
  if (auto page = listingPageNumber(path, "/top/new", ".shtml")) return pageOrNotFound(newestListing(catalogue_, base_, *page));
  if (auto page = listingPageNumber(path, "/games/child_list", ".shtml")) {
    // This listing is the one sent as UTF-8. If the conversion yields nothing, the empty text
    // becomes a 404 in pageOrNotFound.
    auto utf8 = gbkToUtf8Text(childrenListing(catalogue_, base_, *page));
    return pageOrNotFound(utf8.value_or(""), "utf-8");
  }
  // Each category has two listings. For a code "abc", "/top/abc_week_2.shtml" is page 2 of the
  // first and "/games/abc_new.shtml" is page 1 of the second.
  for (const auto& c : categories()) {
    std::string code = c.code;
    if (auto page = listingPageNumber(path, "/top/" + code + "_week", ".shtml"))
      return pageOrNotFound(weekHotListing(catalogue_, base_, code, *page));
    if (auto page = listingPageNumber(path, "/games/" + code + "_new", ".shtml"))
      return pageOrNotFound(categoryListing(catalogue_, base_, code, *page));
  }
  return std::nullopt;
}

// "/img/<any folders>/<id>_<size>[_round].jpg" for sizes 50, 75 and 300. The
// folders are not checked, so addresses derived from a folder name that held a
// size still find their picture.
std::optional<Reply> SiteRouter::picture(std::string_view path) const {
  if (!startsWith(path, "/img/") || !endsWith(path, ".jpg")) return std::nullopt;
  std::string_view name = fileName(path);
  // The name is taken apart from its end: "123_75_round.jpg" loses ".jpg" and then "_round", and
  // the last underscore splits "123_75" into id 123 and size 75. The round form gets the same
  // picture as the plain one.
  name.remove_suffix(4);
  bool round = endsWith(name, "_round");
  if (round) name.remove_suffix(6);
  std::size_t cut = name.rfind('_');
  if (cut == std::string_view::npos) return notFoundReply();
  auto size = parseNumber(name.substr(cut + 1));
  const SampleGame* game = catalogue_.find(name.substr(0, cut));
  // The path is already known to be a picture address, so a bad id or size answers 404 here
  // instead of passing to the next handler.
  if (!game || !size || (*size != 50 && *size != 75 && *size != 300)) return notFoundReply();
  // A game marked this way lacks only its 50 and 75 pictures; size 300 is still served.
  if (game->thumbnailMissing && *size != 300) return notFoundReply();
  Reply r;
  r.contentType = "image/png";
  r.body = paintThumbnail(*game, *size);
  return r;
}

// "/flash/<any folders>/<id>.swf".
std::optional<Reply> SiteRouter::gameFile(std::string_view path) const {
  if (!startsWith(path, "/flash/") || !endsWith(path, ".swf")) return std::nullopt;
  std::string_view name = fileName(path);
  name.remove_suffix(4);
  const SampleGame* game = catalogue_.find(name);
  if (!game) return notFoundReply();
  return movieReply(game->countsStarts ? countingMovie(*game) : gameMovie(*game));
}

std::optional<Reply> SiteRouter::gamePageReply(std::string_view path) const {
  if (!startsWith(path, "/game/") || !endsWith(path, ".shtml")) return std::nullopt;
  // Both "/game/" and ".shtml" are six characters long and cannot overlap, so the length never
  // wraps. A slash left in the middle fails the digit test and ends in a 404.
  std::string_view id = path.substr(6, path.size() - 6 - 6);
  const SampleGame* game = isDigits(id) ? catalogue_.find(id) : nullptr;
  if (!game) return notFoundReply();
  return htmlReply(gamePage(catalogue_, base_, *game));
}

std::optional<Reply> SiteRouter::vendorFile(std::string_view path, std::string_view query) const {
  // Paths are compared exactly, including upper and lower case.
  if (path == "/GameBox/Up.Txt") {
    Reply r;
    r.contentType = "text/plain; charset=gbk";
    r.body = settingsText(base_, vendor_);
    return r;
  }
  if (path == "/GameBox/Content.Html") return htmlReply(advertisementPage(base_, catalogue_));
  if (path == "/GameBox/Free.Html") return htmlReply(browsePage(base_, catalogue_));
  if (path == "/GameBox/Update.Html") return htmlReply(updatePage(base_));
  if (path == "/GameBox/" || path == "/GameBox/index.html") {
    std::string gid;
    // GID counts only as the first parameter. In "GID=123&x=1" the "&" is at 7, so 7 - 4 = 3
    // characters are taken: "123". Without it, downloadPage receives an empty id.
    if (startsWith(query, "GID=")) gid = std::string(query.substr(4, query.find('&') == std::string_view::npos
                                                                           ? std::string_view::npos
                                                                           : query.find('&') - 4));
    return htmlReply(downloadPage(base_, catalogue_, gid));
  }
  if (path == "/zt/child.html") return htmlReply(topicPage(base_, catalogue_));
  return std::nullopt;
}

}  // namespace gb::sample
