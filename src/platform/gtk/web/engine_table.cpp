// What the browser engine's library hands to the program that loads it.
#include "platform/gtk/web/origin_script.h"
#include "platform/gtk/web/web_events.h"

namespace gb::platform {

// The entries for GtkBackend's own methods are member pointers: the caller supplies the backend
// object, and the table holds none. Designated initialisers must keep the order in which WebEngine
// declares its fields.
const WebEngine* GtkBackend::Web::engine() {
  static const WebEngine table{
      .createBrowser = &GtkBackend::webCreateBrowser,
      .navigate = &GtkBackend::webNavigate,
      .navigateWithLocalMovie = &GtkBackend::webNavigateWithLocalMovie,
      .browserAddress = &GtkBackend::webBrowserAddress,
      .showFile = &GtkBackend::webShowFile,
      .redrawBrowser = &GtkBackend::webRedrawBrowser,
      .clearBrowser = &GtkBackend::webClearBrowser,
      .browserLoad = &GtkBackend::webBrowserLoad,
      .endBrowserProcess = &GtkBackend::webEndBrowserProcess,
      .captureBrowser = &GtkBackend::webCaptureBrowser,
      .prepareFlashBrowser = &GtkBackend::webPrepareFlashBrowser,
      .restBrowsers = &Web::restBrowsers,
      .focusMovieOf = &focusMovieOf,
      .releaseView = &Web::releaseView,
      .runOriginScript = &runOriginScript,
  };
  // The table is static, so the pointer stays good while the library is loaded and must not be
  // freed.
  return &table;
}

}  // namespace gb::platform

// C linkage keeps the symbol's name unmangled for lookup by name, and default visibility exports
// it even from a build that hides symbols.
extern "C" __attribute__((visibility("default"))) const gb::platform::WebEngine* gb_web_engine() {
  return gb::platform::GtkBackend::Web::engine();
}
