#pragma once
// The frame every catalogue page shares: document head, the site's header with
// its category navigation, and the footer. None of it holds a listing marker,
// so the scraper's cuts only ever see the listing blocks themselves.
#include <string>
#include <string_view>

namespace gb::sample {

inline constexpr const char* kSiteName = "青柚小游戏";

// From the document type to the opening of the page's main column.
std::string pageStart(std::string_view title, std::string_view charset = "gbk");
// Closes the main column, adds the footer and ends the document.
std::string pageEnd();
// Escapes & < > " for text and attribute values.
std::string escapeHtml(std::string_view text);

}  // namespace gb::sample
