#pragma once
// The sample catalogue site and vendor site, served on 127.0.0.1. Tests start
// it in process:
//
//   gb::sample::SampleSite site;          // default options: a free port
//   int port = site.start();              // -1 when it could not listen
//   ... fetch site.address() + "/top/new.shtml" ...
//   site.stop();                          // also done by the destructor
//
// and compare what they parse with the truth: catalogue() holds the generated
// games and listings, expectedRecords() the records a correct scraper cuts from
// a listing page. See README.md in this folder for the addresses it serves.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "site_catalogue.h"
#include "site_router.h"
#include "vendor_pages.h"

namespace gb::sample {

// Misbehaviours for tests, served at "/fault/..." and at any path given to
// setFault.
enum class Fault {
  Hang,          // never answers; the connection stays open until the site stops
  Reset,         // headers and part of the body, then the connection is reset
  ServerError,   // status 500 with an error page
  RedirectLoop,  // 302 back to the same address, for ever
  HugeBody,      // a 64 MiB body, streamed ("?mib=N" on /fault/huge picks N)
  BadGbk,        // a newest listing page whose text is not valid GBK
  NotFound,      // the site's 404 page
};

// "hang", "reset", "500", "redirect-loop", "huge", "bad-gbk", "404".
bool parseFault(std::string_view name, Fault& fault);

struct SampleSiteOptions {
  int port = 0;             // 0: a free port whose digits hold neither "75" nor "50"
  int latencyMs = 0;        // added before every answer
  std::string logFile;      // one line per request: method, target, status
  std::uint64_t seed = 20120630;
  VendorSettings vendor;    // what /GameBox/Up.Txt announces
  int threads = 16;         // requests served at once
};

struct RequestRecord {
  std::string method;
  std::string target;  // path and query
  int status = 0;      // 0 for a request that is never answered
};

// One record as the game box's scraper should cut it from a listing page
// (names of GameRecord's fields; the scraper's fixed ratings included).
struct ExpectedRecord {
  std::string id, name, iconUrl, pictureUrl, rating, address, type;
  bool operator==(const ExpectedRecord&) const = default;
};

enum class Listing { NewestHot, Newest, WeekHot, Category, Children };

class SampleSite {
 public:
  explicit SampleSite(SampleSiteOptions options = {});
  ~SampleSite();
  SampleSite(const SampleSite&) = delete;
  SampleSite& operator=(const SampleSite&) = delete;

  // Starts listening on 127.0.0.1; returns the port, or -1. Once per object.
  int start();
  // Ends held connections, stops listening and waits for the workers.
  void stop();

  int port() const;
  // "http://127.0.0.1:<port>", valid after start().
  std::string address() const;

  const SiteCatalogue& catalogue() const;
  // What a correct scraper appends for one listing page (code: the category
  // code for WeekHot and Category, ignored otherwise). Valid after start().
  std::vector<ExpectedRecord> expectedRecords(Listing listing, std::string_view code, int page) const;
  // The reply for a path without going through HTTP (faults excluded).
  Reply respond(std::string_view path, std::string_view query = {}) const;

  std::vector<RequestRecord> requestLog() const;
  // Requests whose path (without query) equals path.
  int requestCount(std::string_view path) const;
  void clearRequestLog();

  // Answers path with the given reply, or the given fault, until cleared.
  void setOverride(const std::string& path, Reply reply);
  void setFault(const std::string& path, Fault fault);
  void clearOverrides();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The scraper's address derivation: "_round" removed from the image address,
// every sizeText ("75", or "50" on the children's listing) replaced by "300"
// for the picture, then "_300.jpg" by ".swf" and "/img/" by "/flash/" for
// the game file.
void deriveAddresses(const std::string& image, std::string_view sizeText, std::string& icon, std::string& picture,
                     std::string& game);

}  // namespace gb::sample
