#include "platform/gtk/web/flash_wrapper.h"

#include <string_view>

#include "platform/gtk/web/device_font.h"
#include "platform/gtk/web/ruffle_scheme.h"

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

// A movie of one black frame, 20 x 20 pixels: what the prepared page plays
// so that Ruffle loads and compiles before any game comes. It plays twice:
// first with the chosen renderer, which has the GL compile WebGL's shaders
// (a later game's renderer finds them made: its first frame came 150 ms
// sooner), then on canvas, so that no WebGL context is held while no game
// plays (about 40 MB less). Each game's own load asks for the chosen
// renderer afresh.
constexpr std::string_view kBlankBytes = "[70,87,83,10,27,0,0,0,80,0,200,0,12,128,0,24,1,0,67,2,0,0,0,64,0,0,0]";
constexpr std::string_view kBlankOnCanvas =
    "{data:[70,87,83,10,27,0,0,0,80,0,200,0,12,128,0,24,1,0,67,2,0,0,0,64,0,0,0],preferredRenderer:\"canvas\"}";

// Ruffle loads a movie from its address through window.fetch. While a kept
// copy plays (window.gbCopy set by gbPlay), that one fetch answers with the
// copy's bytes under the movie's address: Ruffle then names the movie's saves
// (shared objects) and resolves its relative loads exactly as when the bytes
// came from the site. Installed before Ruffle's script, which may keep the
// fetch it finds.
constexpr std::string_view kKeptCopyFetch =
    "<script>(()=>{const net=window.fetch.bind(window);window.gbCopy=null;"
    "window.fetch=(input,init)=>{const kept=window.gbCopy;if(!kept)return net(input,init);"
    "const asked=new URL(typeof input===\"string\"?input:input.url,location.href).href;"
    "if(asked!==kept.movie)return net(input,init);"
    "return net(kept.copy).then(r=>r.ok?r.arrayBuffer():Promise.reject(new Error(\"copy\")))"
    ".then(bytes=>{const answer=new Response(bytes,{status:200,"
    "headers:{\"Content-Type\":\"application/x-shockwave-flash\"}});"
    "Object.defineProperty(answer,\"url\",{value:kept.movie});return answer;});};})();</script>";

// gbPlay(options, copy) plays a movie in the page's one player. Loads wait
// for each other: a load started while Ruffle still compiles would make a
// second player instance beside the first. A load still waiting when a newer
// one is queued gives way to it (the blank movie that keeps Ruffle warm, a
// game superseded by the next), except the page's first, which compiles
// Ruffle. gbPlay's promise answers once the load began: true, or true when
// it gave way; false when the page broke first.
//
// Once Ruffle has shown its error panel (a movie that failed to load, a
// panic), its player is dead for good: every later load in the page shows
// the panel again. So is a page whose load failed or never ends (Ruffle's
// start-up stuck): every later load waits behind it. Under a compositing
// window manager on a busy machine one page in a hundred or so did so while
// Ruffle built its player (its renderer and sound), and once the teardown of
// the player before panicked. window.gbBroken() says so, and the page tells
// the program once, on the "gameboxPlayer" channel: "stuck" (a load never
// ended), "failed" (a load failed, or the panel came during one) or
// "broken" (the panel came while a movie played). The page is never used
// again. Ruffle asks for its canvas's drawing context once its WebAssembly
// runs; from then on a load takes about a second even on a busy machine
// (twelve programs beside eight busy cores: at most 1.3 s; a page's first
// build, which compiles its shaders, the longest). A load counts as stuck
// 5 s after that in the page's first load, 3 s in a later one; 5 s after it
// began once Ruffle has loaded a movie in the page; and at the latest after
// 20 s, which leaves time for Ruffle's first compile.
constexpr std::string_view kPlayer =
    "const player=window.RufflePlayer.newest().createPlayer();player.id=\"player\";"
    "document.body.appendChild(player);let gbQueue=Promise.resolve(),gbQueued=0,gbEnded=0;"
    "let gbStuck=false,gbFailed=false,gbLoading=false,gbTold=false,gbDrawing=0;const gbWaiting=new Set();"
    "const gbContext=HTMLCanvasElement.prototype.getContext;"
    "HTMLCanvasElement.prototype.getContext=function(...how){if(!gbDrawing)gbDrawing=performance.now();"
    "return gbContext.apply(this,how);};"
    "window.gbBroken=()=>gbStuck||gbFailed||!!(player.shadowRoot&&player.shadowRoot.getElementById(\"panic\"));"
    "const gbTell=()=>{if(gbTold||!window.gbBroken())return;gbTold=true;"
    "for(const waiting of gbWaiting)waiting(false);gbWaiting.clear();"
    "const to=window.webkit&&window.webkit.messageHandlers&&window.webkit.messageHandlers.gameboxPlayer;"
    "if(to)to.postMessage(gbStuck?\"stuck\":gbFailed||gbLoading?\"failed\":\"broken\");};"
    "if(player.shadowRoot)new MutationObserver(gbTell).observe(player.shadowRoot,{childList:true,subtree:true});"
    "window.gbPlay=(options,copy)=>{const mine=++gbQueued;const kept=copy&&options.url?"
    "{movie:new URL(options.url,location.href).href,copy:copy}:null;"
    "return new Promise(began=>{gbWaiting.add(began);"
    "gbQueue=gbQueue.then(()=>{gbWaiting.delete(began);if(window.gbBroken())return began(false);"
    "if(mine>1&&mine!==gbQueued)return began(true);window.gbCopy=kept;began(true);"
    "const since=performance.now(),limit=gbEnded?5000:20000;gbDrawing=0;gbLoading=true;"
    "const watch=setInterval(()=>{const now=performance.now();"
    "if(now-since>limit||(gbDrawing&&now-gbDrawing>(gbEnded?3000:5000))){clearInterval(watch);gbStuck=true;gbTell();}},500);"
    "return player.ruffle().load(options).then(()=>{gbEnded++;},()=>{gbFailed=true;gbTell();})"
    ".finally(()=>{clearInterval(watch);gbLoading=false;});}).catch(()=>{});});};";

