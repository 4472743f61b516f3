// The sample site as a server: ports, vendor files, determinism, the request
// log, overrides and the fault routes.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <thread>

#include "game_page.h"
#include "reference_cutter.h"
#include "site_test_support.h"

namespace gb::sample {
namespace {

using testing::fetch;

// Sites run on different ports, so their pages differ wherever they print their own address. Pass
// the address of the site that served the text, or nothing is replaced.
std::string withoutAddress(std::string text, const std::string& address) {
  return testing::replaceEvery(std::move(text), address, "http://SITE");
}

TEST(SampleSiteServer, StartsOnAFreePortWithoutSizeDigits) {
  // Both sites run at the same time, so each has to find a port of its own.
  SampleSite a, b;
  int portA = a.start(), portB = b.start();
  ASSERT_GT(portA, 0);
  ASSERT_GT(portB, 0);
  EXPECT_NE(portA, portB);
  for (int port : {portA, portB}) {
    // The port is part of the image addresses, where the digits 75 and 50 are replaced to get the
    // large picture, so a port holding them would be altered as well.
    EXPECT_EQ(std::to_string(port).find("75"), std::string::npos);
    EXPECT_EQ(std::to_string(port).find("50"), std::string::npos);
  }
  EXPECT_EQ(a.address(), "http://127.0.0.1:" + std::to_string(portA));
  EXPECT_EQ(fetch(a, "/").status, 200);
  EXPECT_EQ(a.start(), -1);  // once per object
}

TEST(SampleSiteServer, StopEndsServingAndIsSafeTwice) {
  SampleSite site;
  ASSERT_GT(site.start(), 0);
  site.stop();
  site.stop();
  // Status 0 means that no HTTP answer came back at all.
  EXPECT_EQ(fetch(site, "/").status, 0);
}

TEST(SampleSiteServer, SettingsTextNamesTheVendorFilesOfThisSite) {
  SampleSiteOptions options;
  options.vendor.version = "Ver: 1.0.1";
  options.vendor.adSeconds = 7;
  options.vendor.adChance = 2;
  SampleSite site(options);
  ASSERT_GT(site.start(), 0);
  auto text = fetch(site, "/GameBox/Up.Txt");
  EXPECT_EQ(text.status, 200);
  EXPECT_EQ(text.contentType, "text/plain; charset=gbk");
  const std::string& t = text.body;
  std::string base = site.address();
  using testing::between;
  // The search ignores ASCII case but the text is returned as it was served, so the capital in
  // "Ver" survives.
  EXPECT_EQ(between(t, "软件版本=[", "]"), "Ver: 1.0.1");
  EXPECT_EQ(between(t, "广告时间=[", "]"), "7");
  EXPECT_EQ(between(t, "广告机率=[", "]"), "2");
  EXPECT_EQ(between(t, "广告地址=[", "]"), base + "/GameBox/Content.Html");
  EXPECT_EQ(between(t, "浏览地址=[", "]"), base + "/GameBox/Free.Html");
  EXPECT_EQ(between(t, "下载网站=[", "]"), base + "/GameBox/");
  EXPECT_EQ(between(t, "更新地址=[", "]"), base + "/GameBox/Update.Html");
  // Each address named in the settings must also be answered by this same site, or a reader that
  // follows it would meet an error page.
  for (std::string key : {"广告地址=[", "浏览地址=[", "下载网站=[", "更新地址=["})
    EXPECT_EQ(fetch(site, testing::pathOf(site, between(t, key, "]"))).status, 200) << key;
  EXPECT_NE(fetch(site, "/GameBox/Free.Html").body.find("target=\"_blank\""), std::string::npos);
  EXPECT_TRUE(gbkToUtf8Text(fetch(site, "/GameBox/Content.Html").body).has_value());
  EXPECT_NE(fetch(site, "/GameBox/?GID=" + site.catalogue().newestPage(1)[0]->id).body.find(
                "/game/" + site.catalogue().newestPage(1)[0]->id + ".shtml"),
            std::string::npos);
}

// Two sites of the same seed serve the same bytes (apart from their own
// address); another seed gives another site.
TEST(SampleSiteServer, SameSeedSameContent) {
  SampleSite a, b;
  SampleSiteOptions other;
  other.seed = 7;
  SampleSite c(other);
  ASSERT_GT(a.start(), 0);
  ASSERT_GT(b.start(), 0);
  ASSERT_GT(c.start(), 0);
  // The game comes from the first site's catalogue, yet its paths are fetched from the second as
  // well, so this relies on equal seeds giving equal ids.
  const SampleGame& game = *a.catalogue().newestPage(1)[3];
  std::vector<std::string> paths = {"/top/new.shtml", "/top/new_5.shtml", "/top/42_week_2.shtml",
                                    "/games/45_new_3.shtml", "/games/child_list_7.shtml", "/GameBox/Up.Txt",
                                    "/game/" + game.id + ".shtml", game.picturePath(75), game.picturePath(300),
                                    gameFilePath(game), "/"};
  for (const auto& path : paths) {
    SCOPED_TRACE(path);
    // Fetching twice from one site shows that content does not drift between requests; the twin
    // shows that it depends on the seed and not on the object.
    auto first = fetch(a, path), again = fetch(a, path), twin = fetch(b, path);
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.body, again.body);
    EXPECT_EQ(withoutAddress(first.body, a.address()), withoutAddress(twin.body, b.address()));
  }
  // A site that ignored its seed would pass the loop above, so a different seed has to change the
  // page.
  EXPECT_NE(withoutAddress(fetch(a, "/top/new.shtml").body, a.address()),
            withoutAddress(fetch(c, "/top/new.shtml").body, c.address()));
}

TEST(SampleSiteServer, LogsEveryRequestInMemoryAndToTheLogFile) {
  // The process id keeps test runs that happen side by side from sharing a log file.
  auto file = std::filesystem::temp_directory_path() / ("sample-site-log-" + std::to_string(getpid()) + ".txt");
  // A file left by an earlier run is removed, so that old lines cannot come before the ones read
  // below.
  std::filesystem::remove(file);
  SampleSiteOptions options;
  options.logFile = file.string();
  SampleSite site(options);
  ASSERT_GT(site.start(), 0);
  fetch(site, "/top/new.shtml");
  fetch(site, "/no/such/page");
  fetch(site, "/GameBox/?GID=12");
  auto log = site.requestLog();
  // A fatal check, since the entries are read by index next. The fetches ran one after another, so
  // the log order is theirs.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].method, "GET");
  EXPECT_EQ(log[0].target, "/top/new.shtml");
  EXPECT_EQ(log[0].status, 200);
  EXPECT_EQ(log[1].status, 404);
  EXPECT_EQ(log[2].target, "/GameBox/?GID=12");
  // The log keeps the query string in the target, but counting goes by the path alone:
  // "/GameBox/?GID=12" counts for "/GameBox/".
  EXPECT_EQ(site.requestCount("/GameBox/"), 1);
  // The site is stopped before its log file is read back. Clearing the log in memory must still
  // work on a stopped site.
  site.stop();
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "GET /top/new.shtml 200");
  std::getline(in, line);
  EXPECT_EQ(line, "GET /no/such/page 404");
  site.clearRequestLog();
  EXPECT_TRUE(site.requestLog().empty());
  std::filesystem::remove(file);
}

