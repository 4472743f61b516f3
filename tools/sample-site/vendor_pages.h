#pragma once
// The vendor site's files (settings text, advertisement and browse pages, the
// update and download pages) and the site-wide pages: home, topic, 404, 500.
// All in GBK.
#include <string>

#include "site_catalogue.h"

namespace gb::sample {

// What the settings text "/GameBox/Up.Txt" announces.
struct VendorSettings {
  std::string version = "Ver: 1.0.0";  // "软件版本=[...]"
  int adSeconds = 10;                  // "广告时间=[...]"
  int adChance = 3;                    // "广告机率=[...]"
};

std::string settingsText(const std::string& base, const VendorSettings& settings);
std::string advertisementPage(const std::string& base, const SiteCatalogue& catalogue);
std::string browsePage(const std::string& base, const SiteCatalogue& catalogue);
std::string updatePage(const std::string& base);
// "/GameBox/?GID=123": the page a shared game link opens.
std::string downloadPage(const std::string& base, const SiteCatalogue& catalogue, const std::string& gameId);
std::string homePage(const std::string& base, const SiteCatalogue& catalogue);
std::string topicPage(const std::string& base, const SiteCatalogue& catalogue);
// The site's error pages; the 404 page's title is "404 Not Found".
std::string notFoundPage();
std::string serverErrorPage();

}  // namespace gb::sample
