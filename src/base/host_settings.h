#pragma once
// Where the program keeps its files and which sites it talks to. Read from the
// environment once; every other part asks here.
#include <filesystem>
#include <string>

namespace gb {

// $GAMEBOX_HOME, else $XDG_DATA_HOME/plenvo-gamebox (when absolute), else
// ~/.local/share/plenvo-gamebox with ~ from $HOME or the password database.
// Never the current folder: the installed program may start in any folder.
// The program's files live beneath it.
std::filesystem::path dataRoot();

// A file or folder under the data root; relative uses '/' separators
// ("Data/Favorite.Q-MDB").
std::filesystem::path dataPath(const std::string& relative);

// Creates the folders of a relative path under the data root, one level at a
// time ("Temp/Data" creates Temp, then Temp/Data). Failures are not reported.
void ensureDataFolder(const std::string& relative);

// Scheme and host [and port] of the vendor site and the catalogue site, without
// a trailing slash: $GAMEBOX_VENDOR_SITE / $GAMEBOX_CATALOGUE_SITE or the
// bundled sample site's address.
std::string vendorSite();
std::string catalogueSite();

// Address of the bundled sample site, the default of both host settings.
inline constexpr const char* kSampleSiteAddress = "http://127.0.0.1:18617";

}  // namespace gb