TEST(SampleSiteServer, UnknownPathsAndOtherMethodsGetTheNotFoundPage) {
  SampleSite site;
  ASSERT_GT(site.start(), 0);
  // Most of these are near misses of real addresses: letters for an id, a picture size of 80, a
  // movie without its folders, an unknown category and a page number with a leading zero.
  for (std::string path : {"/nothing", "/img/2012/03/abc_75.jpg", "/img/2012/03/12_80.jpg", "/flash/1.swf",
                           "/games/347_new.shtml", "/top/new_02.shtml", "/game/abc.shtml"}) {
    auto page = fetch(site, path);
    EXPECT_EQ(page.status, 404) << path;
    EXPECT_NE(page.body.find("<title>404 Not Found</title>"), std::string::npos) << path;
  }
  httplib::Client client("127.0.0.1", site.port());
  // The path exists for GET, so the 404 comes from the method alone.
  auto posted = client.Post("/top/new.shtml", "x", "text/plain");
  ASSERT_TRUE(posted);
  EXPECT_EQ(posted->status, 404);
}

TEST(SampleSiteServer, LatencyDelaysEveryAnswer) {
  SampleSiteOptions options;
  options.latencyMs = 300;
  SampleSite site(options);
  ASSERT_GT(site.start(), 0);
  // The steady clock is not moved by changes to the system time. Only a lower bound is checked, so
  // a slow machine cannot fail the test.
  auto begin = std::chrono::steady_clock::now();
  EXPECT_EQ(fetch(site, "/GameBox/Up.Txt").status, 200);
  EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(300));
}

