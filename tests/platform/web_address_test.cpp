#include "platform/web_address.h"

#include <gtest/gtest.h>

namespace gb::platform {
namespace {

// The scheme matches in any letter case, but something has to follow the slashes, and a leading
// space is not skipped.
TEST(WebAddress, OnlyHttpAndHttpsAreWebAddresses) {
  EXPECT_TRUE(isWebAddress("http://a"));
  EXPECT_TRUE(isWebAddress("HTTPS://a"));
  EXPECT_FALSE(isWebAddress("http://"));
  EXPECT_FALSE(isWebAddress("javascript:alert(1)"));
  EXPECT_FALSE(isWebAddress("file:///etc/passwd"));
  EXPECT_FALSE(isWebAddress(" http://a"));
}

TEST(WebAddress, NormalisedAsTheBrowserReportsIt) {
  struct Case {
    const char* given;
    const char* reported;
  };
  const Case cases[] = {
      {"http://Example.COM", "http://example.com/"},
      {"HTTP://example.com:80/a", "http://example.com/a"},
      {"https://example.com:443/a", "https://example.com/a"},
      {"https://example.com:8443/a", "https://example.com:8443/a"},
      {"http://127.0.0.1:5000/flash/1/9.swf", "http://127.0.0.1:5000/flash/1/9.swf"},
      {"http://h/my game.swf", "http://h/my%20game.swf"},
      {"http://h/\xD3\xCE\xCF\xB7.swf", "http://h/%D3%CE%CF%B7.swf"},   // GBK bytes
      {"http://h/a%20b.swf", "http://h/a%20b.swf"},                      // escapes kept
      {"http://h/a/./b/../c.swf", "http://h/a/c.swf"},
      {"http://h\\a\\b.swf", "http://h/a/b.swf"},
      {"http://h/p?q=a b&r=\"x\"#f g", "http://h/p?q=a%20b&r=%22x%22#f%20g"},
      {"http://user:pw@H:81/", "http://user:pw@h:81/"},
      // What the browser drops or reads otherwise than the text says.
      {"http://h/a.swf ", "http://h/a.swf"},
      {"http://h/a.swf\t", "http://h/a.swf"},
      {"http://h/a\tb.swf", "http://h/ab.swf"},
      {"http://h/p?a\\b", "http://h/p?a\\b"},  // a backslash in the query stays
      {"http://127.1:8000/a.swf", "http://127.0.0.1:8000/a.swf"},
      {"http://0x7F.0.0.1/", "http://127.0.0.1/"},
      {"http://2130706433/", "http://127.0.0.1/"},
      {"http://1.example/", "http://1.example/"},
      // 誠 is D5 5C: its second byte is a backslash that stays a byte of the character.
      {"http://h/\xD5\x5C.swf", "http://h/%D5%5C.swf"},
      {"http://h/g?n=\xD5\x5C", "http://h/g?n=%D5%5C"},
      {"not an address", "not an address"},
  };
  for (const Case& c : cases) EXPECT_EQ(normalisedWebAddress(c.given), c.reported) << c.given;
}

// Escapes must survive a second pass: if the percent sign of %B0 were escaped again, the second
// result would hold %25B0.
TEST(WebAddress, NormalisingTwiceChangesNothing) {
  for (const char* given : {"http://H/a b/\xB0\xA1?x=\xB0\xA1#\xB0", "https://h:443", "http://h/../../x"}) {
    const std::string once = normalisedWebAddress(given);
    EXPECT_EQ(normalisedWebAddress(once), once) << given;
  }
}

// A movie starts in a page already open only when both have one origin.
TEST(WebAddress, OriginAsThePageReportsIt) {
  struct Case {
    const char* given;
    const char* origin;
  };
  // A scheme's default port drops out, 80 for http and 443 for https, while 8443 stays; user name
  // and password are left out.
  const Case cases[] = {
      {"http://Example.COM", "http://example.com"},
      {"HTTP://example.com:80/a.swf", "http://example.com"},
      {"https://example.com:443/a", "https://example.com"},
      {"https://example.com:8443/a?b#c", "https://example.com:8443"},
      {"http://127.0.0.1:5000/flash/1/9.swf", "http://127.0.0.1:5000"},
      {"http://h\\\xD3\xCE\xCF\xB7.swf", "http://h"},  // GBK bytes, a backslash for a slash
      {"http://user:pw@H:81/x.swf", "http://h:81"},
      {"http://h?x=1", "http://h"},
      {"file:///a.swf", ""},
      {"not an address", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(webOrigin(c.given), c.origin) << c.given;
}

}  // namespace
}  // namespace gb::platform
