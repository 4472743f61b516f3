#pragma once
// The browser engine's side of the backend: a browser's WebKit signals and
// what the backend asks of its browsers, as the table of web_engine.h hands
// them out. User data of a signal is the backend, as for gtk_events.h.
#include <webkit2/webkit2.h>

#include "platform/gtk/gtk_events.h"
#include "platform/gtk/web_engine.h"

namespace gb::platform {

// movie_control.cpp: the keys go on to the Flash movie the view's page shows, if any.
void focusMovieOf(GtkWidget* view);

struct InPlaceStart;  // movie_start.cpp

struct GtkBackend::Web {
  // browser_events.cpp: a browser's WebKit signals.
  static void connectBrowser(GtkBackend* backend, GtkWidget* view);
  static gboolean onDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 gpointer self);
  static GtkWidget* onCreate(WebKitWebView* view, WebKitNavigationAction* action, gpointer self);
  static void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static gboolean onLoadFailed(WebKitWebView* view, WebKitLoadEvent event, gchar* uri, GError* error, gpointer self);
  static gboolean onContextMenu(WebKitWebView* view, WebKitContextMenu* menu, GdkEvent* event,
                                WebKitHitTestResult* hit, gpointer self);
  static void askForNewWindow(GtkBackend* backend, WindowHandle browser, const std::string& address);
  static void onProcessEnded(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer self);
  static void onResponsiveness(WebKitWebView* view, GParamSpec* property, gpointer self);
  // Reports the end of the browser's unanswered load (or, when none is,
  // under its latest load); the handler may destroy the browser.
  static void reportLoadEnd(WindowRecord& browser, LoadEnd end);
  // movie_start.cpp: the page answered a start in place, or did not in time.
  static void onInPlaceStarted(GObject* view, GAsyncResult* result, gpointer start);
  static gboolean onInPlaceAnswerLate(gpointer start);
  // movie_start.cpp: the page's Flash player is stuck or failed: the movie
  // loads anew in a fresh web process (once a start, when the page tells).
  static void onPlayerMessage(WebKitUserContentManager* manager, WebKitJavascriptResult* message, gpointer self);
  static void loadInFreshProcess(GtkBackend& backend, WindowRecord& browser);
  // movie_control.cpp: a minimised window's movies pause.
  static void restBrowsers(GtkBackend* backend, const WindowRecord& window, bool minimised);
  // browser_view.cpp: a load of the program's begins (its page asked
  // whether its process answers), and what no answer in time tells.
  static void beginLoad(GtkBackend* backend, WindowRecord& browser);
  static gboolean onProbeTimeOut(gpointer probe);
  // browser_view.cpp: a browser's view as its window goes.
  static void releaseView(GtkWidget* view, const WindowWidgets& widgets);

  // engine_table.cpp.
  static const WebEngine* engine();
};

}  // namespace gb::platform