TEST(SampleSiteServer, OverridesAndFaultsReplaceARealPathUntilCleared) {
  SampleSite site;
  ASSERT_GT(site.start(), 0);
  Reply reply;
  reply.contentType = "text/plain; charset=gbk";
  reply.body = "软件版本=[Ver: 9.9.9]";
  site.setOverride("/GameBox/Up.Txt", reply);
  site.setFault("/top/new.shtml", Fault::ServerError);
  EXPECT_EQ(fetch(site, "/GameBox/Up.Txt").body, reply.body);
  EXPECT_EQ(fetch(site, "/top/new.shtml").status, 500);
  // One call removes both kinds of replacement, the override and the fault, as the two fetches
  // after it show.
  site.clearOverrides();
  EXPECT_NE(fetch(site, "/GameBox/Up.Txt").body, reply.body);
  EXPECT_EQ(fetch(site, "/top/new.shtml").status, 200);
}

TEST(SampleSiteServer, ServesManyRequestsAtOnceWhileOneHangs) {
  SampleSite site;
  ASSERT_GT(site.start(), 0);
  std::thread hanging([&] {
    httplib::Client client("127.0.0.1", site.port());
    // The result of this request is ignored; the long timeout is there to keep it open while the
    // other clients run.
    client.set_read_timeout(30, 0);
    client.Get("/fault/hang");
  });
  // Twelve threads add to this counter, so it has to be atomic.
  std::atomic<int> ok{0};
  std::vector<std::thread> clients;
  for (int i = 0; i < 12; ++i) {
    clients.emplace_back([&, i] {
      // The requests spread over nine categories and three pages: i = 10 asks for page 2 of the
      // category at index 1. Each category used must have the page asked of it.
      auto path = "/games/" + std::string(categories()[static_cast<std::size_t>(i % 9)].code) + "_new_" +
                  std::to_string(i % 3 + 1) + ".shtml";
      if (fetch(site, path).status == 200) ++ok;
    });
  }
  // All clients are joined before the site stops, so none of them can fail because of the
  // shutdown.
  for (auto& t : clients) t.join();
  EXPECT_EQ(ok, 12);
  site.stop();  // releases the hanging request
  // Joining ahead of the stop would wait until the client's 30-second read timeout ran out.
  hanging.join();
}

// --- fault routes -----------------------------------------------------------

TEST(SampleSiteFaults, HangNeverAnswersUntilTheSiteStops) {
  SampleSite site;
  ASSERT_GT(site.start(), 0);
  httplib::Client client("127.0.0.1", site.port());
  client.set_read_timeout(1, 0);
  auto res = client.Get("/fault/hang");
  EXPECT_FALSE(res);
  // A read error means that the connection was made and the answer never came, unlike a failure to
  // connect.
  EXPECT_EQ(res.error(), httplib::Error::Read);
  auto log = site.requestLog();
  ASSERT_EQ(log.size(), 1u);
  // The request is logged while it is still held, with status 0 because no answer was sent.
  EXPECT_EQ(log[0].status, 0);
  // A held connection closes without an answer when the site stops.
  std::atomic<bool> answered{false};
  std::thread waiting([&] {
    httplib::Client patient("127.0.0.1", site.port());
    // The timeout is far longer than the test should take, so it is the stop that ends this wait.
    patient.set_read_timeout(60, 0);
    answered = static_cast<bool>(patient.Get("/fault/hang"));
  });
  while (site.requestLog().size() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The loop above waits for the second log entry, so the stop meets a request that the site is
  // already holding and not one still on its way.
  site.stop();
  waiting.join();
  EXPECT_FALSE(answered);
}

// Reads from a raw socket until the peer closes or fails; returns the bytes
// and the error number of the failure (0 for an orderly close).
std::pair<std::string, int> readRaw(int port, const std::string& path) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Error numbers are positive, so -1 tells a failed connection apart from a failed read.
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return {"", -1};
  // Asking the server to close lets the read loop end at zero bytes; on a connection kept alive it
  // would go on waiting after the answer.
  std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
  (void)!write(fd, request.data(), request.size());
  std::string got;
  char buffer[16384];
  int error = 0;
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    // Bytes that arrive before a failure are kept, so a body cut short can still be examined.
    if (n > 0) got.append(buffer, static_cast<std::size_t>(n));
    if (n == 0) break;
    if (n < 0) {
      // The error number is saved before the socket is closed, as close may overwrite it.
      error = errno;
      break;
    }
  }
  close(fd);
  return {got, error};
}