// A hidden page (a minimised window, the help page or the advertisement over
// the game) pauses the movie and suspends its sound, and the movie plays on
// when the page shows again: backgroundExecutionMode "none". Ruffle's default
// keeps ticking a hidden page's movie at its frame rate, which kept a
// minimised player at 4 % of a core (canvas) and 19 % (WebGL, software GL)
// against 0.4 % without it.
//
// Device text (a font the movie does not embed: "宋体", "_sans" ...) is drawn
// with the system's Chinese font: Ruffle loads its file as a device font and
// takes it for _sans, _serif and _typewriter, and for every other name it
// does not know. Without it Ruffle's own Latin font shows only the digits.
std::string deviceFontOptions() {
  const std::optional<DeviceFontFile>& font = chineseDeviceFont();
  if (!font) return {};
  const std::string family = scriptString(font->family);
  return "fontSources:[\"" + std::string(kDeviceFontAddress) + "\"],defaultFonts:{sans:[" + family + "],serif:[" +
         family + "],typewriter:[" + family + "]},";
}

std::string page(const std::string& firstMovie, FlashRenderer renderer) {
  const std::string base = kRuffleBase;
  const std::string quality(chosenFlashQuality(renderer));
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>"
         "html,body{margin:0;padding:0;width:100%;height:100%;overflow:hidden;background:#000}"
         "#player{display:block;width:100%;height:100%}</style>"
         "<script>window.RufflePlayer={config:{publicPath:\"" + base + "\",polyfills:false,"
         "preferredRenderer:\"" + std::string(ruffleRendererName(renderer)) + "\","
         + (quality.empty() ? "" : "quality:\"" + quality + "\",") +
         "autoplay:\"on\",unmuteOverlay:\"hidden\"," + deviceFontOptions() + "splashScreen:false,backgroundExecutionMode:\"none\","
         "preloader:false,letterbox:\"off\",contextMenu:\"off\",showSwfDownload:false,"
         "warnOnUnsupportedContent:false,upgradeToHttps:false,logLevel:\"error\"}};</script>" +
         std::string(kKeptCopyFetch) +
         "<script src=\"" + base + "ruffle.js\"></script></head><body><script>" + std::string(kPlayer) +
         firstMovie + "</script></body></html>";
}

std::string playCall(const std::string& address, const std::string& source) {
  return "gbPlay({url:" + scriptString(address) + "}," + (source.empty() ? "null" : scriptString(source)) + ")";
}
}  // namespace

std::string flashWrapperPage(const std::string& address, const std::string& source, FlashRenderer renderer) {
  return page(playCall(address, source) + ";", renderer);
}

std::string preparedFlashPage(FlashRenderer renderer) {
  return page("gbPlay({data:" + std::string(kBlankBytes) + "},null);gbPlay(" + std::string(kBlankOnCanvas) + ",null);",
              renderer);
}

std::string inPlaceMovieScript(const std::string& origin, const std::string& address, const std::string& source) {
  return "if(location.origin!==" + scriptString(origin) + "||typeof window.gbPlay!==\"function\")return \"refused\";"
         "if(window.gbBroken())return \"broken\";"
         "const movie=new URL(" + scriptString(address) + ",location.href);"
         "if(movie.origin!==location.origin)return \"refused\";"
         "history.replaceState(null,\"\",movie.href);"
         "return await " + playCall(address, source) + "?\"playing\":\"broken\";";
}

std::string blankMovieScript(const std::string& base) {
  return "(()=>{if(typeof window.gbPlay!==\"function\"||window.gbBroken())return false;"
         "const base=new URL(" + scriptString(base) + ",location.href);"
         "if(base.origin!==location.origin)return false;"
         "history.replaceState(null,\"\",base.href);gbPlay(" + std::string(kBlankOnCanvas) + ",null);"
         "return true;})()";
}

bool pageScriptSaidYes(GObject* view, GAsyncResult* result) {
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
  const bool yes = value && jsc_value_is_boolean(value) && jsc_value_to_boolean(value);
  if (value) g_object_unref(value);
  if (error) g_error_free(error);
  return yes;
}

InPlaceAnswer inPlaceAnswer(GObject* view, GAsyncResult* result) {
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
  InPlaceAnswer answer = InPlaceAnswer::Refused;
  if (value && jsc_value_is_string(value)) {
    char* text = jsc_value_to_string(value);
    if (std::string_view(text) == "playing") answer = InPlaceAnswer::Playing;
    if (std::string_view(text) == "broken") answer = InPlaceAnswer::Broken;
    g_free(text);
  }
  if (value) g_object_unref(value);
  if (error) g_error_free(error);
  return answer;
}

}  // namespace gb::platform
