// A Flash movie's start in a browser. A browser that takes prepared views
// starts a movie in place when its view shows the Flash page of the movie's
// origin, loaded, its process alive: the page takes the movie's address
// (history.replaceState: no navigation, so the navigation rules see
// nothing) and its running Ruffle plays the movie, without a new page or a
// new compilation of Ruffle's WebAssembly. The download-complete event comes
// once the page's player began the movie's load, as one navigation's would.
// Any other start loads the wrapper page under the movie's address. A page
// whose player sticks or fails in a start, or does not answer in time, is
// loaded anew in a fresh web process, once a start.
#include <memory>

#include "platform/gtk/web/flash_wrapper.h"
#include "platform/gtk/web/ruffle_scheme.h"
#include "platform/gtk/web/web_events.h"
#include "platform/web_address.h"

namespace gb::platform {

// A start in place waiting for the page's answer.
struct InPlaceStart {
  GtkBackend* backend;
  WindowHandle browser;
  unsigned navigation;  // the browser's navigation number when it began
  std::string movie, source;
  GtkWidget* view = nullptr;  // referenced while the time limit runs
};

namespace {

// The page answers once the movie's load began, after the load before it:
// within a few seconds even while Ruffle compiles on a busy machine. The
// page's own limit on a stuck load needs its timers to run and its script to
// get that far: past this time the program counts the page as stuck itself.
constexpr guint kInPlaceAnswerMs = 6000;

// A view hidden during a start keeps its last picture, the game before, and
// shows it again for a moment when it is shown, until the page has drawn
// afresh (a new page has no such picture). After a start in place the view
// stays transparent until the page has drawn two frames since it was shown.
constexpr const char* kTwoFramesDrawn =
    "return await new Promise(done=>requestAnimationFrame(()=>requestAnimationFrame(()=>done(true))));";

// A page that draws no frame (hidden by the desktop, a compositor that
// throttles it, a stuck page) would leave the view transparent for good and
// every later game in it unseen: once the view has been on screen this long
// (kShowAnywayTicks looks, kShowAnywayTickMs apart) it shows regardless. Time
// hidden, as during a countdown, does not count.
constexpr guint kShowAnywayTickMs = 250;
constexpr int kShowAnywayTicks = 4;
constexpr const char* kHideCountKey = "gamebox-hide-count";

// Which hiding this is: a later start's hiding outlives an earlier one's
// answer or time limit, which then leave the view as it is.
guint hideCount(GtkWidget* view) { return GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(view), kHideCountKey)); }

struct Hiding {
  GtkWidget* view;  // referenced until both the answer and the time limit came
  guint count;
  int ticksShown = 0;
};

void showAgain(const Hiding& hiding) {
  if (hideCount(hiding.view) == hiding.count) gtk_widget_set_opacity(hiding.view, 1.0);
}

void onFramesDrawn(GObject* view, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Hiding> hiding(static_cast<Hiding*>(data));
  GError* error = nullptr;
  if (JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error))
    g_object_unref(value);
  if (error) g_error_free(error);
  showAgain(*hiding);
  g_object_unref(hiding->view);
}

gboolean onShowAnyway(gpointer data) {
  auto* hiding = static_cast<Hiding*>(data);
  const bool waiting = hideCount(hiding->view) == hiding->count && gtk_widget_get_opacity(hiding->view) < 1.0;
  if (waiting && gtk_widget_get_mapped(hiding->view) && ++hiding->ticksShown >= kShowAnywayTicks) {
    g_log("gamebox", G_LOG_LEVEL_DEBUG, "the page drew no frame in time: the game view shows anyway");
    gtk_widget_set_opacity(hiding->view, 1.0);
  } else if (waiting) {
    return G_SOURCE_CONTINUE;
  }
  g_object_unref(hiding->view);
  delete hiding;
  return G_SOURCE_REMOVE;
}

void hideUntilRedrawn(GtkWidget* view) {
  const guint count = hideCount(view) + 1;
  g_object_set_data(G_OBJECT(view), kHideCountKey, GUINT_TO_POINTER(count));
  gtk_widget_set_opacity(view, 0.0);
  webkit_web_view_call_async_javascript_function(WEBKIT_WEB_VIEW(view), kTwoFramesDrawn, -1, nullptr, nullptr,
                                                 nullptr, nullptr, onFramesDrawn,
                                                 new Hiding{GTK_WIDGET(g_object_ref(view)), count});
  g_timeout_add(kShowAnywayTickMs, onShowAnyway, new Hiding{GTK_WIDGET(g_object_ref(view)), count});
}

}  // namespace

