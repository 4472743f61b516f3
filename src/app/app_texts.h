#pragma once
// Every text of the start-up in one table: the main window's caption pieces
// and tab captions, the update message and the keys of the settings text.
// The table's literals are GBK bytes (app_texts.cpp is built through
// cmake/gbk_literals.py), like every text the program keeps.
#include <cstddef>
#include <string_view>

namespace gb {

// Captions of the main window's tabs, in the order of the strip: newest,
// hot, all games, history, favourites, search.
inline constexpr std::size_t kTabCount = 6;
extern const char* const tabCaptions[kTabCount];

extern const char officialSiteLabel[];    // " 官方网站: ", between the version and the home page
extern const char updateMessageTitle[];
extern const char updateMessageOpening[];  // before the product's name
extern const char updateMessageClosing[];  // after it

// Keys of the settings text; each value runs from its key to the next "]".
struct SettingsKeys {
  std::string_view version, updateAddress, adSeconds, adChance, adAddress, browseAddress, downloadSite;
};
extern const SettingsKeys settingsKeys;

}  // namespace gb
