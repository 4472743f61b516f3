#pragma once
// Flash movies are played by Ruffle inside a small page that the browser
// shows under the movie's own address.
#include <webkit2/webkit2.h>

#include <string>

#include "platform/flash_renderer.h"

namespace gb::platform {

// The page that plays the movie at address: Ruffle from the private scheme,
// with the given renderer first (Ruffle falls back to canvas when WebGL
// cannot start), playing at once, filling the view, with no
// overlays or menus of its own. With a source (the scheme's address of a local
// copy of the movie), the movie's bytes come from there, while whatever the
// movie loads by a relative address still comes from address's site.
//
// The page can play another movie of its own origin in place, its Ruffle
// kept (inPlaceMovieScript).
std::string flashWrapperPage(const std::string& address, const std::string& source = {},
                             FlashRenderer renderer = chosenFlashRenderer());

// The same page playing a blank built-in movie: loaded ahead of any game, it
// has Ruffle's WebAssembly compiled by the time a game comes.
std::string preparedFlashPage(FlashRenderer renderer = chosenFlashRenderer());

// The body of an async function (webkit_web_view_call_async_javascript_function)
// for a view showing one of the pages above: when the page is that page and
// its origin is origin (scheme://host[:port]), the page takes the movie's
// address (a same-document change, no navigation) and plays the movie (from
// source when given, as flashWrapperPage). It answers once the movie's load
// began (inPlaceAnswer).
std::string inPlaceMovieScript(const std::string& origin, const std::string& address, const std::string& source = {});
enum class InPlaceAnswer {
  Playing,  // the movie's load began (or gave way to a newer start's)
  Refused,  // not that page, or the script did not run: nothing changed
  Broken,   // the page's player is dead or stuck: it plays nothing any more
};
InPlaceAnswer inPlaceAnswer(GObject* view, GAsyncResult* result);

// The script that returns a page made by preparedFlashPage to the blank
// movie under base (an address of the page's origin), ending the game it
// played; false when the page is none of ours or base is of another origin.
std::string blankMovieScript(const std::string& base);
// The channel on which a Flash page tells that its player is dead or stuck
// (window.webkit.messageHandlers), with "stuck", "failed" or "broken".
inline constexpr const char* kPlayerChannel = "gameboxPlayer";
// The view whose user-content manager it is (set on the manager).
inline constexpr const char* kViewOfContentManager = "gamebox-view";

// The answer of blankMovieScript, run by webkit_web_view_evaluate_javascript
// on view: true only when the script ran and its value was true.
bool pageScriptSaidYes(GObject* view, GAsyncResult* result);

}  // namespace gb::platform
