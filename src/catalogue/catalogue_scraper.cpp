#include "catalogue/catalogue_scraper.h"

#include <chrono>

#include "base/host_settings.h"
#include "base/encoding.h"
#include "base/file_names.h"
#include "base/gbk_text.h"
#include "assets.h"
#include "catalogue/durable_file.h"
#include "catalogue/listing_parsers.h"
#include "net/http_client.h"
#include "net/request_stop.h"

namespace gb {
namespace {

// "/top/new.shtml" for page 1, "/top/new_" + N + ".shtml" for page N.
std::string listingUrl(const std::string& stem, const std::string& page, bool usePage) {
  std::string suffix = (usePage && !page.empty()) ? "_" + page : "";
  return catalogueSite() + stem + suffix + ".shtml";
}

// The body of an answer, whatever its status; came tells whether it came:
// a success status and some bytes, all that the headers promised (a body cut
// short of its Content-Length is only part of a page or a picture).
std::string fetchBody(const std::string& url, bool& came) {
  int status = 0;
  bool whole = false;
  HttpOptions options;
  options.returnStatus = &status;
  options.returnWhole = &whole;
  std::string body = httpRequest(url, options);
  came = status >= 200 && status <= 299 && whole && !body.empty();
  return body;
}

// The body of a listing page for the parsers, and whether it came.
std::string fetchListing(const std::string& url, bool& came) { return fetchBody(url, came); }

// An empty cache file is a failed download; it stands for
// kFailedThumbnailRetrySeconds from its modification time. A time ahead of
// the clock (the clock was set back) holds nothing off.
bool failedRecently(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_time_type written = std::filesystem::last_write_time(path, error);
  if (error) return false;
  const auto age = std::filesystem::file_time_type::clock::now() - written;
  return age >= std::filesystem::file_time_type::duration::zero() &&
         age < std::chrono::seconds(kFailedThumbnailRetrySeconds);
}

constexpr std::string_view kNotFoundPage = "<title>404 Not Found</title>";

}  // namespace

std::string newestPageUrl(const std::string& page, bool usePage) { return listingUrl("/top/new", page, usePage); }

std::string weekHotPageUrl(const std::string& page, bool usePage, const std::string& code) {
  return listingUrl("/top/" + code + "_week", page, usePage);
}

std::string categoryPageUrl(const std::string& page, bool usePage, const std::string& code) {
  return listingUrl("/games/" + code + "_new", page, usePage);
}

std::string childrenPageUrl(const std::string& page, bool usePage) {
  return listingUrl("/games/child_list", page, usePage);
}

// The prefix "<n>-" keeps even an id of ".." from naming the folder itself.
std::string thumbnailCacheFile(const std::string& id, int n) {
  return "Temp/Pic/" + std::to_string(n) + "-" + fileNameOnDisk(id) + ".Jpg";
}

// A listing that answered but listed no game (a login or maintenance page
// put in the site's place) did not come: the caller keeps what it had.
bool CatalogueScraper::fetchNewestPage(const std::string& page, bool usePage, RecordList& hot,
                                       RecordList& newest) const {
  bool came = false;
  const std::size_t before = hot.size() + newest.size();
  parseNewestPage(fetchListing(newestPageUrl(page, usePage), came), hot, newest);
  return came && hot.size() + newest.size() > before;
}

bool CatalogueScraper::fetchWeekHotPage(const std::string& page, bool usePage, const std::string& code,
                                        RecordList& records) const {
  bool came = false;
  const std::size_t before = records.size();
  parseWeekHotPage(fetchListing(weekHotPageUrl(page, usePage, code), came), records);
  return came && records.size() > before;
}

bool CatalogueScraper::fetchCategoryPage(const std::string& page, bool usePage, const std::string& code,
                                         std::string& lastPage, RecordList& records) const {
  bool came = false;
  const std::size_t before = records.size();
  parseCategoryPage(fetchListing(categoryPageUrl(page, usePage, code), came), code, lastPage, records);
  return came && records.size() > before;
}

bool CatalogueScraper::fetchChildrenPage(const std::string& page, bool usePage, std::string& pageCount,
                                         RecordList& records) const {
  bool came = false;
  const std::size_t before = records.size();
  parseChildrenPage(utf8ToGbk(fetchListing(childrenPageUrl(page, usePage), came)), pageCount, records);
  return came && records.size() > before;
}

PictureBytes CatalogueScraper::fetchThumbnail(const GameRecord& record, const std::string& address, int n) const {
  const std::string relative = thumbnailCacheFile(record.id, n);
  const std::filesystem::path path = dataPath(relative);
  if (std::optional<std::string> cached = readWholeFile(path)) {
    if (!cached->empty()) return *cached;
    if (failedRecently(path)) return {};
  }

  bool came = false;
  std::string bytes = fetchBody(address, came);
  ensureDataFolder("Temp/Pic");
  // The site's 404 page stands for a picture that is gone for good.
  if (findText(bytes, kNotFoundPage) != -1) {
    bytes = assets::copy("fallback_thumbnail.png");
  } else if (!came) {
    // A request given up because the page closed says nothing of the host.
    if (requestsStopped()) return {};
    // Marked with an empty file, rewritten so that its time is now. One that
    // cannot be written leaves the next showing to try again.
    static_cast<void>(writeFileAtomically(path, ""));
    return {};
  }
  // A picture that could not be cached is shown all the same and fetched again next time.
  static_cast<void>(writeFileAtomically(path, bytes));
  return bytes;
}

}  // namespace gb
