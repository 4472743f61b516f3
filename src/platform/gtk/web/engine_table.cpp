// What the browser engine's library hands to the program that loads it.
#include "platform/gtk/web/web_events.h"

namespace gb::platform {

const WebEngine* GtkBackend::Web::engine() {
  static const WebEngine table{
      &GtkBackend::webCreateBrowser,  &GtkBackend::webNavigate,     &GtkBackend::webNavigateWithLocalMovie,
      &GtkBackend::webBrowserAddress, &GtkBackend::webShowFile,     &GtkBackend::webRedrawBrowser,
      &GtkBackend::webClearBrowser,   &GtkBackend::webCaptureBrowser, &GtkBackend::webPrepareFlashBrowser,
      &Web::restBrowsers,             &focusMovieOf,                &Web::releaseView,
  };
  return &table;
}

}  // namespace gb::platform

extern "C" __attribute__((visibility("default"))) const gb::platform::WebEngine* gb_web_engine() {
  return gb::platform::GtkBackend::Web::engine();
}
