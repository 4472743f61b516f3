#include "base/host_settings.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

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

// $HOME, else the user's entry in the password database (a program started
// by a service may have no $HOME), else the temporary folder: never the
// current folder, which for an installed program is any folder at all.
std::filesystem::path homeFolder() {
  if (std::string home = environment("HOME"); !home.empty()) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      *found->pw_dir)
    return found->pw_dir;
  std::error_code ignored;
  std::filesystem::path temporary = std::filesystem::temp_directory_path(ignored);
  return temporary.empty() ? std::filesystem::path("/tmp") : temporary;
}

}  // namespace

// Read afresh on every call: tests point the program at servers on free ports.
// A relative $XDG_DATA_HOME is ignored, as the base directory rules say.
std::filesystem::path dataRoot() {
  if (std::string home = environment("GAMEBOX_HOME"); !home.empty()) return home;
  if (std::filesystem::path xdg = environment("XDG_DATA_HOME"); xdg.is_absolute()) return xdg / "plenvo-gamebox";
  return homeFolder() / ".local/share/plenvo-gamebox";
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
