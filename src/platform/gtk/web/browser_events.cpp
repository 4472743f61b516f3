// A browser's WebKit signals as the four browser events. Each event calls a
// copy of its handler, because a handler may destroy the browser; a browser
// whose record is gone hears nothing more (its view's tag is cleared).
#include "platform/gtk/web/web_events.h"
#include "platform/gtk/web/flash_wrapper.h"
#include "platform/gtk/web/prepared_view.h"
#include "platform/gtk/web/ruffle_scheme.h"
#include "platform/web_address.h"

namespace gb::platform {
namespace {
GtkBackend* backendOf(gpointer self) { return static_cast<GtkBackend*>(self); }

std::string requestAddress(WebKitNavigationAction* action) {
  const gchar* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  return uri ? uri : "";
}

// What the program loads itself besides web addresses: empty documents, the
// Flash player's files and the local file it showed.
bool isOwnLoad(const WindowWidgets& browser, const std::string& address) {
  return address == "about:blank" || address == "about:srcdoc" ||
         address.starts_with(std::string(kRuffleScheme) + ":") ||
         (!browser.shownFileUri.empty() && address == browser.shownFileUri);
}

// Set on a view by each click (or key) the user gives it, taken by the first
// window it opens.
constexpr const char* kUnusedGesture = "gamebox-unused-gesture";

gboolean onUserInput(GtkWidget* view, GdkEvent*, gpointer) {
  g_object_set_data(G_OBJECT(view), kUnusedGesture, GINT_TO_POINTER(1));
  return FALSE;
}

// The vendor's pages (browsers that keep nothing: the advertisement, browse
// and help pages) open a window only for a user's click, and one window per
// click, however often the page asks. The game browser's movies open theirs
// from their own frame loop, never inside the click's event.
bool mayOpenWindow(WebKitWebView* view, const WindowWidgets& browser, WebKitNavigationAction* action) {
  if (!browser.websiteData.empty()) return true;
  if (!webkit_navigation_action_is_user_gesture(action)) return false;
  if (!g_object_get_data(G_OBJECT(view), kUnusedGesture)) return false;
  g_object_set_data(G_OBJECT(view), kUnusedGesture, nullptr);
  return true;
}
}  // namespace

void GtkBackend::Web::connectBrowser(GtkBackend* backend, GtkWidget* view) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(onDecidePolicy), backend);
  g_signal_connect(view, "create", G_CALLBACK(onCreate), backend);
  g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged), backend);
  g_signal_connect(view, "load-failed", G_CALLBACK(onLoadFailed), backend);
  g_signal_connect(view, "context-menu", G_CALLBACK(onContextMenu), backend);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(onProcessEnded), backend);
  g_signal_connect(view, "button-press-event", G_CALLBACK(onUserInput), nullptr);
  g_signal_connect(view, "key-press-event", G_CALLBACK(onUserInput), nullptr);
  g_signal_connect(view, "notify::is-web-process-responsive", G_CALLBACK(onResponsiveness), backend);
  g_signal_connect(webkit_web_view_get_user_content_manager(WEBKIT_WEB_VIEW(view)),
                   (std::string("script-message-received::") + kPlayerChannel).c_str(), G_CALLBACK(onPlayerMessage),
                   backend);
}

// WebKit does not tell at this point whether a navigation is the page's or
// a frame's. Frames load while the main document is loading (after its
// commit, before its end); a navigation decided then is taken for a frame's,
// any other for the page's.
gboolean GtkBackend::Web::onDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                            WebKitPolicyDecisionType type, gpointer self) {
  GtkBackend* backend = backendOf(self);
  WindowRecord* browser = Events::windowOf(backend, GTK_WIDGET(view));
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    // What WebKit cannot show it would download: the program saves nothing
    // it did not ask for.
    if (webkit_response_policy_decision_is_mime_type_supported(WEBKIT_RESPONSE_POLICY_DECISION(decision)))
      return FALSE;
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (!browser) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  const WindowHandle handle = browser->handle;
  WindowWidgets& widgets = widgetsOf(*browser);
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const std::string address = requestAddress(action);
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);  // never a WebKit window
    if (mayOpenWindow(view, widgets, action)) askForNewWindow(backend, handle, address);
    return TRUE;
  }
  if (!isWebAddress(address)) {
    if (isOwnLoad(widgets, address))
      webkit_policy_decision_use(decision);
    else
      webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  // A server's redirect continues the navigation that was already reported.
  if (webkit_navigation_action_is_redirect(action)) {
    webkit_policy_decision_use(decision);
    return TRUE;
  }
  // The first page navigation after the program began a load is that load:
  // WebKit may write its address otherwise than the program did.
  const bool mainFrame = !widgets.documentLoading;
  const bool programLoad = mainFrame && widgets.ownDecisionDue && widgets.unansweredLoad != 0;
  if (mainFrame) widgets.ownDecisionDue = false;
  bool cancel = false;
  if (auto handler = widgets.browserEvents.aboutToNavigate)
    handler(NavigationRequest{address, mainFrame, programLoad}, cancel);
  if (!backend->find(handle)) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (!cancel) {
    webkit_policy_decision_use(decision);
    return TRUE;
  }
  webkit_policy_decision_ignore(decision);
  // The program's own load, cancelled before it began, ends here: WebKit
  // reports nothing more of it.
  if (WindowRecord* still = backend->findBrowser(handle); still && !widgetsOf(*still).documentLoading) {
    const WindowWidgets& now = widgetsOf(*still);
    if (now.unansweredLoad != 0 && !now.unansweredStarted) reportLoadEnd(*still, LoadEnd::Cancelled);
  }
  return TRUE;
}

