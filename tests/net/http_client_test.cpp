// Tests of httpRequest and fetchWholeFile against real servers on 127.0.0.1:
// what the server saw (request line, host, headers, body), what came back
// (bodies of any status, headers, cookies), time-outs and failures.
#include "net/http_client.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "hanging_lookup.h"
#include "net/curl_session.h"
#include "net/response_headers.h"
#include "support/local_server.h"
#include "support/raw_reply_server.h"
#include "support/server_log.h"

namespace gb {
namespace {

using test::LocalServer;
using test::RawReplyServer;
using test::ServerLog;

// The User-Agent expected from httpRequest with default options and from fetchWholeFile alike.
const std::string kAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";
// Compared as one whole string, so the order of the types and the ", " between them count.
const std::string kAccept =
    "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
    "application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*";

// One server with a route per behaviour; every request is logged.
class HttpClientTest : public ::testing::Test {
 protected:
  // The cookie store belongs to no single request or test. Cookies left by an earlier test would
  // go out with the next one and break checks such as the absent Cookie header in the first test.
  void SetUp() override { clearStoredCookies(); }

  // Declared before the server: members are destroyed in reverse order, so the log outlives the
  // handlers that write to it.
  ServerLog log;
  LocalServer site{[this](httplib::Server& s) {
    // Logged before the answer goes out (a logger would run after it), body included.
    s.set_post_routing_handler([this](const httplib::Request& request, httplib::Response&) { log.record(request); });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& r) {
      // The body matters as much as the status: httpRequest has to hand it back, while
      // fetchWholeFile has to drop it.
      r.status = 404;
      r.set_content("<html>no such page</html>", "text/html");
    });
    // No route is named /new, so the redirect ends at the echo below, whose body shows the address
    // that was followed, query included.
    s.Get("/old", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/new?from=old"); });
    // set_header adds a line rather than replacing the one before, so three Set-Cookie lines go
    // out. The middle one has no attributes: the returned cookie text is expected to leave it out,
    // while the cookie store is expected to send it back.
    s.Get("/cookies", [](const httplib::Request&, httplib::Response& r) {
      r.set_header("Set-Cookie", "session=abc; Path=/");
      r.set_header("Set-Cookie", "bare=1");
      r.set_header("Set-Cookie", "user=gbox; Path=/; HttpOnly");
      r.set_content("cookies", "text/plain");
    });
    s.Get("/late", [](const httplib::Request&, httplib::Response& r) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      r.set_content("late", "text/plain");
    });
    // /filler/<lines>: that many 1000-byte header lines, a cookie among them.
    s.Get(R"(/filler/(\d+))", [](const httplib::Request& q, httplib::Response& r) {
      r.set_header("Set-Cookie", "filled=1; Path=/");
      // A line is 9 bytes of "X-Filler-", the digits of the number, 2 of ": ", 985 of filler and 2
      // of line end: 999, 1000 or 1001 bytes for one, two or three digits. So /filler/200 sends
      // about 200,000 bytes of headers and /filler/270 about 270,000.
      for (int i = std::stoi(q.matches[1]); i > 0; --i) r.set_header("X-Filler-" + std::to_string(i), std::string(985, 'f'));
      r.set_content("after the headers", "text/plain");
    });
    // /sized/<bytes>: a body of that many bytes, streamed.
    s.Get(R"(/sized/(\d+))", [](const httplib::Request& q, httplib::Response& r) {
      std::size_t size = std::stoull(q.matches[1]);
      // The server calls the provider again and again with the offset reached and the length still
      // to send, so a body of any size needs only the one block below.
      r.set_content_provider(size, "application/octet-stream",
                             [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                               // Shared by all requests and only read after its creation, so
                               // server threads need no lock for it.
                               static const std::string block(1 << 16, 'b');
                               (void)offset;
                               // Writes at most 65,536 bytes a call. A body of 65,537 bytes takes
                               // two calls: a full block, then 1 byte.
                               return sink.write(block.data(), std::min(length, block.size()));
                             });
    });
    s.Get("/binary", [](const httplib::Request&, httplib::Response& r) {
      // The length 4 is given because a string built from the bare literal would end at its zero
      // byte, after "a".
      r.set_content(std::string("a\0b\xFF", 4), "application/octet-stream");
    });
    s.Get("/private", [](const httplib::Request& q, httplib::Response& r) {
      // Without the right credentials the answer is a 401 that names the Basic scheme and has no
      // body. As bodies of error statuses are returned to the caller, that empty body is what
      // makes a refused log-in come back as "".
      if (q.get_header_value("Authorization") != "Basic dXNlcjpzZWNyZXQ=") {  // user:secret
        r.status = 401;
        r.set_header("WWW-Authenticate", "Basic realm=\"box\"");
        return;
      }
      r.set_content("welcome", "text/plain");
    });
    // The body repeats the method and the target as they arrived, so a test can read what was sent
    // from the result alone. X-Custom gives the header tests a line to look for.
    auto echo = [](const httplib::Request& q, httplib::Response& r) {
      r.set_header("X-Custom", "v");
      r.set_content(q.method + " " + q.target, "text/plain");
    };
    // Handlers are tried in the order they were added, so these catch-all patterns have to stay
    // behind the named routes. PUT and DELETE are answered too: if one were ever sent, it would
    // show up in the body and in the log.
    s.Get(".*", echo);
    s.Post(".*", echo);
    s.Put(".*", echo);
    s.Delete(".*", echo);
  }};
};

