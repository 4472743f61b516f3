#include "catalogue/catalogue_scraper.h"

#include "base/host_settings.h"
#include "base/encoding.h"
#include "base/file_names.h"
#include "base/gbk_text.h"
#include "assets.h"
#include "catalogue/durable_file.h"
#include "catalogue/listing_parsers.h"
#include "net/http_client.h"

namespace gb {
namespace {

// "/top/new.shtml" for page 1, "/top/new_" + N + ".shtml" for page N.
std::string listingUrl(const std::string& stem, const std::string& page, bool usePage) {
  std::string suffix = (usePage && !page.empty()) ? "_" + page : "";
  return catalogueSite() + stem + suffix + ".shtml";
}

std::string fetchBody(const std::string& url) { return httpRequest(url); }

// The body of a listing page, whatever its status, for the parsers. came
// tells whether the page came: the site answered it with a success status
// and some bytes.
std::string fetchListing(const std::string& url, bool& came) {
  int status = 0;
  HttpOptions options;
  options.returnStatus = &status;
  std::string body = httpRequest(url, options);
  came = status >= 200 && status <= 299 && !body.empty();
  return body;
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
  // An empty file is no picture (an older run may have cached a failed
  // download): fetch it again.
  if (std::optional<std::string> cached = readWholeFile(path); cached && !cached->empty()) return *cached;

  std::string bytes = fetchBody(address);
  if (bytes.empty()) return {};
  if (findText(bytes, kNotFoundPage) != -1) bytes = assets::copy("fallback_thumbnail.png");
  ensureDataFolder("Temp/Pic");
  // A picture that could not be cached is shown all the same and fetched again next time.
  static_cast<void>(writeFileAtomically(path, bytes));
  return bytes;
}

}  // namespace gb
