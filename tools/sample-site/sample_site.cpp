/*
 * Runs the sample site as an HTTP server on the loopback address and keeps a log of what was
 * asked. Each GET is answered by an override for its path, else by a fault, else by the router's
 * page. start() fixes the port, builds the router and runs the server on a listener thread; stop()
 * wakes waiting answers and joins that thread. Worker threads share the override and fault maps
 * under one mutex and the log under another. The same catalogue also yields the records a reader
 * of the listings should obtain.
 */
#include "sample_site.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "fault_routes.h"
#include "listing_pages.h"

namespace gb::sample {
namespace {

constexpr const char* kHost = "127.0.0.1";

struct FaultName {
  const char* name;
  Fault fault;
};
// These names serve both the command line, through parseFault, and the built-in paths such as
// /fault/hang.
constexpr FaultName kFaultNames[] = {
    {"hang", Fault::Hang},           {"reset", Fault::Reset},     {"500", Fault::ServerError},
    {"redirect-loop", Fault::RedirectLoop}, {"huge", Fault::HugeBody}, {"bad-gbk", Fault::BadGbk},
    {"404", Fault::NotFound}};

bool holdsSizeDigits(int port) {
  std::string text = std::to_string(port);
  return text.find("75") != std::string::npos || text.find("50") != std::string::npos;
}

// A port the kernel calls free whose digits hold neither "75" nor "50" (the
// scraper would rewrite those in picture addresses). Ports that do are held
// open while asking again, so the kernel hands out another.
int pickFreePort() {
  std::vector<int> held;
  int chosen = -1;
  for (int attempt = 0; attempt < 64 && chosen < 0; ++attempt) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) break;
    // The zeroed address leaves the port at 0, which asks the kernel to choose one; getsockname
    // then reads back which it was.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
      close(fd);
      break;
    }
    int port = ntohs(addr.sin_port);
    if (holdsSizeDigits(port)) {
      held.push_back(fd);
    } else {
      chosen = port;
      close(fd);
    }
  }
  for (int fd : held) close(fd);
  // Still -1 if a socket call failed or all 64 attempts gave unsuitable ports.
  return chosen;
}

// Works from left to right and does not search the replacement again. Only the letters A to Z are
// folded. An empty pattern matches nothing, so the text comes back unchanged.
std::string replaceIgnoringCase(const std::string& text, std::string_view pattern, std::string_view replacement) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    bool match = i + pattern.size() <= text.size() && !pattern.empty();
    for (std::size_t k = 0; match && k < pattern.size(); ++k) match = lower(text[i + k]) == lower(pattern[k]);
    if (match) {
      out += replacement;
      i += pattern.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

}  // namespace

// The name must match exactly, case included. On false, fault is left as it was.
bool parseFault(std::string_view name, Fault& fault) {
  for (const auto& f : kFaultNames)
    if (name == f.name) {
      fault = f.fault;
      return true;
    }
  return false;
}

void deriveAddresses(const std::string& image, std::string_view sizeText, std::string& icon, std::string& picture,
                     std::string& game) {
  icon = replaceIgnoringCase(image, "_round", "");
  picture = replaceIgnoringCase(icon, sizeText, "300");
  game = replaceIgnoringCase(replaceIgnoringCase(picture, "_300.jpg", ".swf"), "/img/", "/flash/");
}

struct SampleSite::Impl {
  // The catalogue reads its seed from the options member, not from the moved-from parameter. This
  // works because options is declared, and so initialised, before catalogue.
  explicit Impl(SampleSiteOptions o) : options(std::move(o)), catalogue(options.seed) {}

  void handle(const httplib::Request& request, httplib::Response& response);
  void serveFault(Fault fault, const httplib::Request& request, httplib::Response& response, const std::string& target);
  void record(const std::string& method, const std::string& target, int status);
  static void apply(const Reply& reply, httplib::Response& response);

  SampleSiteOptions options;
  SiteCatalogue catalogue;
  httplib::Server server;
  // Null until start() has bound a port, since the router is given the site's final address.
  std::unique_ptr<SiteRouter> router;
  std::thread listener;
  // Set by the listener thread when listening ends, so that start() does not wait for ever on a
  // server that never ran.
  std::atomic<bool> listenerEnded{false};
  int port = -1;
  // Never reset: one object can be started only once, even if that start failed.
  bool started = false;
  StopSignal stop;

  // Guards both maps below, which are keyed by path without the query.
  std::mutex overrideMutex;
  std::map<std::string, Reply, std::less<>> overrides;
  std::map<std::string, Fault, std::less<>> faults;

  mutable std::mutex logMutex;
  std::vector<RequestRecord> log;
  std::ofstream logFile;
};

void SampleSite::Impl::apply(const Reply& reply, httplib::Response& response) {
  response.status = reply.status;
  if (!reply.location.empty()) response.set_header("Location", reply.location);
  // The Flash player inside the game browser may fetch the game file from a
  // page of another origin.
  if (reply.contentType == "application/x-shockwave-flash") response.set_header("Access-Control-Allow-Origin", "*");
  response.set_content(reply.body, reply.contentType);
}