TEST_F(HttpClientTest, GetSendsTheRequestLineAndTheDefaultHeaders) {
  std::string url = site.url("/dir/page.html?a=1&b=c");
  EXPECT_EQ(httpRequest(url), "GET /dir/page.html?a=1&b=c");
  ASSERT_EQ(log.count(), 1u);
  auto seen = log.last();
  EXPECT_EQ(seen.method, "GET");
  EXPECT_EQ(seen.target, "/dir/page.html?a=1&b=c");
  EXPECT_EQ(seen.version, "HTTP/1.1");
  EXPECT_EQ(seen.header("Host"), "127.0.0.1:" + std::to_string(site.port()));
  EXPECT_EQ(seen.header("User-Agent"), kAgent);
  EXPECT_EQ(seen.header("Accept"), kAccept);
  // When the caller names no Referer, the requested address itself is sent as one.
  EXPECT_EQ(seen.header("Referer"), url);
  EXPECT_EQ(seen.header("Accept-Language"), "zh-cn");
  // Counting the headers tells one that is missing from one sent with an empty value.
  for (const char* absent : {"Cookie", "Content-Type", "Content-Length", "Expect", "Authorization"})
    EXPECT_EQ(seen.headerCount(absent), 0u) << absent;
}

TEST_F(HttpClientTest, TheHostIsLowerCasedAndTheQueryGoesOutAsWritten) {
  // Three kinds of character are mixed here: bytes above 0x7F go out unchanged, the blank becomes
  // %20, and %41 is neither decoded to "A" nor escaped again to %2541.
  std::string url = "http://LocalHost:" + std::to_string(site.port()) + "/Find?q=\xD6\xD0\xCE\xC4&x=a b&y=%41";
  EXPECT_FALSE(httpRequest(url).empty());
  auto seen = log.last();
  EXPECT_EQ(seen.header("Host"), "localhost:" + std::to_string(site.port()));
  EXPECT_EQ(seen.target, "/Find?q=\xD6\xD0\xCE\xC4&x=a%20b&y=%41");
}

// The header text the caller passes, then the values the server must see for the three defaults it
// may replace.
struct SuppressionCase {
  std::string extraHeaders, accept, referer, language;
};