void GtkBackend::startFlashMovie(WindowRecord& browser, const std::string& movie, const std::string& source) {
  WindowWidgets& widgets = widgetsOf(browser);
  widgets.flashMovie = movie;
  widgets.flashSource = source;
  widgets.freshProcessTried = false;
  widgets.troubleTold = false;
  if (!source.empty()) markKeptCopyViewer(widgets.body);
  const std::string origin = webOrigin(movie);
  if (!widgets.startsInPlace || widgets.flashOrigin.empty() || widgets.flashOrigin != origin) {
    loadFlashPage(browser, movie, source);
    return;
  }
  // For tests and measurements: G_MESSAGES_DEBUG=gamebox shows which way each start went.
  g_log("gamebox", G_LOG_LEVEL_DEBUG, "movie %s starts in place%s", movie.c_str(), source.empty() ? "" : " from its copy");
  widgets.documentLoading = false;
  widgets.inPlaceAnswerDue = ++widgets.navigationNumber;
  auto* start = new InPlaceStart{this, browser.handle, widgets.navigationNumber, movie, source};
  g_timeout_add_full(G_PRIORITY_DEFAULT, kInPlaceAnswerMs, Web::onInPlaceAnswerLate,
                     new InPlaceStart{this, browser.handle, widgets.navigationNumber, movie, source,
                                      GTK_WIDGET(g_object_ref(widgets.body))},
                     [](gpointer late) {
                       auto* start = static_cast<InPlaceStart*>(late);
                       g_object_unref(start->view);
                       delete start;
                     });
  webkit_web_view_call_async_javascript_function(WEBKIT_WEB_VIEW(widgets.body),
                                                 inPlaceMovieScript(origin, movie, source).c_str(), -1, nullptr,
                                                 nullptr, nullptr, nullptr, Web::onInPlaceStarted, start);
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

// A page whose player is dead or stuck goes with its web process, which may
// be stuck with it: the latest movie loads anew in a fresh one. Ending the
// process answers a start in place still waiting, at once, as refused: that
// answer must find its start superseded.
void GtkBackend::Web::loadInFreshProcess(GtkBackend& backend, WindowRecord& browser) {
  g_log("gamebox", G_LOG_LEVEL_DEBUG, "the game's page is stuck: it loads anew in a fresh web process");
  WindowWidgets& widgets = widgetsOf(browser);
  ++widgets.navigationNumber;
  widgets.inPlaceAnswerDue = 0;
  widgets.freshProcessTried = true;
  webkit_web_view_terminate_web_process(WEBKIT_WEB_VIEW(widgets.body));
  backend.loadFlashPage(browser, widgets.flashMovie, widgets.flashSource);
}

// The page refused (it is no Flash page of that origin any more, or its
// process ended): the start loads the page anew, unless a newer navigation
// took the browser meanwhile; a broken page, in a fresh process. Either way
// each start ends in one download-complete: this one's, or the loaded page's.
void GtkBackend::Web::onInPlaceStarted(GObject* view, GAsyncResult* result, gpointer data) {
  std::unique_ptr<InPlaceStart> start(static_cast<InPlaceStart*>(data));
  const InPlaceAnswer answer = inPlaceAnswer(view, result);
  // A browser that has gone no longer tags its view.
  if (handleOfWidget(GTK_WIDGET(view)) != start->browser) return;
  WindowRecord* browser = start->backend->findBrowser(start->browser);
  if (!browser) return;
  WindowWidgets& widgets = widgetsOf(*browser);
  if (start->navigation != widgets.navigationNumber) return;  // a newer load took the browser
  widgets.inPlaceAnswerDue = 0;
  switch (widgets.troubleTold ? InPlaceAnswer::Broken : answer) {
    case InPlaceAnswer::Refused:
      return start->backend->loadFlashPage(*browser, start->movie, start->source);
    case InPlaceAnswer::Broken:
      return loadInFreshProcess(*start->backend, *browser);
    case InPlaceAnswer::Playing:
      hideUntilRedrawn(widgets.body);
      reportLoadEnd(*browser, LoadEnd::Finished);
  }
}

gboolean GtkBackend::Web::onInPlaceAnswerLate(gpointer data) {
  const InPlaceStart& start = *static_cast<InPlaceStart*>(data);
  if (handleOfWidget(start.view) != start.browser) return G_SOURCE_REMOVE;
  WindowRecord* browser = start.backend->findBrowser(start.browser);
  if (!browser) return G_SOURCE_REMOVE;
  WindowWidgets& widgets = widgetsOf(*browser);
  if (widgets.inPlaceAnswerDue != start.navigation || widgets.navigationNumber != start.navigation)
    return G_SOURCE_REMOVE;
  loadInFreshProcess(*start.backend, *browser);
  return G_SOURCE_REMOVE;
}

// A page that breaks while its movie plays keeps the Flash player's error
// panel on screen: the user sees it, and replay starts afresh.
void GtkBackend::Web::onPlayerMessage(WebKitUserContentManager* manager, WebKitJavascriptResult* message,
                                      gpointer self) {
  auto* backend = static_cast<GtkBackend*>(self);
  auto* view = static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(manager), kViewOfContentManager));
  WindowRecord* browser = view ? Events::windowOf(backend, view) : nullptr;
  if (!browser) return;
  WindowWidgets& widgets = widgetsOf(*browser);
  JSCValue* value = webkit_javascript_result_get_js_value(message);
  char* text = value && jsc_value_is_string(value) ? jsc_value_to_string(value) : nullptr;
  const std::string kind = text ? text : "";
  g_free(text);
  if (kind != "stuck" && kind != "failed") return;
  if (widgets.flashMovie.empty() || widgets.freshProcessTried) return;
  // A start in place still waiting for its answer takes this as the answer.
  if (widgets.inPlaceAnswerDue != 0) {
    widgets.troubleTold = true;
    return;
  }
  loadInFreshProcess(*backend, *browser);
}

}  // namespace gb::platform