void SampleSite::Impl::record(const std::string& method, const std::string& target, int status) {
  std::lock_guard lock(logMutex);
  log.push_back({method, target, status});
  // The line is flushed at once, so the file can be followed while the site runs. Writing under
  // the lock keeps lines from different workers apart.
  if (logFile.is_open()) logFile << method << ' ' << target << ' ' << status << std::endl;
}

void SampleSite::Impl::handle(const httplib::Request& request, httplib::Response& response) {
  // The delay waits on the same signal that stop() raises.
  if (options.latencyMs > 0) stop.waitFor(options.latencyMs);
  std::string target = request.target.empty() ? request.path : request.target;
  std::optional<Reply> overridden;
  std::optional<Fault> fault;
  {
    // Copies are taken, so the lock is not held while answering and a setter may change the maps
    // meanwhile.
    std::lock_guard lock(overrideMutex);
    if (auto it = overrides.find(request.path); it != overrides.end()) overridden = it->second;
    if (auto it = faults.find(request.path); it != faults.end()) fault = it->second;
  }
  Fault builtIn;
  // A fault set for the exact path goes before the built-in one. "/fault/hang" leaves "hang" after
  // its seven-character prefix; an unknown name there goes on to the router.
  if (!fault && request.path.starts_with("/fault/") && parseFault(request.path.substr(7), builtIn)) fault = builtIn;
  if (overridden) {
    apply(*overridden, response);
    record(request.method, target, overridden->status);
  } else if (fault) {
    serveFault(*fault, request, response, target);
  } else {
    std::size_t q = target.find('?');
    // The router gets the query without its question mark: /a?x=1 passes "x=1", and a target with
    // no query passes an empty view.
    Reply reply = router->route(request.path, q == std::string::npos ? std::string_view() : std::string_view(target).substr(q + 1));
    apply(reply, response);
    record(request.method, target, reply.status);
  }
}

// The hang, reset and huge answers are recorded before they begin, so the log shows the request
// while the answer is still under way. A hang is logged with status 0, a reset with 200.
void SampleSite::Impl::serveFault(Fault fault, const httplib::Request& request, httplib::Response& response,
                                  const std::string& target) {
  switch (fault) {
    case Fault::Hang:
      record(request.method, target, 0);
      answerHang(request, response, stop);
      return;
    case Fault::Reset:
      record(request.method, target, 200);
      answerReset(request, response, stop);
      return;
    case Fault::HugeBody: {
      std::size_t mebibytes = 64;
      if (request.has_param("mib")) {
        std::string text = request.get_param_value("mib");
        std::size_t asked = 0;
        std::from_chars(text.data(), text.data() + text.size(), asked);
        // Text that is no number, or one too large to hold, leaves asked at 0, which becomes 1
        // MiB. A request for 5000 is cut to 1024.
        mebibytes = std::clamp<std::size_t>(asked, 1, 1024);
      }
      record(request.method, target, 200);
      answerHugeBody(response, mebibytes, stop);
      return;
    }
    case Fault::ServerError:
      apply(htmlReply(serverErrorPage(), "gbk", 500), response);
      record(request.method, target, 500);
      return;
    case Fault::RedirectLoop: {
      Reply reply = htmlReply("<html><body>moved</body></html>", "gbk", 302);
      // The target, query included, points back to itself, so a client that follows the redirect
      // meets the same fault again.
      reply.location = router->base() + target;
      apply(reply, response);
      record(request.method, target, 302);
      return;
    }
    case Fault::BadGbk:
      apply(htmlReply(breakGbk(newestListing(catalogue, router->base(), 1))), response);
      record(request.method, target, 200);
      return;
    case Fault::NotFound:
      apply(notFoundReply(), response);
      record(request.method, target, 404);
      return;
  }
}

SampleSite::SampleSite(SampleSiteOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {
  // At least two workers, so that one held by a hanging answer leaves another free. The handlers
  // below capture this object's pointer, so it must stay in place while the server runs.
  int threads = std::max(2, impl_->options.threads);
  impl_->server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
  // Idle connections kept for reuse are let go soon, so that stop() is quick.
  impl_->server.set_keep_alive_timeout(1);
  impl_->server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { impl_->handle(req, res); });
  // Other methods are not served: they get the 404 page too.
  httplib::Server::HandlerWithResponse notFound = [this](const httplib::Request& req, httplib::Response& res) {
    // httplib calls this handler for every error status, also for answers handle() has already
    // written and recorded. Only a 404 without content is taken up; without this test those
    // answers would be replaced or logged twice.
    if (res.status != 404 || !res.body.empty() || res.content_length_ > 0) return httplib::Server::HandlerResponse::Unhandled;
    Impl::apply(notFoundReply(), res);
    impl_->record(req.method, req.target.empty() ? req.path : req.target, 404);
    return httplib::Server::HandlerResponse::Handled;
  };
  impl_->server.set_error_handler(std::move(notFound));
}

// The listener thread must be joined before the Impl it uses goes away.
SampleSite::~SampleSite() { stop(); }