TEST_F(HttpClientTest, CallerHeadersSuppressOnlyTheDefaultsTheyName) {
  std::string url = site.url("/h");
  // The lower-case "accept" shows that names are matched without regard to case. The last entry
  // names no default, so all three defaults stay beside the caller's two headers.
  const std::vector<SuppressionCase> cases = {
      {"Referer: http://elsewhere/\r\n", kAccept, "http://elsewhere/", "zh-cn"},
      {"accept: text/html\r\n", "text/html", url, "zh-cn"},
      {"Accept-Language: en\r\n", kAccept, url, "en"},
      {"X-One: 1\r\nX-Two: 2\r\n", kAccept, url, "zh-cn"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extraHeaders);
    HttpOptions options;
    options.extraHeaders = c.extraHeaders;
    EXPECT_FALSE(httpRequest(url, options).empty());
    auto seen = log.last();
    EXPECT_EQ(seen.header("Accept"), c.accept);
    // A default sent next to the caller's header would make the count 2, which the value check
    // alone could miss.
    EXPECT_EQ(seen.headerCount("Accept"), 1u);
    EXPECT_EQ(seen.header("Referer"), c.referer);
    EXPECT_EQ(seen.headerCount("Referer"), 1u);
    EXPECT_EQ(seen.header("Accept-Language"), c.language);
  }
  // Relies on the X-One and X-Two case being the last in the list, since the log's last request is
  // read here.
  EXPECT_EQ(log.last().header("X-Two"), "2");
}

TEST_F(HttpClientTest, ErrorStatusBodiesAreReturned) {
  std::string headers = "untouched";
  int status = -1;
  HttpOptions options;
  options.returnHeaders = &headers;
  options.returnStatus = &status;
  EXPECT_EQ(httpRequest(site.url("/missing"), options), "<html>no such page</html>");
  // rfind with position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(headers.rfind("HTTP/1.1 404", 0), 0u) << headers;
  EXPECT_EQ(status, 404);
}

TEST_F(HttpClientTest, RedirectsAreFollowedAndTheFinalHeadersReturned) {
  std::string headers;
  int status = -1;
  HttpOptions options;
  options.returnHeaders = &headers;
  options.returnStatus = &status;
  EXPECT_EQ(httpRequest(site.url("/old"), options), "GET /new?from=old");
  EXPECT_EQ(status, 200) << "the final response's status, not the redirect's";
  // The text starts with the 200 line, so the headers of the redirect are not kept in front of it.
  EXPECT_EQ(headers.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << headers;
  // The leading line end ties the match to the start of a header line.
  EXPECT_NE(headers.find("\r\nX-Custom: v\r\n"), std::string::npos);
  // The blank line that closes the headers is part of the returned text.
  EXPECT_TRUE(headers.ends_with("\r\n\r\n"));
}

TEST_F(HttpClientTest, BodiesKeepEveryByte) {
  EXPECT_EQ(httpRequest(site.url("/binary")), std::string("a\0b\xFF", 4));
}

TEST_F(HttpClientTest, MethodsInAnyCaseAndUnsupportedOnesSendNothing) {
  // Each pair is the method given and the one the server must see. An empty method means GET, and
  // an empty second value means that no request may go out.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "GET"}, {"get", "GET"}, {"GeT", "GET"}, {"post", "POST"}, {"PUT", ""}, {"DELETE", ""}, {"GETS", ""},
  };
  for (const auto& [method, sent] : cases) {
    SCOPED_TRACE(method);
    // An empty body could also come from a request that was sent and failed, so the unchanged
    // count is what proves that nothing reached the server.
    std::size_t before = log.count();
    HttpOptions options;
    options.method = method;
    std::string body = httpRequest(site.url("/m"), options);
    if (sent.empty()) {
      EXPECT_EQ(body, "");
      EXPECT_EQ(log.count(), before);
    } else {
      EXPECT_EQ(body, sent + " /m");
      EXPECT_EQ(log.last().method, sent);
    }
  }
}

