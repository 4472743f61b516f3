#include "base/host_settings.h"

#include <cstdlib>
#include <system_error>

namespace gb {
namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string withoutTrailingSlash(std::string address) {
  while (!address.empty() && address.back() == '/') address.pop_back();
  return address;
}

}  // namespace

// Read afresh on every call: tests point the program at servers on free ports.
std::filesystem::path dataRoot() {
  if (std::string home = environment("GAMEBOX_HOME"); !home.empty()) return home;
  if (std::string xdg = environment("XDG_DATA_HOME"); !xdg.empty())
    return std::filesystem::path(xdg) / "plenvo-gamebox";
  std::string home = environment("HOME");
  return std::filesystem::path(home.empty() ? "." : home) / ".local/share/plenvo-gamebox";
}

std::filesystem::path dataPath(const std::string& relative) { return dataRoot() / relative; }

void ensureDataFolder(const std::string& relative) {
  std::filesystem::path folder = dataRoot();
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  for (const auto& part : std::filesystem::path(relative)) {
    folder /= part;
    std::filesystem::create_directory(folder, ignored);
  }
}

std::string vendorSite() {
  std::string site = withoutTrailingSlash(environment("GAMEBOX_VENDOR_SITE"));
  return site.empty() ? kSampleSiteAddress : site;
}

std::string catalogueSite() {
  std::string site = withoutTrailingSlash(environment("GAMEBOX_CATALOGUE_SITE"));
  return site.empty() ? kSampleSiteAddress : site;
}

}  // namespace gb
