#include "platform/gtk/flash_wrapper.h"

#include <string_view>

#include "platform/gtk/ruffle_scheme.h"

namespace gb::platform {
namespace {
// The address as a JavaScript string literal that cannot close the script
// element it stands in.
std::string scriptString(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\' || c == '<' || c == '>' || c == '&' || c == '\'') {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}
}  // namespace

std::string flashWrapperPage(const std::string& address, const std::string& source) {
  const std::string base = kRuffleBase;
  // Ruffle resolves the movie's relative addresses against the page's base
  // address, the game's own, wherever the movie's bytes came from. (Its
  // "base" option would take a folder, and cost the start time.)
  const std::string movie = "{url:" + scriptString(source.empty() ? address : source) + "}";
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>"
         "html,body{margin:0;padding:0;width:100%;height:100%;overflow:hidden;background:#000}"
         "#player{display:block;width:100%;height:100%}</style>"
         "<script>window.RufflePlayer={config:{publicPath:\"" + base + "\",polyfills:false,"
         "preferredRenderer:\"canvas\",autoplay:\"on\",unmuteOverlay:\"hidden\",splashScreen:false,"
         "preloader:false,letterbox:\"off\",contextMenu:\"off\",showSwfDownload:false,"
         "warnOnUnsupportedContent:false,upgradeToHttps:false,logLevel:\"error\"}};</script>"
         "<script src=\"" + base + "ruffle.js\"></script></head><body><script>"
         "const player=window.RufflePlayer.newest().createPlayer();player.id=\"player\";"
         "document.body.appendChild(player);player.ruffle().load(" + movie + ");"
         "</script></body></html>";
}

}  // namespace gb::platform
