#pragma once
// Code-page conversion for the sample site's pages (iconv). The site writes
// its pages in GBK and turns the children's listing into UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace gb::sample {

// Converts between two iconv code pages; nothing when the input does not
// convert cleanly.
std::optional<std::string> convertText(std::string_view text, const char* from, const char* to);

inline std::optional<std::string> gbkToUtf8Text(std::string_view gbk) { return convertText(gbk, "GBK", "UTF-8"); }
inline std::optional<std::string> utf8ToGbkText(std::string_view utf8) { return convertText(utf8, "UTF-8", "GBK"); }

}  // namespace gb::sample
