// Tests of the request header lines and of the cookies read from a response.
#include "net/http_headers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gb {
namespace {

const std::string kAccept =
    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
    "application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*\r\n";

TEST(RequestHeaderText, AddsDefaultsTheCallerDidNotName) {
  const std::string url = "http://h/p?q";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", kAccept + "Referer: http://h/p?q\r\nAccept-Language: zh-cn\r\n"},
      {"X-A: 1\r\n", "X-A: 1\r\n" + kAccept + "Referer: http://h/p?q\r\nAccept-Language: zh-cn\r\n"},
      {"Referer: http://other/\r\n", "Referer: http://other/\r\n" + kAccept + "Accept-Language: zh-cn\r\n"},
      {"accept: text/html\r\n", "accept: text/html\r\nReferer: http://h/p?q\r\nAccept-Language: zh-cn\r\n"},
      {"ACCEPT-LANGUAGE: en\r\n", "ACCEPT-LANGUAGE: en\r\n" + kAccept + "Referer: http://h/p?q\r\n"},
      // The name must be followed by ": " to count.
      {"Referer:x\r\n", "Referer:x\r\n" + kAccept + "Referer: http://h/p?q\r\nAccept-Language: zh-cn\r\n"},
  };
  for (const auto& [extra, expected] : cases) EXPECT_EQ(requestHeaderText(url, extra), expected) << extra;
}

TEST(RequestHeaderText, AnAddressCannotAddHeaderLines) {
  EXPECT_EQ(requestHeaderText("http://h/a\r\nX-Evil: 1", "Accept: */*\r\nAccept-Language: en\r\n"),
            "Accept: */*\r\nAccept-Language: en\r\nReferer: http://h/a%0D%0AX-Evil: 1\r\n");
}

TEST(PostHeaderText, AddsContentTypeUnlessGivenAndTheLength) {
  EXPECT_EQ(postHeaderText("", "a=1&b=2"),
            "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 7\r\n");
  EXPECT_EQ(postHeaderText("content-type: text/plain\r\n", "\xD6\xD0"), "Content-Length: 2\r\n");
}

TEST(CookiesFromHeaders, JoinsNameValuePairsWithValues) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"HTTP/1.1 200 OK\r\nSet-Cookie: a=1; Path=/\r\nSet-Cookie:  b=2 ; HttpOnly\r\n\r\n", "a=1; b=2"},
      {"HTTP/1.1 200 OK\r\nSet-Cookie: a=1\r\n\r\n", ""},                 // no ";": skipped
      {"HTTP/1.1 200 OK\r\nSet-Cookie: a=; Path=/\r\n\r\n", ""},          // empty value
      {"HTTP/1.1 200 OK\r\nset-cookie: a=1; Path=/\r\n\r\n", ""},         // the name is matched in exact case
      {"HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=gbk\r\n\r\n", ""},
      {"", ""},
      // A lone CR or LF ends a line too, so no pair can carry a line break.
      {"HTTP/1.1 200 OK\r\nSet-Cookie: a=1\nX-Evil: 2; Path=/\r\n\r\n", ""},
      {"HTTP/1.1 200 OK\nSet-Cookie: a=1; Path=/\nSet-Cookie: b=2\r; x\r\n", "a=1"},
      {"Set-Cookie: a=\xFF\nb; x\r\n", ""},  // a high byte does not swallow the line end
  };
  for (const auto& [headers, expected] : cases) EXPECT_EQ(cookiesFromHeaders(headers), expected) << headers;
}

}  // namespace
}  // namespace gb
