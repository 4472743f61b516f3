#include "app/remote_settings.h"

#include "app/product.h"
#include "app/app_texts.h"
#include "base/gbk_chars.h"
#include "base/gbk_text.h"
#include "base/numbers.h"

namespace gb {
namespace {
// The value of a key: the text between its first occurrence and the next "]".
std::string valueOf(std::string_view text, std::string_view key) { return textBetween(text, key, "]"); }

// The product version is plain ASCII, so comparing byte by byte with ASCII
// letters folded cannot make a two-byte character equal to it.
bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (foldAscii(a[i]) != foldAscii(b[i])) return false;
  return true;
}

void applyDefaults(RemoteSettings& settings, std::string_view vendorSite) {
  const std::string site(vendorSite);
  // Without an advertisement address of its own the program falls back to the
  // vendor's page with a 10-second countdown shown one time in 5; with one,
  // the given numbers stand, 0 (advertisement off) included.
  if (settings.adAddress.empty()) {
    if (settings.adSeconds == 0) settings.adSeconds = 10;
    if (settings.adChance == 0) settings.adChance = 5;
    settings.adAddress = site + "/GameBox/Content.Html";
  }
  if (settings.browseAddress.empty()) settings.browseAddress = site + "/GameBox/Free.Html";
  if (settings.downloadSite.empty()) settings.downloadSite = site + "/GameBox/";
}
}  // namespace

RemoteSettings& remoteSettings() {
  static RemoteSettings instance;
  return instance;
}

SettingsText parseSettingsText(std::string_view text, std::string_view vendorSite) {
  SettingsText result;
  result.version = valueOf(text, settingsKeys.version);
  result.updateAddress = valueOf(text, settingsKeys.updateAddress);
  RemoteSettings& settings = result.settings;
  settings.adSeconds = textToInteger(valueOf(text, settingsKeys.adSeconds));
  settings.adChance = textToInteger(valueOf(text, settingsKeys.adChance));
  settings.adAddress = valueOf(text, settingsKeys.adAddress);
  settings.browseAddress = valueOf(text, settingsKeys.browseAddress);
  settings.downloadSite = valueOf(text, settingsKeys.downloadSite);
  applyDefaults(settings, vendorSite);
  return result;
}

bool announcesUpdate(std::string_view version) {
  if (version.empty() || foldAscii(version.front()) != 'v') return false;
  return !equalIgnoringAsciiCase(version, productVersion);
}

std::string updateMessageText() {
  return std::string(updateMessageOpening) + productName + updateMessageClosing;
}

}  // namespace gb