TEST(SampleSiteFaults, ResetCutsTheBodyShortWithAConnectionReset) {
  SampleSite site;
  ASSERT_GT(site.start(), 0);
  // A raw socket is used because the test needs the system's error number and the partial bytes.
  auto [bytes, error] = readRaw(site.port(), "/fault/reset");
  EXPECT_EQ(error, ECONNRESET);
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(bytes.rfind("HTTP/1.1 200", 0), 0u);
  EXPECT_NE(bytes.find("Content-Length: 1048576"), std::string::npos);
  // The header promises 1 MiB, yet even headers and body together stay below that.
  EXPECT_LT(bytes.size(), 1048576u);
  httplib::Client client("127.0.0.1", site.port());
  EXPECT_FALSE(client.Get("/fault/reset"));
}

TEST(SampleSiteFaults, ServerErrorAndRedirectLoop) {
  SampleSite site;
  ASSERT_GT(site.start(), 0);
  auto error = fetch(site, "/fault/500");
  EXPECT_EQ(error.status, 500);
  EXPECT_FALSE(error.body.empty());
  auto redirect = fetch(site, "/fault/redirect-loop");
  // The plain fetch does not follow redirects, so the 302 and its address can be seen here.
  EXPECT_EQ(redirect.status, 302);
  EXPECT_EQ(redirect.location, site.address() + "/fault/redirect-loop");
  httplib::Client following("127.0.0.1", site.port());
  following.set_follow_location(true);
  auto followed = following.Get("/fault/redirect-loop");
  EXPECT_FALSE(followed);
  // The address redirects to itself, so a client that follows it ends only at its own redirect
  // limit.
  EXPECT_EQ(followed.error(), httplib::Error::ExceedRedirectCount);
}

TEST(SampleSiteFaults, HugeBodyStreamsSixtyFourMebibytes) {
  SampleSite site;
  ASSERT_GT(site.start(), 0);
  httplib::Client client("127.0.0.1", site.port());
  std::size_t received = 0;
  // The receiver counts each piece and keeps none, so the 64 MiB never sit in memory here.
  // Returning true asks for more.
  auto res = client.Get("/fault/huge", [&](const char*, std::size_t length) {
    received += length;
    return true;
  });
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_EQ(received, std::size_t{64} << 20);
  // A client that gives up early leaves the site serving.
  std::size_t partial = 0;
  // The receiver returns false once 1 MiB has arrived, which cancels the transfer of 8 MiB and
  // makes the result false.
  EXPECT_FALSE(client.Get("/fault/huge?mib=8", [&](const char*, std::size_t length) {
    partial += length;
    return partial < (1u << 20);
  }));
  EXPECT_EQ(fetch(site, "/").status, 200);
}

TEST(SampleSiteFaults, BadGbkPageKeepsTheListingMarkersButIsNotGbk) {
  SampleSite site;
  ASSERT_GT(site.start(), 0);
  auto page = fetch(site, "/fault/bad-gbk");
  EXPECT_EQ(page.status, 200);
  EXPECT_FALSE(gbkToUtf8Text(page.body).has_value());
  // The opening marker of the hot block is still found, so a reader gets as far as cutting the
  // page before it meets the bad bytes.
  EXPECT_NE(page.body.find("<h2><span>最新热门小游戏</span></h2>"), std::string::npos);
  // The same fault can also be put on a real listing path, not just fetched from its own route.
  site.setFault("/top/new.shtml", Fault::BadGbk);
  EXPECT_FALSE(gbkToUtf8Text(fetch(site, "/top/new.shtml").body).has_value());
}

TEST(SampleSiteFaults, FaultNamesParse) {
  struct Case {
    const char* name;
    bool known;
    Fault fault;
  };
  // "slow" stands for an unknown name; its fault value only fills the field and is not compared.
  for (const Case& c : {Case{"hang", true, Fault::Hang}, Case{"reset", true, Fault::Reset},
                        Case{"500", true, Fault::ServerError}, Case{"redirect-loop", true, Fault::RedirectLoop},
                        Case{"huge", true, Fault::HugeBody}, Case{"bad-gbk", true, Fault::BadGbk},
                        Case{"404", true, Fault::NotFound}, Case{"slow", false, Fault::Hang}}) {
    Fault parsed = Fault::Hang;
    EXPECT_EQ(parseFault(c.name, parsed), c.known) << c.name;
    if (c.known) {
      EXPECT_EQ(parsed, c.fault) << c.name;
    }
  }
}

}  // namespace
}  // namespace gb::sample
