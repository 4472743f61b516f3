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

// Ruffle loads the movie from its own address through window.fetch. For a
// kept copy, that one fetch answers with the copy's bytes under the movie's
// address: Ruffle then names the movie's saves (shared objects) and resolves
// its relative loads exactly as when the bytes came from the site.
std::string localMovieScript(const std::string& address, const std::string& source) {
  return "<script>(()=>{const movie=new URL(" + scriptString(address) + ",location.href).href,"
         "copy=" + scriptString(source) + ",net=window.fetch.bind(window);"
         "window.fetch=(input,init)=>{"
         "const asked=new URL(typeof input===\"string\"?input:input.url,location.href).href;"
         "if(asked!==movie)return net(input,init);"
         "return net(copy).then(r=>r.ok?r.arrayBuffer():Promise.reject(new Error(\"copy\")))"
         ".then(bytes=>{const answer=new Response(bytes,{status:200,"
         "headers:{\"Content-Type\":\"application/x-shockwave-flash\"}});"
         "Object.defineProperty(answer,\"url\",{value:movie});return answer;});};})();</script>";
}
}  // namespace

// A hidden page (a minimised window, the help page or the advertisement over
// the game) pauses the movie and suspends its sound, and the movie plays on
// when the page shows again: backgroundExecutionMode "none". Ruffle's default
// keeps ticking a hidden page's movie at its frame rate, which kept a
// minimised player at 4 % of a core (canvas) and 19 % (WebGL, software GL)
// against 0.4 % without it.
std::string flashWrapperPage(const std::string& address, const std::string& source, FlashRenderer renderer) {
  const std::string base = kRuffleBase;
  const std::string movie = "{url:" + scriptString(address) + "}";
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>"
         "html,body{margin:0;padding:0;width:100%;height:100%;overflow:hidden;background:#000}"
         "#player{display:block;width:100%;height:100%}</style>"
         "<script>window.RufflePlayer={config:{publicPath:\"" + base + "\",polyfills:false,"
         "preferredRenderer:\"" + std::string(ruffleRendererName(renderer)) + "\","
         "autoplay:\"on\",unmuteOverlay:\"hidden\",splashScreen:false,backgroundExecutionMode:\"none\","
         "preloader:false,letterbox:\"off\",contextMenu:\"off\",showSwfDownload:false,"
         "warnOnUnsupportedContent:false,upgradeToHttps:false,logLevel:\"error\"}};</script>" +
         (source.empty() ? std::string() : localMovieScript(address, source)) +
         "<script src=\"" + base + "ruffle.js\"></script></head><body><script>"
         "const player=window.RufflePlayer.newest().createPlayer();player.id=\"player\";"
         "document.body.appendChild(player);player.ruffle().load(" + movie + ");"
         "</script></body></html>";
}

}  // namespace gb::platform