// Returns the port in use, or -1 if the site was started before or cannot listen.
int SampleSite::start() {
  Impl& s = *impl_;
  if (s.started) return -1;
  s.started = true;
  if (!s.options.logFile.empty()) s.logFile.open(s.options.logFile, std::ios::app);
  bool bound = false;
  // A port from pickFreePort is released before the server binds it, so another process may take
  // it in between; hence up to eight tries. A port given in the options is tried once.
  for (int attempt = 0; attempt < 8 && !bound; ++attempt) {
    s.port = s.options.port > 0 ? s.options.port : pickFreePort();
    bound = s.port > 0 && s.server.bind_to_port(kHost, s.port);
    if (s.options.port > 0) break;
  }
  if (!bound) {
    s.port = -1;
    return -1;
  }
  s.router = std::make_unique<SiteRouter>(s.catalogue, address(), s.options.vendor);
  s.listener = std::thread([&s] {
    s.server.listen_after_bind();
    s.listenerEnded = true;
  });
  // stop() only reaches a server that is running, so wait until it is.
  while (!s.server.is_running() && !s.listenerEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (s.listenerEnded) {
    s.listener.join();
    s.port = -1;
    return -1;
  }
  return s.port;
}

// The signal is raised first, because the join lasts until the workers have finished and some may
// be waiting on it. Without a running listener this does nothing, so it may be called again.
void SampleSite::stop() {
  Impl& s = *impl_;
  if (!s.listener.joinable()) return;
  s.stop.raise();
  s.server.stop();
  s.listener.join();
}

int SampleSite::port() const { return impl_->port; }

std::string SampleSite::address() const { return "http://" + std::string(kHost) + ":" + std::to_string(impl_->port); }

const SiteCatalogue& SampleSite::catalogue() const { return impl_->catalogue; }

// Asks the router directly, past the delay, overrides, faults and log. Before a successful start()
// there is no router and every path gives the 404 reply.
Reply SampleSite::respond(std::string_view path, std::string_view query) const {
  if (!impl_->router) return notFoundReply();
  return impl_->router->route(path, query);
}

std::vector<ExpectedRecord> SampleSite::expectedRecords(Listing listing, std::string_view code, int page) const {
  const SiteCatalogue& cat = impl_->catalogue;
  std::string base = address();
  std::vector<const SampleGame*> games;
  switch (listing) {
    // The hot block is expected only where the page itself exists, as newestListing returns
    // nothing past the last page.
    case Listing::NewestHot: games = cat.newestPage(page).empty() ? games : cat.newestHotBlock(); break;
    case Listing::Newest: games = cat.newestPage(page); break;
    case Listing::WeekHot: games = cat.weekHotPage(code, page); break;
    // The children's code yields no records here, matching the refusal in categoryListing.
    case Listing::Category: games = code == kChildrenCode ? games : cat.categoryPage(code, page); break;
    case Listing::Children: games = cat.childrenPage(page); break;
  }
  std::vector<ExpectedRecord> out;
  for (const SampleGame* g : games) {
    ExpectedRecord e;
    e.id = g->id;
    e.name = g->name;
    bool children = listing == Listing::Children;
    deriveAddresses(base + g->picturePath(children ? 50 : 75, listing == Listing::NewestHot), children ? "50" : "75",
                    e.iconUrl, e.pictureUrl, e.address);
    // The rating text depends on the listing. The hot block has a fixed 10, the weekly one keeps
    // the quote and bracket that follow the number in its markup, and the children's one takes the
    // last character of the id, so 123 gives 3. The id must therefore not be empty.
    switch (listing) {
      case Listing::NewestHot: e.rating = "10"; break;
      case Listing::WeekHot: e.rating = std::to_string(g->rating) + "\">"; break;
      case Listing::Children: e.rating = g->id.substr(g->id.size() - 1); break;
      default: e.rating = std::to_string(g->rating);
    }
    if (listing == Listing::Category || children) e.type = g->typeText();
    out.push_back(std::move(e));
  }
  return out;
}

std::vector<RequestRecord> SampleSite::requestLog() const {
  std::lock_guard lock(impl_->logMutex);
  return impl_->log;
}

int SampleSite::requestCount(std::string_view path) const {
  std::lock_guard lock(impl_->logMutex);
  int count = 0;
  // The query is cut off before comparing, so a request for /a?x=1 counts for /a.
  for (const auto& r : impl_->log) count += std::string_view(r.target).substr(0, r.target.find('?')) == path;
  return count;
}

void SampleSite::clearRequestLog() {
  std::lock_guard lock(impl_->logMutex);
  // Only the records in memory go; lines already in the log file stay.
  impl_->log.clear();
}

void SampleSite::setOverride(const std::string& path, Reply reply) {
  std::lock_guard lock(impl_->overrideMutex);
  impl_->overrides[path] = std::move(reply);
}

void SampleSite::setFault(const std::string& path, Fault fault) {
  std::lock_guard lock(impl_->overrideMutex);
  impl_->faults[path] = fault;
}

// The built-in /fault/ paths are not in these maps and go on working.
void SampleSite::clearOverrides() {
  std::lock_guard lock(impl_->overrideMutex);
  impl_->overrides.clear();
  impl_->faults.clear();
}

}  // namespace gb::sample
