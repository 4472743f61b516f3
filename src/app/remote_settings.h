#pragma once
// The remote settings text that the vendor site serves at /GameBox/Up.Txt, and
// the one global RemoteSettings filled from it at start.
//
// The text is GBK; each value is written as its key, the value and a closing
// bracket ("广告时间=[15]"). Keys may stand anywhere and in any order; only the
// first occurrence of a key counts and ASCII case is ignored in keys.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/app_texts.h"

namespace gb {

struct RemoteSettings {
  std::int32_t adSeconds = 0;  // advertisement countdown length; 0 switches it off
  std::int32_t adChance = 0;   // the advertisement page shows with chance 1 in adChance
  std::string adAddress;       // the advertisement page
  std::string browseAddress;   // page shown when the draw does not pick the advertisement
  std::string downloadSite;    // base of the game link in the share text
  bool operator==(const RemoteSettings&) const = default;
};

// The one instance: written once during start-up, read afterwards (UI thread).
RemoteSettings& remoteSettings();

// Everything the settings text says, defaults applied.
struct SettingsText {
  std::string version;        // "软件版本=[", empty when absent
  std::string updateAddress;  // "更新地址=[", the page to open when an update exists
  RemoteSettings settings;
};

// Reads the keys out of the text and applies the defaults, which are built on
// vendorSite (scheme and host, no trailing slash). Any text works: a missing
// key reads as empty or 0.
SettingsText parseSettingsText(std::string_view text, std::string_view vendorSite);

// True when the version text announces an update: it starts with "V" (any
// case) and differs from productVersion other than in ASCII letter case. Only
// inequality matters, so an older version on the server announces one too.
bool announcesUpdate(std::string_view version);

// The update message box's text and title.
std::string updateMessageText();

}  // namespace gb
