#include "app/remote_settings.h"

#include "app/product.h"
#include "base/gbk_text.h"
#include "base/numbers.h"

namespace gb {
namespace {
// Keys of the settings text.
constexpr std::string_view kVersionKey = "软件版本=[";
constexpr std::string_view kUpdateAddressKey = "更新地址=[";
constexpr std::string_view kAdSecondsKey = "广告时间=[";
constexpr std::string_view kAdChanceKey = "广告机率=[";
constexpr std::string_view kAdAddressKey = "广告地址=[";
constexpr std::string_view kBrowseAddressKey = "浏览地址=[";
constexpr std::string_view kDownloadSiteKey = "下载网站=[";

// The value of a key: the text between its first occurrence and the next "]".
std::string valueOf(std::string_view text, std::string_view key) { return textBetween(text, key, "]"); }

char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The product version is plain ASCII, so comparing byte by byte with ASCII
// letters folded cannot make a two-byte character equal to it.
bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (upperAscii(a[i]) != upperAscii(b[i])) return false;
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
  result.version = valueOf(text, kVersionKey);
  result.updateAddress = valueOf(text, kUpdateAddressKey);
  RemoteSettings& settings = result.settings;
  settings.adSeconds = textToInteger(valueOf(text, kAdSecondsKey));
  settings.adChance = textToInteger(valueOf(text, kAdChanceKey));
  settings.adAddress = valueOf(text, kAdAddressKey);
  settings.browseAddress = valueOf(text, kBrowseAddressKey);
  settings.downloadSite = valueOf(text, kDownloadSiteKey);
  applyDefaults(settings, vendorSite);
  return result;
}

bool announcesUpdate(std::string_view version) {
  if (version.empty() || upperAscii(version.front()) != 'V') return false;
  return !equalIgnoringAsciiCase(version, productVersion);
}

std::string updateMessageText() {
  return std::string("提示: ") + productName + " 有新版本,请点击确定后在弹出的页面内下载最新版本!";
}

}  // namespace gb
