// A Flash movie's start in a browser. A browser that takes prepared views
// starts a movie in place when its view shows the Flash page of the movie's
// origin, loaded, its process alive: the page takes the movie's address
// (history.replaceState: no navigation, so the navigation rules see
// nothing) and its running Ruffle plays the movie, without a new page or a
// new compilation of Ruffle's WebAssembly. The download-complete event comes
// once the page has the movie, as one navigation's would. Any other start
// loads the wrapper page under the movie's address.
#include <memory>

#include "platform/gtk/web/flash_wrapper.h"
#include "platform/gtk/web/ruffle_scheme.h"
#include "platform/gtk/web/web_events.h"
#include "platform/web_address.h"

namespace gb::platform {
namespace {

struct InPlaceStart {
  GtkBackend* backend;
  WindowHandle browser;
  unsigned navigation;  // the browser's navigation number when it began
  std::string movie, source;
};

// A view hidden during a start keeps its last picture, the game before, and
// shows it again for a moment when it is shown, until the page has drawn
// afresh (a new page has no such picture). After a start in place the view
// stays transparent until the page has drawn two frames since it was shown.
constexpr const char* kTwoFramesDrawn =
    "return await new Promise(done=>requestAnimationFrame(()=>requestAnimationFrame(()=>done(true))));";

void onFramesDrawn(GObject* view, GAsyncResult* result, gpointer) {
  GError* error = nullptr;
  if (JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error))
    g_object_unref(value);
  if (error) g_error_free(error);
  gtk_widget_set_opacity(GTK_WIDGET(view), 1.0);
  g_object_unref(view);
}

void hideUntilRedrawn(GtkWidget* view) {
  gtk_widget_set_opacity(view, 0.0);
  webkit_web_view_call_async_javascript_function(WEBKIT_WEB_VIEW(view), kTwoFramesDrawn, -1, nullptr, nullptr,
                                                 nullptr, nullptr, onFramesDrawn, g_object_ref(view));
}

}  // namespace

void GtkBackend::startFlashMovie(WindowRecord& browser, const std::string& movie, const std::string& source) {
  WindowWidgets& widgets = widgetsOf(browser);
  if (!source.empty()) markKeptCopyViewer(widgets.body);
  const std::string origin = webOrigin(movie);
  if (!widgets.startsInPlace || widgets.flashOrigin.empty() || widgets.flashOrigin != origin) {
    loadFlashPage(browser, movie, source);
    return;
  }
  // For tests and measurements: G_MESSAGES_DEBUG=gamebox shows which way each start went.
  g_log("gamebox", G_LOG_LEVEL_DEBUG, "movie %s starts in place%s", movie.c_str(), source.empty() ? "" : " from its copy");
  widgets.documentLoading = false;
  auto* start = new InPlaceStart{this, browser.handle, ++widgets.navigationNumber, movie, source};
  webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(widgets.body), inPlaceMovieScript(origin, movie, source).c_str(),
                                      -1, nullptr, nullptr, nullptr, Web::onInPlaceStarted, start);
}

void GtkBackend::loadFlashPage(WindowRecord& browser, const std::string& movie, const std::string& source) {
  WindowWidgets& widgets = widgetsOf(browser);
  g_log("gamebox", G_LOG_LEVEL_DEBUG, "movie %s starts in a new page%s", movie.c_str(),
        source.empty() ? "" : " from its copy");
  beginProgramLoad(widgets);
  widgets.loadingFlashOrigin = webOrigin(movie);
  gtk_widget_set_opacity(widgets.body, 1.0);
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(widgets.body), flashWrapperPage(movie, source).c_str(), movie.c_str());
}

// The page refused (it is no Flash page of that origin any more, or its
// process ended): the start loads the page anew, unless a newer navigation
// took the browser meanwhile. Either way each start ends in one
// download-complete: this one's, or the loaded page's.
void GtkBackend::Web::onInPlaceStarted(GObject* view, GAsyncResult* result, gpointer data) {
  std::unique_ptr<InPlaceStart> start(static_cast<InPlaceStart*>(data));
  const bool played = pageScriptSaidYes(view, result);
  // A browser that has gone no longer tags its view.
  if (handleOfWidget(GTK_WIDGET(view)) != start->browser) return;
  WindowRecord* browser = start->backend->findBrowser(start->browser);
  if (!browser) return;
  WindowWidgets& widgets = widgetsOf(*browser);
  if (!played) {
    widgets.flashOrigin.clear();
    if (start->navigation == widgets.navigationNumber) {
      start->backend->loadFlashPage(*browser, start->movie, start->source);
      return;
    }
  }
  if (start->navigation != widgets.navigationNumber) return;  // a newer load took the browser
  if (played) hideUntilRedrawn(widgets.body);
  reportLoadEnd(*browser, LoadEnd::Finished);
}

}  // namespace gb::platform
