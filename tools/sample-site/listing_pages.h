#pragma once
// The four kinds of listing page, written in GBK with the exact markup the
// game box's scraper cuts (block markers, item delimiters, field markers). base
// is the site's own address ("http://127.0.0.1:18617"); pictures are absolute
// addresses under it, game links are site-relative ("/game/123.shtml").
// Each returns the empty text for a page the site does not have.
#include <string>
#include <string_view>

#include "site_catalogue.h"

namespace gb::sample {

std::string newestListing(const SiteCatalogue& catalogue, const std::string& base, int page);
std::string weekHotListing(const SiteCatalogue& catalogue, const std::string& base, std::string_view code, int page);
std::string categoryListing(const SiteCatalogue& catalogue, const std::string& base, std::string_view code, int page);
// In GBK like the others; the site sends it converted to UTF-8.
std::string childrenListing(const SiteCatalogue& catalogue, const std::string& base, int page);

// The category pager's links from the previous-page label on (the part the
// scraper splits to find the last page): "<a href='39_new_N.shtml'>".
std::string categoryPager(std::string_view code, int page, int lastPage);

}  // namespace gb::sample
