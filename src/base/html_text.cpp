#include "base/html_text.h"

#include <algorithm>

#include "base/gbk_text.h"

namespace gb {

namespace {

// Every "<...>" up to the first ">" after the "<" removed, as the expression
// "<[^>]*>" would. Written out by hand: the standard library's regular
// expressions recurse once per matched byte and overflow the stack on a huge
// unterminated tag.
std::string withoutTags(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  std::size_t offset = 0;
  while (offset < text.size()) {
    std::size_t open = text.find('<', offset);
    std::size_t close = open == std::string_view::npos ? open : text.find('>', open + 1);
    if (close == std::string_view::npos) break;
    result.append(text.substr(offset, open - offset));
    offset = close + 1;
  }
  result.append(text.substr(std::min(offset, text.size())));
  return result;
}

bool isEntityLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '|'; }

// Every "&" + three to five letters (or "|") + ";" removed, as the expression
// "&[a-z|A-Z]{3,5};" would.
std::string withoutNamedEntities(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  std::size_t offset = 0;
  while (offset < text.size()) {
    if (text[offset] == '&') {
      std::size_t letters = 0;
      while (letters < 6 && offset + 1 + letters < text.size() && isEntityLetter(text[offset + 1 + letters]))
        ++letters;
      std::size_t semicolon = offset + 1 + letters;
      if (letters >= 3 && letters <= 5 && semicolon < text.size() && text[semicolon] == ';') {
        offset = semicolon + 1;
        continue;
      }
    }
    result.push_back(text[offset++]);
  }
  return result;
}

}  // namespace

// The entity decoding comes before the tag removal, so escaped markup
// ("&lt;b&gt;") disappears like real markup. None of the bytes involved can be
// the second byte of a GBK character, so byte-wise matching is safe here.
std::string htmlToText(std::string_view text) {
  std::string result = replaceAll(text, "&lt;", "<", true);
  result = replaceAll(result, "&gt;", ">", true);
  result = replaceAll(result, "&quot;", "\"", true);
  result = withoutTags(result);
  return withoutNamedEntities(result);
}

}  // namespace gb
