#pragma once
// The browser engine: the backend's browsers live in a library of their own
// (libgamebox-web.so, the web/ folder), the only part of the program that
// links WebKit. It is loaded with the first browser, so a program that has
// shown none never maps WebKit and the eighty-odd libraries under it (about
// 30 MB of the main window's memory, and their start-up). The library calls
// back into the program, which exports its symbols for it.
//
// The backend reaches the library only through this table, which the
// library fills in (web/engine_table.cpp).
#include <gtk/gtk.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/gtk/gtk_backend.h"
#include "platform/gtk/window_widgets.h"

namespace gb::platform {

struct WebEngine {
  WindowHandle (GtkBackend::*createBrowser)(const BrowserSpec&);
  bool (GtkBackend::*navigate)(WindowHandle, const std::string&);
  bool (GtkBackend::*navigateWithLocalMovie)(WindowHandle, const std::string&, const std::filesystem::path&);
  std::string (GtkBackend::*browserAddress)(WindowHandle) const;
  bool (GtkBackend::*showFile)(WindowHandle, const std::filesystem::path&);
  void (GtkBackend::*redrawBrowser)(WindowHandle);
  void (GtkBackend::*clearBrowser)(WindowHandle);
  std::uint64_t (GtkBackend::*browserLoad)(WindowHandle) const;
  void (GtkBackend::*endBrowserProcess)(WindowHandle);
  OwnedSurface (GtkBackend::*captureBrowser)(WindowHandle);
  void (GtkBackend::*prepareFlashBrowser)(const std::filesystem::path&, const std::string&);
  // The movies of a window's browsers pause while it is minimised.
  void (*restBrowsers)(GtkBackend*, const WindowRecord&, bool minimised);
  // The keys go on to the Flash movie the view's page shows, if any.
  void (*focusMovieOf)(GtkWidget* view);
  // A browser's view leaves with its window (its record's widgets forgotten).
  void (*releaseView)(GtkWidget* view, const WindowWidgets& widgets);
  // Runs the body of an async function with the arguments (a{sv}) in a
  // hidden page of origin on the folder's web context; the strings of the
  // array it returns, or nothing (no page, a script error, a time-out).
  std::optional<std::vector<std::string>> (*runOriginScript)(GtkBackend* backend,
                                                             const std::filesystem::path& websiteData,
                                                             const std::string& origin, const std::string& body,
                                                             GVariant* arguments);
};

// The name under which the library hands out its table.
inline constexpr const char* kWebEngineEntry = "gb_web_engine";

// The engine, loaded on the first call; null if the library cannot be
// loaded (said once on standard error, with each place looked at: the
// program goes on without browsers, and a player says it cannot open the game).
const WebEngine* webEngine();
// The engine if a browser has loaded it, else null.
const WebEngine* loadedWebEngine();

}  // namespace gb::platform
