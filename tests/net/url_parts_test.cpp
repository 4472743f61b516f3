// Tests of the address pieces the HTTP client connects with.
#include "net/url_parts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gb {
namespace {

// One address and the pieces expected from it. The host is expected in lower case, and the path
// carries the query and is "/" when the address has none.
struct UrlCase {
  std::string url, host, hostWithPort, path;
  // Without a colon after the host the scheme decides: 443 for https, otherwise 80, even for an
  // empty address. After a colon only leading digits count, so ":81abc" gives 81 and ":abc" gives
  // 0.
  int port;
};

TEST(UrlParts, CutHostPathAndPort) {
  const std::vector<UrlCase> cases = {
      {"http://www.Example.COM/a/b.html?x=1&y=2", "www.example.com", "www.example.com", "/a/b.html?x=1&y=2", 80},
      {"http://127.0.0.1:8080/list?p=2", "127.0.0.1", "127.0.0.1:8080", "/list?p=2", 8080},
      {"http://host", "host", "host", "/", 80},
      {"http://host:", "host", "host:", "/", 0},                  // an empty port gives 0
      {"http://host:abc/x", "host", "host:abc", "/x", 0},
      {"http://host:81abc/x", "host", "host:81abc", "/x", 81},
      {"host.cn/path", "host.cn", "host.cn", "/path", 80},        // no scheme: the host starts at once
      {"HTTP://host/x", "http", "http:", "//host/x", 0},          // the scheme is matched in exact case
      {"https://secure.example/s?q", "secure.example", "secure.example", "/s?q", 443},
      {"https://secure.example:8443/", "secure.example", "secure.example:8443", "/", 8443},
      {"https://a.example/?r=http://b.example/", "a.example", "a.example", "/?r=http://b.example/", 443},
      {"http://a.example/?r=https://b.example/", "a.example", "a.example", "/?r=https://b.example/", 80},
      {"http://h/x", "h", "h", "/x", 80},                          // a host found inside "http" too
      {"http://tp:99/", "tp", "tp:99", "/", 99},
      {"", "", "", "/", 80},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(hostOfUrl(c.url), c.host);
    // With true the port text stays exactly as written, even "host:" or "host:abc", and no default
    // port is added.
    EXPECT_EQ(hostOfUrl(c.url, true), c.hostWithPort);
    EXPECT_EQ(pathOfUrl(c.url), c.path);
    EXPECT_EQ(portOfUrl(c.url), c.port);
  }
}

// The port is always spelled out unless it is 0. Space and tab become %20 and %09, while bytes
// above 0x7F and "/../" pass through unchanged.
TEST(UrlParts, RequestUrlIsBuiltFromThePieces) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"http://Host.Example/a?b", "http://host.example:80/a?b"},
      {"http://h:8080/a b\t?q=\xD6\xD0", "http://h:8080/a%20b%09?q=\xD6\xD0"},
      {"https://h/", "https://h:443/"},
      {"http://h:/x", "http://h/x"},                               // port 0: the scheme's own
      {"h/x/../y", "http://h:80/x/../y"},
  };
  for (const auto& [url, expected] : cases) EXPECT_EQ(requestUrl(url), expected) << url;
}

TEST(UrlParts, SecureOnlyForTheHttpsScheme) {
  EXPECT_TRUE(isSecureUrl("https://a/"));
  EXPECT_FALSE(isSecureUrl("http://a/"));
  EXPECT_FALSE(isSecureUrl("HTTPS://a/"));
}

}  // namespace
}  // namespace gb