TEST_F(HttpClientTest, PostWithABodySendsTypeAndLength) {
  HttpOptions options;
  options.method = "POST";
  options.postData = "name=\xD6\xD0&id=7";
  EXPECT_EQ(httpRequest(site.url("/form"), options), "POST /form");
  auto seen = log.last();
  EXPECT_EQ(seen.body, options.postData);
  EXPECT_EQ(seen.header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(seen.header("Content-Length"), std::to_string(options.postData.size()));
  EXPECT_EQ(seen.headerCount("Expect"), 0u);

  // The same options are used again, so the method is still POST. The caller's type has to replace
  // the form default, not join it.
  options.extraHeaders = "Content-Type: application/json\r\n";
  options.postData = std::string(5000, 'x');  // long enough for a client to ask "Expect: 100-continue"
  EXPECT_EQ(httpRequest(site.url("/json"), options), "POST /json");
  seen = log.last();
  EXPECT_EQ(seen.header("Content-Type"), "application/json");
  EXPECT_EQ(seen.headerCount("Content-Type"), 1u);
  EXPECT_EQ(seen.body.size(), 5000u);
  EXPECT_EQ(seen.headerCount("Expect"), 0u);
}

TEST_F(HttpClientTest, PostWithoutABodySendsNoContentType) {
  HttpOptions options;
  options.method = "Post";
  EXPECT_EQ(httpRequest(site.url("/empty"), options), "POST /empty");
  auto seen = log.last();
  EXPECT_EQ(seen.body, "");
  EXPECT_EQ(seen.headerCount("Content-Type"), 0u);
  // The length is still stated, as 0, although there is no body and no type.
  EXPECT_EQ(seen.header("Content-Length"), "0");
}

TEST_F(HttpClientTest, ReturnedCookiesAreTheNameValuePairs) {
  std::string cookies = "untouched";
  HttpOptions options;
  options.returnCookies = &cookies;
  EXPECT_EQ(httpRequest(site.url("/cookies"), options), "cookies");
  // Only name and value are kept, without the attributes, and the pairs are joined by "; ".
  EXPECT_EQ(cookies, "session=abc; user=gbox");

  cookies = "untouched";
  EXPECT_FALSE(httpRequest(site.url("/plain"), options).empty());
  EXPECT_EQ(cookies, "");  // asked for and none set
}

TEST_F(HttpClientTest, TheCookieStoreSendsStoredCookiesUnlessTheCallerBringsItsOwn) {
  EXPECT_EQ(httpRequest(site.url("/cookies")), "cookies");
  EXPECT_FALSE(httpRequest(site.url("/next")).empty());
  std::string stored = log.last().header("Cookie");
  // The pairs are searched for one by one, so the test does not depend on their order in the
  // header.
  EXPECT_NE(stored.find("session=abc"), std::string::npos) << stored;
  // This cookie came without a path, so it gets the one derived from its request: "/cookies" gives
  // "/", which covers /next as well.
  EXPECT_NE(stored.find("bare=1"), std::string::npos) << stored;

  HttpOptions own;
  // With storeCookies left at its default, the caller's cookie goes out alone and the stored ones
  // stay behind.
  own.cookie = "mine=1";
  EXPECT_FALSE(httpRequest(site.url("/own"), own).empty());
  EXPECT_EQ(log.last().header("Cookie"), "mine=1");

  // Now the stored cookies join the caller's, within a single Cookie header.
  own.storeCookies = true;
  EXPECT_FALSE(httpRequest(site.url("/both"), own).empty());
  auto seen = log.last();
  EXPECT_EQ(seen.headerCount("Cookie"), 1u);
  EXPECT_NE(seen.header("Cookie").find("mine=1"), std::string::npos);
  EXPECT_NE(seen.header("Cookie").find("session=abc"), std::string::npos);

  // The store still held the cookies up to here, because the requests since then were answered
  // without any Set-Cookie line.
  clearStoredCookies();
  EXPECT_FALSE(httpRequest(site.url("/after"), HttpOptions{}).empty());
  EXPECT_EQ(log.last().headerCount("Cookie"), 0u);
}

TEST_F(HttpClientTest, CredentialsAnswerTheServersChallenge) {
  HttpOptions options;
  options.userName = "user";
  options.password = "secret";
  EXPECT_EQ(httpRequest(site.url("/private"), options), "welcome");
  options.password = " ";  // blank: not passed
  EXPECT_EQ(httpRequest(site.url("/private"), options), "");
}

TEST_F(HttpClientTest, AProxyReceivesTheWholeAddress) {
  // Declared before the proxy server, so that it outlives the handler that writes to it.
  ServerLog proxyLog;
  LocalServer proxy([&proxyLog](httplib::Server& s) {
    s.Get(".*", [&proxyLog](const httplib::Request& q, httplib::Response& r) {
      proxyLog.record(q);
      r.set_content("via proxy", "text/plain");
    });
  });
  HttpOptions options;
  // The blanks on both sides have to be trimmed before the address is used.
  options.proxy = " 127.0.0.1:" + std::to_string(proxy.port()) + " ";
  // Names under .invalid never resolve, so an answer can come only from the proxy, which is given
  // the name unresolved.
  EXPECT_EQ(httpRequest("http://site.invalid/page?x=1", options), "via proxy");
  EXPECT_EQ(proxyLog.last().target, "http://site.invalid/page?x=1");
  EXPECT_EQ(log.count(), 0u);
}

TEST_F(HttpClientTest, ASilentServerTimesOutAndLeavesTheOutputsAlone) {
  test::SilentServer silent;
  // These starting values show that a failed request writes none of its outputs. That differs from
  // a successful answer without cookies, which empties the cookie text.
  std::string headers = "untouched", cookies = "untouched";
  int status = -1;
  HttpOptions options;
  options.timeoutSeconds = 1;
  options.returnHeaders = &headers;
  options.returnCookies = &cookies;
  options.returnStatus = &status;
  EXPECT_EQ(httpRequest(silent.address() + "/never", options), "");
  EXPECT_EQ(headers, "untouched");
  EXPECT_EQ(cookies, "untouched");
  EXPECT_EQ(status, -1);
}

// Start-up fetches its settings this way: it must come back, empty, after its
// own 10 seconds.
TEST_F(HttpClientTest, FetchWholeFileGivesUpOnASilentServer) {
  test::SilentServer silent;
  EXPECT_EQ(fetchWholeFile(silent.address() + "/GameBox/Up.Txt"), "");
}

// Gives a port on which nobody listens, so that a connection to it is refused. The socket is bound
// but never put into the listening state, and is closed again before the port is returned.
int closedPort() {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed structure leaves the port at 0, which asks the system to pick a free one at bind;
  // getsockname then reads back which one it was.
  sockaddr_in where{};
  where.sin_family = AF_INET;
  where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof where;
  ::bind(s, reinterpret_cast<sockaddr*>(&where), size);
  ::getsockname(s, reinterpret_cast<sockaddr*>(&where), &size);
  ::close(s);
  // The port is stored in network byte order and has to be converted before it is written into an
  // address.
  return ntohs(where.sin_port);
}

TEST_F(HttpClientTest, FailuresGiveAnEmptyBody) {
  // In order: a refused connection, an address without a host, a scheme other than HTTP (the first
  // four letters, "http", become "ftp"), and a port above 65535.
  for (const std::string& url : {"http://127.0.0.1:" + std::to_string(closedPort()) + "/", std::string("http:///"),
                                site.url("/x").replace(0, 4, "ftp"), std::string("http://127.0.0.1:99999/")})
    EXPECT_EQ(httpRequest(url), "") << url;
}

TEST_F(HttpClientTest, RequestsFromManyThreadsAtOnce) {
  std::vector<std::thread> threads;
  // Sized before the threads start: each thread writes only its own element and the vector never
  // grows, so no lock is needed.
  std::vector<std::string> bodies(6);  // within the test server's listen backlog
  for (int i = 0; i < 6; ++i)
    threads.emplace_back([&, i] { bodies[i] = httpRequest(site.url("/t" + std::to_string(i))); });
  // Joining first makes sure that each body is complete before it is read below.
  for (auto& t : threads) t.join();
  for (int i = 0; i < 6; ++i) EXPECT_EQ(bodies[i], "GET /t" + std::to_string(i));
}

TEST_F(HttpClientTest, FetchWholeFileReturnsTheBodyOfASuccess) {
  EXPECT_EQ(fetchWholeFile(site.url("/GameBox/Up.Txt")), "GET /GameBox/Up.Txt");
  EXPECT_EQ(log.last().header("User-Agent"), kAgent);
  // Redirects are followed here too, but unlike httpRequest an error status gives an empty result,
  // as the next line shows.
  EXPECT_EQ(fetchWholeFile(site.url("/old")), "GET /new?from=old");
  EXPECT_EQ(fetchWholeFile(site.url("/missing")), "");
  EXPECT_EQ(fetchWholeFile("http://127.0.0.1:" + std::to_string(closedPort()) + "/"), "");
}

// A body cut short of what its headers promise is returned with the bytes
// that arrived, and reported as not whole.
TEST_F(HttpClientTest, ABodyCutShortReturnsTheBytesThatArrivedAndSaysSo) {
  // A name for the trace, the raw bytes the server sends, and the body and the whole flag expected
  // from them.
  struct Case {
    const char* what;
    std::string reply;
    std::string body;
    bool whole;
  };
  // Chunk sizes are hexadecimal: "a" promises the 10 bytes that follow, while "14" promises 20 and
  // only 10 arrive. With neither a length nor chunks, the close of the connection is the proper
  // end of the body, so that case counts as whole.
  const Case cases[] = {
      {"its stated length", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n0123456789", "0123456789", true},
      {"short of its stated length", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789", "0123456789",
       false},
      {"one byte short", "HTTP/1.1 200 OK\r\nContent-Length: 11\r\n\r\n0123456789", "0123456789", false},
      {"no stated length, ended by the close", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n0123456789",
       "0123456789", true},
      {"chunks with the last chunk",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\na\r\n0123456789\r\n0\r\n\r\n", "0123456789", true},
      {"chunks without the last chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\na\r\n0123456789\r\n",
       "0123456789", false},
      {"a chunk cut short", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n14\r\n0123456789", "0123456789",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RawReplyServer server(c.reply);
    int status = -1;
    // Starts as the opposite of the expected value, so the case fails if the request never writes
    // it.
    bool whole = !c.whole;
    HttpOptions options;
    options.returnStatus = &status;
    options.returnWhole = &whole;
    EXPECT_EQ(httpRequest(server.url(), options), c.body);
    // The status is reported for a body cut short as well, so only the whole flag tells the two
    // apart.
    EXPECT_EQ(status, 200);
    EXPECT_EQ(whole, c.whole);
  }
}

TEST_F(HttpClientTest, ABodyOverTheCapFailsTheRequest) {
  // A body of exactly the cap is still accepted. One byte more gives an empty result, not a body
  // cut at the cap.
  EXPECT_EQ(httpRequest(site.url("/sized/" + std::to_string(kMaxBodyBytes))).size(), kMaxBodyBytes);
  EXPECT_EQ(httpRequest(site.url("/sized/" + std::to_string(kMaxBodyBytes + 1))), "");
}

// The answer takes 1.5 s: a time-out of zero or less means the default 10 s,
// not "no time at all".
TEST_F(HttpClientTest, ATimeOutOfZeroOrLessWaitsTheDefaultLimit) {
  // INT_MIN times 1000 does not fit an int, so such a value has to be caught before it is turned
  // into milliseconds in that type.
  for (int timeout : {0, -1, INT_MIN}) {
    HttpOptions options;
    options.timeoutSeconds = timeout;
    EXPECT_EQ(httpRequest(site.url("/late"), options), "late") << timeout;
  }
}

TEST_F(HttpClientTest, AnOwnCookieWithoutStoringKeepsTheResponsesCookiesOut) {
  for (bool store : {false, true}) {
    SCOPED_TRACE(store);
    // Empties the store in each round, so that what the second request sends depends only on this
    // round's setting.
    clearStoredCookies();
    HttpOptions own;
    own.cookie = "mine=1";
    own.storeCookies = store;
    EXPECT_EQ(httpRequest(site.url("/cookies"), own), "cookies");
    // This request brings no cookie of its own, so its Cookie header shows what the response
    // before it left in the store.
    EXPECT_FALSE(httpRequest(site.url("/next")).empty());
    std::string sent = log.last().header("Cookie");
    EXPECT_EQ(sent.find("session=abc") != std::string::npos, store) << sent;
  }
}

// Past the cap the header text (and the cookies read from it) is empty, and
// the body still comes back.
TEST_F(HttpClientTest, HeadersOverTheCapGiveAnEmptyHeaderTextAndTheBody) {
  struct Case {
    int fillerLines;
    bool headersKept;
  };
  // About 200,000 and 270,000 bytes of headers: the cap has to lie between the two for this test
  // to hold.
  for (const Case& c : {Case{200, true}, Case{270, false}}) {
    SCOPED_TRACE(c.fillerLines);
    std::string headers = "untouched", cookies = "untouched";
    HttpOptions options;
    options.returnHeaders = &headers;
    options.returnCookies = &cookies;
    EXPECT_EQ(httpRequest(site.url("/filler/" + std::to_string(c.fillerLines)), options), "after the headers");
    EXPECT_EQ(!headers.empty(), c.headersKept);
    // Half the cap is a bound that about 200,000 bytes must exceed and an empty text cannot. A
    // text cut off at the cap would already fail the check above.
    EXPECT_EQ(headers.size() > kMaxResponseHeaderBytes / 2, c.headersKept) << "the whole text or nothing";
    // The server sends filled=1 in both cases. It is lost in the second because the cookies are
    // read from the header text that was dropped.
    EXPECT_EQ(cookies, c.headersKept ? "filled=1" : "");
  }
}

// getaddrinfo cannot be interrupted: a request given up while its name is
// still being looked up must come back at its limit all the same.
class HangingLookupTest : public HttpClientTest {
 protected:
  // TearDown leaves the look-ups released, and they would then fail at once, so each test has to
  // make them hang again before its first request.
  void SetUp() override {
    HttpClientTest::SetUp();
    test::releaseHangingLookups(false);
  }
  // Wakes the resolver thread that the given-up request left behind; otherwise it would stay
  // blocked until the 600 s safety limit.
  void TearDown() override { test::releaseHangingLookups(); }

  static std::string hangingUrl() { return "http://" + std::string(test::kHangingHost) + "/page"; }
};

using Clock = std::chrono::steady_clock;

TEST_F(HangingLookupTest, ARequestGivesUpAtItsLimitWhileTheLookUpHangs) {
  HttpOptions options;
  options.timeoutSeconds = 1;
  std::string headers = "untouched";
  options.returnHeaders = &headers;
  Clock::time_point start = Clock::now();
  EXPECT_EQ(httpRequest(hangingUrl(), options), "");
  // The limit of 1 s plus 10 s of slack for a slow machine, still far below the 600 s for which
  // the look-up could block.
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(1 + 10)) << "came back long after its limit";
  // One look-up still blocked proves that the request came back by giving up, not because the
  // look-up had ended.
  EXPECT_EQ(test::hangingLookups(), 1) << "the look-up was still hanging";
  EXPECT_EQ(headers, "untouched");
  EXPECT_EQ(httpRequest(site.url("/after")), "GET /after") << "the next request is served as usual";
}

TEST_F(HangingLookupTest, FetchWholeFileGivesUpAfterItsTenSecondsWhileTheLookUpHangs) {
  Clock::time_point start = Clock::now();
  EXPECT_EQ(fetchWholeFile(hangingUrl()), "");
  // The built-in 10 s plus the same 10 s of slack.
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(10 + 10)) << "came back long after its limit";
  EXPECT_EQ(test::hangingLookups(), 1);
}

}  // namespace
}  // namespace gb