void GtkBackend::Web::askForNewWindow(GtkBackend* backend, WindowHandle handle, const std::string& address) {
  bool cancel = false;
  if (WindowRecord* browser = backend->findBrowser(handle))
    if (auto handler = widgetsOf(*browser).browserEvents.newWindow) handler(address, cancel);
  if (!cancel) backend->openAddress(address);
}

// A page's window.open (and any other request for a new view): reported, never opened here.
GtkWidget* GtkBackend::Web::onCreate(WebKitWebView* view, WebKitNavigationAction* action, gpointer self) {
  GtkBackend* backend = backendOf(self);
  if (WindowRecord* browser = Events::windowOf(backend, GTK_WIDGET(view)))
    if (mayOpenWindow(view, widgetsOf(*browser), action)) askForNewWindow(backend, browser->handle, requestAddress(action));
  return nullptr;
}

// FINISHED ends every main-frame navigation, a failed one too (after
// load-failed). A load of the program's that a later one superseded ends
// before the later one has STARTED: that end is the earlier one's and is
// not reported.
void GtkBackend::Web::onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
  WindowRecord* browser = Events::windowOf(backendOf(self), GTK_WIDGET(view));
  if (!browser) return;
  WindowWidgets& widgets = widgetsOf(*browser);
  widgets.documentLoading = event == WEBKIT_LOAD_COMMITTED;
  if (event == WEBKIT_LOAD_STARTED) {
    widgets.loadFailed = false;
    widgets.ownDecisionDue = false;
    if (widgets.unansweredLoad != 0) widgets.unansweredStarted = true;
    return;
  }
  if (event == WEBKIT_LOAD_COMMITTED) g_object_set_data(G_OBJECT(view), kProcessGoneKey, nullptr);
  if (event != WEBKIT_LOAD_FINISHED) return;
  if (widgets.unansweredLoad != 0 && !widgets.unansweredStarted) return;
  widgets.flashOrigin = widgets.loadingFlashOrigin;
  reportLoadEnd(*browser, widgets.loadFailed ? LoadEnd::Failed : LoadEnd::Finished);
}

void GtkBackend::Web::reportLoadEnd(WindowRecord& browser, LoadEnd end) {
  WindowWidgets& widgets = widgetsOf(browser);
  const LoadReport report{widgets.unansweredLoad != 0 ? widgets.unansweredLoad : widgets.lastLoad, end};
  widgets.unansweredLoad = 0;
  widgets.unansweredStarted = false;
  if (auto handler = widgets.browserEvents.downloadComplete) handler(report);
}

// The page is gone with its process: the next movie loads its page anew
// (which starts a new process), and no new view joins the dead one. A
// process the program ended itself (endBrowserProcess) is not reported.
void GtkBackend::Web::onProcessEnded(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer self) {
  g_object_set_data(G_OBJECT(view), kProcessGoneKey, GINT_TO_POINTER(1));
  g_log("gamebox", G_LOG_LEVEL_DEBUG, "a web process ended (%d)", static_cast<int>(reason));
  WindowRecord* browser = Events::windowOf(backendOf(self), GTK_WIDGET(view));
  if (!browser) return;
  WindowWidgets& widgets = widgetsOf(*browser);
  widgets.flashOrigin.clear();
  widgets.loadingFlashOrigin.clear();
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
  reportLoadEnd(*browser, LoadEnd::ProcessEnded);
}

void GtkBackend::Web::onResponsiveness(WebKitWebView* view, GParamSpec*, gpointer self) {
  const bool responsive = webkit_web_view_get_is_web_process_responsive(view);
  g_log("gamebox", G_LOG_LEVEL_DEBUG, "a web process %s", responsive ? "answers again" : "stopped answering");
  WindowRecord* browser = Events::windowOf(backendOf(self), GTK_WIDGET(view));
  if (!browser) return;
  if (auto handler = widgetsOf(*browser).browserEvents.processResponsive) handler(responsive);
}

// No error page: it would be one more navigation of its own.
gboolean GtkBackend::Web::onLoadFailed(WebKitWebView* view, WebKitLoadEvent, gchar*, GError*, gpointer self) {
  if (WindowRecord* browser = Events::windowOf(backendOf(self), GTK_WIDGET(view))) widgetsOf(*browser).loadFailed = true;
  return TRUE;
}

gboolean GtkBackend::Web::onContextMenu(WebKitWebView* view, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*,
                                           gpointer self) {
  WindowRecord* browser = Events::windowOf(backendOf(self), GTK_WIDGET(view));
  if (!browser) return TRUE;
  auto handler = widgetsOf(*browser).browserEvents.contextMenu;
  if (!handler) return FALSE;
  return handler() ? FALSE : TRUE;
}

}  // namespace gb::platform
