// Address pieces for the HTTP client (see url_parts.h).
#include "net/url_parts.h"

#include "base/gbk_chars.h"
#include "base/gbk_text.h"
#include "base/numbers.h"

namespace gb {
namespace {

constexpr std::string_view kPlainScheme = "http://";
constexpr std::string_view kSecureScheme = "https://";

struct HostStart {
  int position = 1;  // 1-based, where the host begins
  bool secure = false;
};

// The scheme that comes first in the address decides; an https address that
// carries "http://" in its query stays an https address.
HostStart hostStart(std::string_view url) {
  int plain = findText(url, kPlainScheme);
  int secure = findText(url, kSecureScheme);
  if (secure != -1 && (plain == -1 || secure < plain))
    return {secure + static_cast<int>(kSecureScheme.size()), true};
  if (plain != -1) return {plain + static_cast<int>(kPlainScheme.size()), false};
  return {};
}

}  // namespace

bool isSecureUrl(std::string_view url) { return hostStart(url).secure; }

std::string hostOfUrl(std::string_view url, bool keepPort) {
  int start = hostStart(url).position;
  if (static_cast<std::size_t>(start) > url.size()) return {};
  int slash = findText(url, "/", start);
  std::size_t end = slash == -1 ? url.size() : static_cast<std::size_t>(slash) - 1;
  std::string host(url.substr(static_cast<std::size_t>(start) - 1, end - (static_cast<std::size_t>(start) - 1)));
  if (!keepPort) host = host.substr(0, host.find(':'));
  for (char& c : host) c = foldAscii(c);
  return host;
}

// The path begins at the first "/" after the host's start. (Searching for the
// host's name from the address's first byte would find a host such as "h" or
// "tp" inside the scheme and cut a wrong path.)
std::string pathOfUrl(std::string_view url) {
  int start = hostStart(url).position;
  int slash = findText(url, "/", start);
  if (slash == -1) return "/";
  return std::string(url.substr(static_cast<std::size_t>(slash) - 1));
}

int portOfUrl(std::string_view url) {
  std::string host = hostOfUrl(url, true);
  std::size_t colon = host.find(':');
  if (colon == std::string::npos) return isSecureUrl(url) ? 443 : 80;
  return textToInteger(std::string_view(host).substr(colon + 1));
}

// Blanks and control bytes are not allowed in an address on the wire; other
// bytes (a GBK query, say) go out as they are.
std::string requestUrl(std::string_view url) {
  std::string address = isSecureUrl(url) ? "https://" : "http://";
  address += hostOfUrl(url);
  if (int port = portOfUrl(url); port != 0) {
    address += ':';
    address += integerToText(port);
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (char c : pathOfUrl(url)) {
    auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F) {
      address += '%';
      address += kHex[byte >> 4];
      address += kHex[byte & 15];
    } else {
      address += c;
    }
  }
  return address;
}

}  // namespace gb
