#pragma once
// The prepared game view: a WebKitWebView, outside any window, whose page
// runs the Flash player (Ruffle's script loaded, its WebAssembly compiled by
// playing a blank built-in movie) under an origin of the catalogue's, so that
// a game of that origin starts in it in a fraction of a cold start. One per
// website-data folder. A browser takes it at creation and gives it back when
// it goes, the game in it ended.
#include <gtk/gtk.h>

#include <filesystem>
#include <optional>
#include <string>

namespace gb::platform {

// Set on a view whose web process ended (cleared when it shows a page in a
// new one): no new view joins its process.
inline constexpr const char* kProcessGoneKey = "gamebox-process-gone";

// A new view for a browser (scripts on or off) on the web context of the
// folder; views of one folder share one web process.
GtkWidget* newBrowserView(bool scripts, const std::filesystem::path& websiteData);

// Makes the folder's prepared view with the Flash page under origin, unless
// it has one already (prepared or taken).
void prepareView(const std::filesystem::path& websiteData, const std::string& origin);

struct TakenView {
  GtkWidget* view = nullptr;  // a reference the caller owns
  std::string origin;         // the origin of its page
};
// The folder's prepared view, given over, when its page has loaded and its
// web process lives. One still loading its page is dropped instead (the
// caller makes a view of its own: one start-up at a time, not two side by
// side); one whose process ended was dropped already.
std::optional<TakenView> takePreparedView(const std::filesystem::path& websiteData);

// The folder's prepared view is there and has loaded its page (what
// takePreparedView gives over).
bool preparedViewReady(const std::filesystem::path& websiteData);

// A view that was taken comes back (the caller's reference passes over) once
// its browser has gone. When pageOrigin (the origin of the Flash page it
// shows; empty: none) is the folder's, the page returns to the blank movie;
// otherwise the prepared page loads anew.
// False when the folder has a prepared view again or none was ever made:
// the caller destroys the view.
bool giveBackView(GtkWidget* view, const std::filesystem::path& websiteData, const std::string& pageOrigin);

}  // namespace gb::platform
