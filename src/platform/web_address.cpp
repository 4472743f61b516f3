#include "platform/web_address.h"

#include <algorithm>
#include <cstdint>
#include <optional>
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

void appendByteEscape(std::string& out, unsigned char c) {
  out += '%';
  out += kHex[c >> 4];
  out += kHex[c & 0xF];
}

// Both bytes of a GBK character are escaped, its second byte too when it
// is ASCII ("\" in 誠, D5 5C): the browser would read that byte on its own.
void appendEscaped(std::string& out, std::string_view text, Part part) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (isGbkPair(text, i)) {
      appendByteEscape(out, c);
      appendByteEscape(out, static_cast<unsigned char>(text[++i]));
    } else if (needsEscape(c, part)) {
      appendByteEscape(out, c);
    } else {
      out += static_cast<char>(c);
    }
  }
}

// What the browser drops before it reads an address: spaces and control
// characters at either end, tabs and line breaks anywhere.
std::string trimmedForBrowser(std::string_view address) {
  while (!address.empty() && static_cast<unsigned char>(address.front()) <= 0x20) address.remove_prefix(1);
  while (!address.empty() && static_cast<unsigned char>(address.back()) <= 0x20) address.remove_suffix(1);
  std::string text;
  for (char c : address)
    if (c != '\t' && c != '\n' && c != '\r') text += c;
  return text;
}

// Before the query, a backslash is read as a slash, unless it is the second
// byte of a GBK character; in the query and the fragment it stays.
void backslashesAsSlashes(std::string& text) {
  const std::size_t end = std::min(text.find_first_of("?#"), text.size());
  for (std::size_t i = 0; i < end; ++i) {
    if (isGbkPair(text, i))
      ++i;
    else if (text[i] == '\\')
      text[i] = '/';
  }
}

// One part of a numeric host: decimal, 0x hexadecimal or 0-led octal.
std::optional<std::uint64_t> hostNumber(std::string_view part) {
  int base = 10;
  if (part.size() >= 2 && part[0] == '0' && (part[1] == 'x' || part[1] == 'X')) {
    base = 16;
    part.remove_prefix(2);
  } else if (part.size() >= 2 && part[0] == '0') {
    base = 8;
    part.remove_prefix(1);
  }
  std::uint64_t value = 0;
  for (char c : part) {
    const char folded = foldAscii(c);
    int digit = folded >= '0' && folded <= '9' ? folded - '0' : folded >= 'a' && folded <= 'f' ? folded - 'a' + 10 : 99;
    if (digit >= base) return std::nullopt;
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    if (value > 0xFFFFFFFFull) return std::nullopt;
  }
  return value;
}

// A host the browser reads as an IPv4 address ("127.1", "0x7f.0.0.1",
// "2130706433") in its dotted form; the host as it is otherwise.
std::string dottedIpv4(const std::string& host) {
  std::vector<std::string_view> parts;
  std::string_view rest = host;
  for (std::size_t dot; (dot = rest.find('.')) != std::string_view::npos; rest.remove_prefix(dot + 1))
    parts.push_back(rest.substr(0, dot));
  parts.push_back(rest);
  if (parts.size() > 1 && parts.back().empty()) parts.pop_back();
  if (parts.empty() || parts.size() > 4) return host;
  std::uint64_t address = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].empty()) return host;
    const std::optional<std::uint64_t> number = hostNumber(parts[i]);
    if (!number) return host;
    const bool last = i + 1 == parts.size();
    const std::uint64_t limit = last ? (1ull << (8 * (5 - parts.size()))) : 256;
    if (*number >= limit) return host;
    address = last ? (address << (8 * (5 - parts.size()))) + *number : (address << 8) + *number;
  }
  return std::to_string(address >> 24) + '.' + std::to_string((address >> 16) & 0xFF) + '.' +
         std::to_string((address >> 8) & 0xFF) + '.' + std::to_string(address & 0xFF);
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
  std::string text = trimmedForBrowser(address);
  backslashesAsSlashes(text);
  const std::size_t schemeEnd = text.find("://");
  std::string out;
  for (std::size_t i = 0; i < schemeEnd; ++i) out += foldAscii(text[i]);
  const bool secure = out == "https";
  out += "://";

  std::string_view rest = std::string_view(text).substr(schemeEnd + 3);
  const std::size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
  std::string_view authority = rest.substr(0, authorityEnd);
  rest.remove_prefix(authorityEnd);
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    out += authority.substr(0, at + 1);
    authority.remove_prefix(at + 1);
  }
  std::string_view host = authority, port;
  if (const std::size_t colon = authority.rfind(':');
      colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
  }
  std::string folded;
  for (char c : host) folded += foldAscii(c);
  out += dottedIpv4(folded);
  while (port.size() > 1 && port.front() == '0') port.remove_prefix(1);
  if (!port.empty() && port != (secure ? "443" : "80")) {
    out += ':';
    out += port;
  }

  const std::size_t fragmentStart = std::min(rest.find('#'), rest.size());
  const std::string_view fragment = rest.substr(fragmentStart);
  rest = rest.substr(0, fragmentStart);
  const std::size_t queryStart = std::min(rest.find('?'), rest.size());
  const std::string_view query = rest.substr(queryStart);
  std::string path;
  appendEscaped(path, rest.substr(0, queryStart), Part::Path);
  out += path.empty() ? "/" : withoutDotSegments(path);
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
