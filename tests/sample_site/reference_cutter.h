#pragma once
// An independent reading of the cutting rules the game box's scraper applies
// to listing pages, used to check that the sample site's markup yields
// exactly the records it claims. Kept apart from the program's own scraper on
// purpose: the site is checked against the rules, not against one reader.
#include <string>
#include <string_view>
#include <vector>

#include "sample_site.h"

namespace gb::sample::testing {

// Pieces between delimiters, walking GBK characters (a byte of 128 or more
// starts a two-byte character); no trailing empty piece.
inline std::vector<std::string> split(std::string_view text, std::string_view delimiter) {
  std::vector<std::string> pieces;
  if (text.empty()) return pieces;
  std::size_t start = 0, i = 0;
  while (i < text.size()) {
    if (!delimiter.empty() && text.compare(i, delimiter.size(), delimiter) == 0) {
      pieces.emplace_back(text.substr(start, i - start));
      i += delimiter.size();
      start = i;
    } else {
      i += static_cast<unsigned char>(text[i]) >= 0x80 ? 2 : 1;
    }
  }
  if (start < text.size()) pieces.emplace_back(text.substr(start));
  return pieces;
}

// The second piece ("after X"), or nothing when X is absent.
inline bool after(std::string_view text, std::string_view marker, std::string& out) {
  auto pieces = split(text, marker);
  if (pieces.size() < 2) return false;
  out = pieces[1];
  return true;
}

inline std::string before(std::string_view text, std::string_view marker) {
  auto pieces = split(text, marker);
  return pieces.empty() ? std::string() : pieces[0];
}

inline std::string field(std::string_view item, std::string_view start, std::string_view end) {
  std::string rest;
  return after(item, start, rest) ? before(rest, end) : std::string();
}

inline std::string replaceEvery(std::string text, std::string_view from, std::string_view to) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (text.compare(i, from.size(), from) == 0) {
      out += to;
      i += from.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

// The scraper's name cleaning: &lt; &gt; &quot; decoded, every "<[^>]*>"
// removed, then every "&[a-z|A-Z]{3,5};" removed, then every blank removed.
// (Written out by hand: the regular-expression library trips a compiler
// warning under the sanitizer build.)
inline std::string cleanName(const std::string& text) {
  std::string s = replaceEvery(replaceEvery(replaceEvery(text, "&lt;", "<"), "&gt;", ">"), "&quot;", "\"");
  std::string noTags;
  for (std::size_t i = 0; i < s.size(); ++i) {
    std::size_t close = s[i] == '<' ? s.find('>', i) : std::string::npos;
    if (close != std::string::npos) i = close;
    else noTags += s[i];
  }
  auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '|'; };
  std::string out;
  for (std::size_t i = 0; i < noTags.size(); ++i) {
    if (noTags[i] == '&') {
      std::size_t n = 0;
      while (i + 1 + n < noTags.size() && n < 5 && isLetter(noTags[i + 1 + n])) ++n;
      if (n >= 3 && i + 1 + n < noTags.size() && noTags[i + 1 + n] == ';') {
        i += n + 1;
        continue;
      }
    }
    if (noTags[i] != ' ') out += noTags[i];
  }
  return out;
}

inline void derive(ExpectedRecord& r, const std::string& image, std::string_view size) {
  r.iconUrl = replaceEvery(image, "_round", "");
  r.pictureUrl = replaceEvery(r.iconUrl, size, "300");
  r.address = replaceEvery(replaceEvery(r.pictureUrl, "_300.jpg", ".swf"), "/img/", "/flash/");
}

// Items of a block: every piece but the last.
inline std::vector<std::string> items(const std::string& block, std::string_view delimiter) {
  auto pieces = split(block, delimiter);
  if (!pieces.empty()) pieces.pop_back();
  return pieces;
}

struct NewestCut {
  std::vector<ExpectedRecord> hot, newest;
};

inline NewestCut cutNewest(const std::string& page) {
  NewestCut cut;
  std::string block;
  if (!after(page, "<h2><span>最新热门小游戏</span></h2>", block)) return cut;
  for (const auto& item : items(before(block, "</ul>"), "</li>")) {
    ExpectedRecord r;
    r.id = field(item, "\"/game/", ".shtml");
    r.name = field(item, "<span class=\"txt\">", "</span>");
    derive(r, field(item, "<img src=\"", "\" alt="), "75");
    r.rating = "10";
    cut.hot.push_back(r);
  }
  if (!after(page, "<h2><span>最新小游戏</span></h2>", block)) return cut;
  for (const auto& item : items(before(block, "上一页</span>"), "</li>")) {
    ExpectedRecord r;
    r.id = field(item, "\"/game/", ".shtml");
    r.name = cleanName(field(item, "<span class=\"txt\">", "</span>"));
    derive(r, field(item, "<img src=\"", "\" alt="), "75");
    r.rating = field(item, "<span class=\"i_heart h", "\"></span>");
    cut.newest.push_back(r);
  }
  return cut;
}

inline std::vector<ExpectedRecord> cutWeekHot(const std::string& page) {
  std::vector<ExpectedRecord> out;
  std::string block;
  if (!after(page, "<ul class=\"mod_game_intro\" id=\"mod_game_list\">", block)) return out;
  for (const auto& item : items(before(before(block, "上一页</span>"), "</ul>"), "</li>")) {
    ExpectedRecord r;
    r.id = field(item, "\"/game/", ".shtml");
    r.name = cleanName(field(item, " target=\"_blank\" >", "</a></strong>"));
    derive(r, field(item, "<img src=\"", "\" alt="), "75");
    r.rating = field(item, "<i class=\"i_heart h", "</i>");
    out.push_back(r);
  }
  return out;
}

inline std::vector<ExpectedRecord> cutCategory(const std::string& page, const std::string& code, std::string& lastPage) {
  std::vector<ExpectedRecord> out;
  std::string rest;
  if (!after(page, "<ul class=\"mod_game_intro\" id=\"type_generate_result_id\">", rest)) return out;
  std::string pagerMarker = rest.find("上一页</span>") != std::string::npos ? "上一页</span>" : "上一页</a>";
  std::string pager;
  if (after(rest, pagerMarker, pager)) {
    auto pieces = split(pager, "<a href='" + code + "_new_");
    if (pieces.size() > 11) lastPage = before(pieces[11], ".shtml");
  }
  for (const auto& item : items(before(before(rest, pagerMarker), "</ul>"), "</li>")) {
    ExpectedRecord r;
    r.id = field(item, "\"/game/", ".shtml");
    r.name = cleanName(field(item, ".shtml\" target=\"_blank\">", "</a></strong>"));
    r.type = cleanName(field(item, "<dt>标签</dt>", "</dl>"));
    derive(r, field(item, "<img src=\"", "\" alt="), "75");
    r.rating = field(item, "<em class=\"c_num\">", "</em>");
    out.push_back(r);
  }
  return out;
}

// page: the body already converted from UTF-8 to GBK.
inline std::vector<ExpectedRecord> cutChildren(const std::string& page, int* skipped = nullptr) {
  std::vector<ExpectedRecord> out;
  std::string block;
  if (!after(page, "<div class=\"recom_game_list\" id=\"recom_game_list_id\">", block)) return out;
  for (const auto& item : items(before(block, "</div>"), "</dl>")) {
    if (item.find("\"/game/") == std::string::npos) {
      if (skipped) ++*skipped;
      continue;
    }
    ExpectedRecord r;
    r.id = field(item, "\"/game/", ".shtml");
    r.name = cleanName(field(item, "onclick=\"mgpPvStat('stat.child.sider.txt');\">", "</a></strong>"));
    r.type = cleanName(field(item, "类型：[", "</a>]</dd>"));
    derive(r, field(item, "src=\"", "\" alt="), "50");
    r.rating = r.id.substr(r.id.size() - 1);
    out.push_back(r);
  }
  return out;
}

// textBetween of the help page builder: ASCII case ignored, the end marker
// searched after the start marker.
inline std::string between(const std::string& text, const std::string& start, const std::string& end) {
  auto lower = [](std::string s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
  };
  std::string t = lower(text);
  std::size_t s = t.find(lower(start));
  if (s == std::string::npos) return {};
  std::size_t e = t.find(lower(end), s + start.size());
  if (e == std::string::npos) return {};
  return text.substr(s + start.size(), e - s - start.size());
}

}  // namespace gb::sample::testing
