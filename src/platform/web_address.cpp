/*
 * Classifies address strings and rewrites web addresses into one canonical spelling, so that equal
 * addresses compare equal as text. The scheme test guards the rewriting: normalisation returns
 * other input unchanged, and the origin function returns an empty string for it. The origin is cut
 * from the normalised text, so it inherits the lower-case host and the dropped default port.
 */
#include "platform/web_address.h"

#include <algorithm>
#include <vector>

#include "base/gbk_chars.h"

namespace gb::platform {
namespace {
// Only text is folded, so prefix must already be lower case.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (foldAscii(text[i]) != prefix[i]) return false;
  return true;
}
}  // namespace

bool isWebAddress(std::string_view address) {
  for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")})
    if (startsWithIgnoringCase(address, scheme) && address.size() > scheme.size()) return true;
  return false;
}

bool isFlashAddress(std::string_view address) {
  // Cutting the query and fragment first makes "/a.swf?x=1" match and "/a?b.swf" fail.
  std::string_view path = address.substr(0, address.find_first_of("?#"));
  if (path.size() < 4) return false;
  std::string_view tail = path.substr(path.size() - 4);
  return tail[0] == '.' && foldAscii(tail[1]) == 's' && foldAscii(tail[2]) == 'w' && foldAscii(tail[3]) == 'f';
}

}  // namespace gb::platform

namespace gb::platform {
namespace {
constexpr char kHex[] = "0123456789ABCDEF";

enum class Part { Path, Query, Fragment };

// '%' is left alone, so existing escapes survive and a second normalisation does not encode them
// again.
bool needsEscape(unsigned char c, Part part) {
  if (c <= 0x20 || c >= 0x7F) return true;
  switch (c) {
    case '"': case '<': case '>': return true;
    case '#': return part != Part::Fragment;
    case '`': return part != Part::Query;
    case '{': case '}': case '?': return part == Part::Path;
    case '\'': return part == Part::Query;
    default: return false;
  }
}

void appendEscaped(std::string& out, std::string_view text, Part part) {
  // The unsigned type keeps bytes from 0x80 up positive, so both table indexes stay within 0 to
  // 15; 0xB0 becomes "%B0".
  for (unsigned char c : text) {
    if (needsEscape(c, part)) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
}

// "/a/./b/../c" -> "/a/c", as a browser resolves a path.
std::string withoutDotSegments(std::string_view path) {
  std::vector<std::string_view> kept;
  // Skips the leading '/', which a non-empty path must have.
  std::size_t start = 1;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view segment = path.substr(start, end - start);
    const bool last = end == path.size();
    if (segment == "..") {
      if (!kept.empty()) kept.pop_back();
      // The empty segment keeps the trailing slash: "/a/b/.." gives "/a/", not "/a".
      if (last) kept.emplace_back();
    } else if (segment == ".") {
      if (last) kept.emplace_back();
    } else {
      kept.push_back(segment);
    }
    start = end + 1;
  }
  std::string out;
  for (std::string_view segment : kept) {
    out += '/';
    out += segment;
  }
  return out.empty() ? "/" : out;
}
}  // namespace

std::string normalisedWebAddress(std::string_view address) {
  if (!isWebAddress(address)) return std::string(address);
  std::string text(address);
  for (char& c : text)
    if (c == '\\') c = '/';
  // Cannot fail, since isWebAddress has already matched the scheme with its "://".
  const std::size_t schemeEnd = text.find("://");
  std::string out;
  for (std::size_t i = 0; i < schemeEnd; ++i) out += foldAscii(text[i]);
  const bool secure = out == "https";
  out += "://";

  std::string_view rest = std::string_view(text).substr(schemeEnd + 3);
  const std::size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
  std::string_view authority = rest.substr(0, authorityEnd);
  rest.remove_prefix(authorityEnd);
  // User information is copied with its case intact; only the host after the last '@' is folded.
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    out += authority.substr(0, at + 1);
    authority.remove_prefix(at + 1);
  }
  std::string_view host = authority, port;
  // A ']' after the last colon means that colon lies inside a bracketed IPv6 host: "[::1]" has no
  // port, while "[::1]:8080" has 8080.
  if (const std::size_t colon = authority.rfind(':');
      colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
  }
  for (char c : host) out += foldAscii(c);
  while (port.size() > 1 && port.front() == '0') port.remove_prefix(1);
  // Leading zeros are gone by now, so "0080" counts as 80 and is dropped for http.
  if (!port.empty() && port != (secure ? "443" : "80")) {
    out += ':';
    out += port;
  }

  // The fragment is split off before the query because a '?' after '#' belongs to the fragment.
  const std::size_t fragmentStart = std::min(rest.find('#'), rest.size());
  const std::string_view fragment = rest.substr(fragmentStart);
  rest = rest.substr(0, fragmentStart);
  const std::size_t queryStart = std::min(rest.find('?'), rest.size());
  const std::string_view query = rest.substr(queryStart);
  std::string path;
  appendEscaped(path, rest.substr(0, queryStart), Part::Path);
  out += path.empty() ? "/" : withoutDotSegments(path);
  // The view still includes its '?', so an address ending in a bare '?' keeps it.
  if (!query.empty()) {
    out += '?';
    appendEscaped(out, query.substr(1), Part::Query);
  }
  if (!fragment.empty()) {
    out += '#';
    appendEscaped(out, fragment.substr(1), Part::Fragment);
  }
  return out;
}

std::string webOrigin(std::string_view address) {
  if (!isWebAddress(address)) return {};
  const std::string normal = normalisedWebAddress(address);
  const std::size_t authorityStart = normal.find("://") + 3;
  const std::size_t authorityEnd = std::min(normal.find_first_of("/?#", authorityStart), normal.size());
  std::string origin = normal.substr(0, authorityStart);
  std::string_view authority = std::string_view(normal).substr(authorityStart, authorityEnd - authorityStart);
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  return origin.append(authority);
}

}  // namespace gb::platform
