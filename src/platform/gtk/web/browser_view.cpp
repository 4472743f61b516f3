// Browser controls: a WebKitWebView per browser, an overlay child of its
// parent's body like an edit, on the web context of its website-data folder.
// The events are in browser_events.cpp, the capture in browser_capture.cpp,
// Flash starts in movie_start.cpp, the prepared game view in prepared_view.cpp.
#include <algorithm>

#include "platform/gtk/web/page_scheme.h"
#include "platform/gtk/web/prepared_view.h"
#include "platform/gtk/web/ruffle_scheme.h"
#include "platform/gtk/web/web_events.h"
#include "platform/web_address.h"

namespace gb::platform {
namespace {
WebKitWebView* viewOf(const WindowRecord& browser) { return WEBKIT_WEB_VIEW(widgetsOf(browser).body); }

bool hasNonAscii(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// A page whose script loops holds its web process, and WebKit says so only
// when it happens to wait for that process: a load sent to it waits for
// ever and nothing is reported. Each load of the program's into a view that
// shows a page asks the page a trivial question first; no answer within
// kProbeMs, and the browser is told its process does not answer.
constexpr guint kProbeMs = 4000;

struct Probe {
  GtkBackend* backend;
  WindowHandle browser;
  int pending = 2;  // the answer and the time-out, each lets go once
  bool answered = false;
};

void letGo(Probe* probe) {
  if (--probe->pending == 0) delete probe;
}

void onProbeAnswered(GObject* view, GAsyncResult* result, gpointer data) {
  auto* probe = static_cast<Probe*>(data);
  GError* error = nullptr;
  if (JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error))
    g_object_unref(value);
  if (error) g_error_free(error);  // a page that went meanwhile answered too
  probe->answered = true;
  letGo(probe);
}

}  // namespace

gboolean GtkBackend::Web::onProbeTimeOut(gpointer data) {
  auto* probe = static_cast<Probe*>(data);
  // The backend may have gone meanwhile (a test makes one after another).
  const bool sameBackend = hasBackend() && &backend() == static_cast<Backend*>(probe->backend);
  if (!probe->answered && sameBackend) {
    g_log("gamebox", G_LOG_LEVEL_DEBUG, "a web process does not answer");
    if (WindowRecord* browser = probe->backend->findBrowser(probe->browser))
      if (auto handler = widgetsOf(*browser).browserEvents.processResponsive) handler(false);
  }
  letGo(probe);
  return G_SOURCE_REMOVE;
}

// A new load of the program's into the browser, its page asked first.
void GtkBackend::Web::beginLoad(GtkBackend* backend, WindowRecord& browser) {
  WindowWidgets& widgets = widgetsOf(browser);
  openProgramLoad(widgets);
  WebKitWebView* view = WEBKIT_WEB_VIEW(widgets.body);
  if (!webkit_web_view_get_uri(view) || g_object_get_data(G_OBJECT(view), kProcessGoneKey)) return;
  auto* probe = new Probe{backend, browser.handle};
  webkit_web_view_evaluate_javascript(view, "0", -1, nullptr, nullptr, nullptr, onProbeAnswered, probe);
  g_timeout_add(kProbeMs, onProbeTimeOut, probe);
}

WindowHandle GtkBackend::webCreateBrowser(const BrowserSpec& spec) {
  WindowRecord* added = addBrowserRecord(spec);
  if (!added) return 0;
  WindowRecord& browser = *added;
  auto part = std::make_unique<WindowWidgets>();
  WindowWidgets& widgets = *part;
  browser.native = std::move(part);
  widgets.browserEvents = spec.events;
  widgets.websiteData = spec.websiteData;
  widgets.startsInPlace = spec.takePrepared && spec.scripts;
  std::optional<TakenView> taken = widgets.startsInPlace ? takePreparedView(spec.websiteData) : std::nullopt;
  if (taken) {
    widgets.body = taken->view;
    widgets.flashOrigin = taken->origin;
    gtk_widget_set_opacity(widgets.body, 1.0);
  } else {
    widgets.body = newBrowserView(spec.scripts, spec.websiteData);
  }
  tagWidget(widgets.body, browser.handle);
  Web::connectBrowser(this, widgets.body);
  gtk_overlay_add_overlay(GTK_OVERLAY(widgetsOf(*find(browser.parent)).body), widgets.body);
  if (taken) g_object_unref(taken->view);  // the overlay holds it now
  gtk_widget_set_visible(widgets.body, browser.visible);
  return browser.handle;
}

// A Flash movie is shown by the wrapper page under the movie's own address,
// so that address is the one WebKit reports (movie_start.cpp). Bytes above ASCII
// (GBK addresses) are not UTF-8, which WebKit would refuse: they go
// percent-encoded, as the browser's own form has them.
bool GtkBackend::webNavigate(WindowHandle handle, const std::string& address) {
  WindowRecord* browser = findBrowser(handle);
  if (!browser || !isWebAddress(address)) return false;
  const std::string target = hasNonAscii(address) ? normalisedWebAddress(address) : address;
  Web::beginLoad(this, *browser);
  if (isFlashAddress(target)) {
    startFlashMovie(*browser, normalisedWebAddress(target), {});
  } else {
    beginProgramLoad(widgetsOf(*browser));
    webkit_web_view_load_uri(viewOf(*browser), target.c_str());
  }
  return true;
}

// The same wrapper page under the movie's address, with Ruffle told to take
// the movie from the private scheme, which reads the file.
bool GtkBackend::webNavigateWithLocalMovie(WindowHandle handle, const std::string& address,
                                           const std::filesystem::path& movieFile) {
  WindowRecord* browser = findBrowser(handle);
  if (!browser || !isWebAddress(address) || !isFlashAddress(address)) return false;
  Web::beginLoad(this, *browser);
  startFlashMovie(*browser, normalisedWebAddress(address), servedMovieAddress(movieFile));
  return true;
}

std::string GtkBackend::webBrowserAddress(WindowHandle handle) const {
  const WindowRecord* browser = findBrowser(handle);
  const gchar* uri = browser ? webkit_web_view_get_uri(viewOf(*browser)) : nullptr;
  return uri ? uri : "";
}

bool GtkBackend::webShowFile(WindowHandle handle, const std::filesystem::path& file) {
  WindowRecord* browser = findBrowser(handle);
  if (!browser) return false;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(file, error);
  if (error) return false;
  // WebKit takes a file address's path for UTF-8; a path in another
  // encoding is shown through the program's own scheme (page_scheme.h).
  gchar* uri = g_utf8_validate(absolute.c_str(), -1, nullptr)
                   ? g_filename_to_uri(absolute.c_str(), nullptr, nullptr)
                   : g_strdup(servedPageAddress(absolute).c_str());
  if (!uri) return false;
  // The file is read here and handed over as HTML, whatever its name or its
  // document type say: WebKit would take an XHTML document type for XML, and
  // the XML parser refuses the GBK text. Like every text the program
  // writes, the file is GBK.
  gchar* contents = nullptr;
  gsize length = 0;
  if (!g_file_get_contents(absolute.c_str(), &contents, &length, nullptr)) {
    g_free(uri);
    return false;
  }
  GBytes* page = g_bytes_new_take(contents, length);
  WindowWidgets& widgets = widgetsOf(*browser);
  widgets.shownFileUri = uri;
  Web::beginLoad(this, *browser);
  beginProgramLoad(widgets);
  g_free(uri);
  webkit_web_view_load_bytes(viewOf(*browser), page, "text/html", "GBK", widgets.shownFileUri.c_str());
  g_bytes_unref(page);
  return true;
}

void GtkBackend::webRedrawBrowser(WindowHandle handle) {
  if (const WindowRecord* browser = findBrowser(handle)) gtk_widget_queue_draw(widgetsOf(*browser).body);
}

// An empty document in place of the page: the old page's scripts, sounds and
// Flash movie end with it. about:blank passes the navigation rules as the
// program's own load.
void GtkBackend::webClearBrowser(WindowHandle handle) {
  WindowRecord* browser = findBrowser(handle);
  if (!browser) return;
  Web::beginLoad(this, *browser);
  beginProgramLoad(widgetsOf(*browser));
  webkit_web_view_load_html(viewOf(*browser), "", "about:blank");
}

std::uint64_t GtkBackend::webBrowserLoad(WindowHandle handle) const {
  const WindowRecord* browser = findBrowser(handle);
  return browser ? widgetsOf(*browser).lastLoad : 0;
}

// WebKit reports the end (TERMINATED_BY_API), which the events leave out.
void GtkBackend::webEndBrowserProcess(WindowHandle handle) {
  WindowRecord* browser = findBrowser(handle);
  if (!browser) return;
  WindowWidgets& widgets = widgetsOf(*browser);
  widgets.unansweredLoad = 0;
  ++widgets.navigationNumber;  // a start in place still waiting is answered now, as refused: it is over
  widgets.flashOrigin.clear();
  widgets.loadingFlashOrigin.clear();
  g_object_set_data(G_OBJECT(widgets.body), kProcessGoneKey, GINT_TO_POINTER(1));
  webkit_web_view_terminate_web_process(viewOf(*browser));
}

void GtkBackend::webPrepareFlashBrowser(const std::filesystem::path& websiteData, const std::string& origin) {
  prepareView(websiteData, origin);
}

// A view that took the prepared one's place becomes the prepared view: the
// next player finds Ruffle running. Any other view goes with its web process
// (each view has one of its own): a page that hangs in its script leaves no
// core busy once its window has closed.
void GtkBackend::Web::releaseView(GtkWidget* view, const WindowWidgets& widgets) {
  g_signal_handlers_disconnect_matched(webkit_web_view_get_user_content_manager(WEBKIT_WEB_VIEW(view)),
                                       G_SIGNAL_MATCH_FUNC, 0, 0, nullptr, reinterpret_cast<gpointer>(onPlayerMessage),
                                       nullptr);
  if (!widgets.startsInPlace) {
    webkit_web_view_terminate_web_process(WEBKIT_WEB_VIEW(view));
    return destroyViewLater(view);
  }
  g_object_ref(view);
  if (GtkWidget* container = gtk_widget_get_parent(view)) gtk_container_remove(GTK_CONTAINER(container), view);
  if (!giveBackView(view, widgets.websiteData, widgets.flashOrigin)) {  // else our reference went with it
    webkit_web_view_terminate_web_process(WEBKIT_WEB_VIEW(view));
    destroyViewLater(view);
    g_object_unref(view);
  }
}

}  // namespace gb::platform
