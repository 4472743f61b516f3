// Request header lines and returned cookies of the HTTP client.
#include "net/http_headers.h"

#include "base/gbk_text.h"
#include "base/numbers.h"

#include <algorithm>
#include <vector>

namespace gb {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kDefaultAccept =
    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
    "application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*";

bool holds(std::string_view headers, std::string_view name) { return findText(headers, name, 1, true) != -1; }

std::string trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// Control bytes of an address (a line break from a scraped page, say) are
// percent-encoded, so the address can never start a header line of its own.
std::string lineSafe(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string safe;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      safe += '%';
      safe += kHex[byte >> 4];
      safe += kHex[byte & 15];
    } else {
      safe += c;
    }
  }
  return safe;
}

// The lines of a header text. A lone CR or LF ends a line as CR LF does, so
// no line holds a line break a hostile server slipped in; bytes are split as
// they are (header bytes are no GBK text, a byte of 128 or more starts no
// two-byte character here).
std::vector<std::string_view> headerLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos) end = text.size();
    if (end > 0) lines.push_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

}  // namespace

std::string requestHeaderText(std::string_view url, std::string_view extraHeaders) {
  std::string headers(extraHeaders);
  if (!holds(extraHeaders, "Accept: ")) headers.append(kDefaultAccept).append(kCrLf);
  if (!holds(extraHeaders, "Referer: ")) headers.append("Referer: ").append(lineSafe(url)).append(kCrLf);
  if (!holds(extraHeaders, "Accept-Language: ")) headers.append("Accept-Language: zh-cn").append(kCrLf);
  return headers;
}

std::string postHeaderText(std::string_view headers, std::string_view postData) {
  std::string lines;
  if (!holds(headers, "Content-Type: ")) lines.append("Content-Type: application/x-www-form-urlencoded").append(kCrLf);
  lines.append("Content-Length: ").append(integerToText(static_cast<std::int64_t>(postData.size()))).append(kCrLf);
  return lines;
}

std::string cookiesFromHeaders(std::string_view responseHeaders) {
  std::string cookies;
  if (responseHeaders.find("Set-Cookie:") == std::string_view::npos) return cookies;
  for (std::string_view line : headerLines(responseHeaders)) {
    if (line.find("Set-Cookie") == std::string::npos) continue;
    if (textBetween(line, "=", ";").empty()) continue;
    if (!cookies.empty()) cookies.append("; ");
    cookies.append(trimmed(textBetween(line, "Set-Cookie:", ";")));
  }
  return cookies;
}

}  // namespace gb
