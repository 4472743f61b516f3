// Browser controls: a WebKitWebView per browser, an overlay child of its
// parent's body like an edit, on the web context of its website-data folder.
// The events are in browser_events.cpp, the capture in browser_capture.cpp.
#include <algorithm>
#include <map>

#include "platform/gtk/flash_wrapper.h"
#include "platform/gtk/gtk_events.h"
#include "platform/gtk/ruffle_scheme.h"
#include "platform/gtk/web_context.h"
#include "platform/web_address.h"

namespace gb::platform {
namespace {
WebKitWebView* viewOf(const WindowRecord& browser) { return WEBKIT_WEB_VIEW(widgetsOf(browser).body); }

// The newest view still alive of each website-data folder. Each view made
// while one of its folder lives joins that view's web process: one process
// spawned and warmed instead of one per browser. Views of different folders
// cannot share one: a web process serves one store of website data.
std::map<std::filesystem::path, WebKitWebView*> lastViews;

GtkWidget* newView(bool scripts, const std::filesystem::path& websiteData) {
  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_enable_javascript(settings, scripts);
  // A page's window.open must reach the new-window event, not a pop-up blocker.
  webkit_settings_set_javascript_can_open_windows_automatically(settings, TRUE);
  // Without a GPU, compositing goes through a software GL: a Flash movie
  // played by Ruffle (canvas renderer, 798 x 526, Xvfb) took 36 % of a core
  // with compositing off against 43 % with WebKit's default (on demand).
  webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  // WebGL stays on with compositing off (WebKit draws it through its own GL,
  // hardware or Mesa's software one): Ruffle's WebGL 2 renderer draws the
  // movies' filters, which its canvas renderer leaves out (flash_renderer.h).
  webkit_settings_set_enable_webgl(settings, TRUE);
  WebKitWebView*& lastView = lastViews[websiteData];
  GtkWidget* view =
      lastView ? GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", lastView, "settings", settings, nullptr))
               : GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", webContextFor(websiteData), "settings",
                                         settings, nullptr));
  g_object_unref(settings);
  if (lastView) g_object_remove_weak_pointer(G_OBJECT(lastView), reinterpret_cast<gpointer*>(&lastView));
  lastView = WEBKIT_WEB_VIEW(view);
  g_object_add_weak_pointer(G_OBJECT(lastView), reinterpret_cast<gpointer*>(&lastView));
  return view;
}

bool hasNonAscii(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}
}  // namespace

WindowHandle GtkBackend::createBrowser(const BrowserSpec& spec) {
  requireUi("createBrowser");
  WindowRecord* added = addBrowserRecord(spec);
  if (!added) return 0;
  WindowRecord& browser = *added;
  auto part = std::make_unique<WindowWidgets>();
  WindowWidgets& widgets = *part;
  browser.native = std::move(part);
  widgets.browserEvents = spec.events;
  widgets.body = newView(spec.scripts, spec.websiteData);
  tagWidget(widgets.body, browser.handle);
  Events::connectBrowser(this, widgets.body);
  gtk_overlay_add_overlay(GTK_OVERLAY(widgetsOf(*find(browser.parent)).body), widgets.body);
  gtk_widget_set_visible(widgets.body, browser.visible);
  return browser.handle;
}

// A Flash movie is shown by the wrapper page loaded under the movie's own
// address, so that address is the one WebKit reports. Bytes above ASCII
// (GBK addresses) are not UTF-8, which WebKit would refuse: they go
// percent-encoded, as the browser's own form has them.
bool GtkBackend::navigate(WindowHandle handle, const std::string& address) {
  requireUi("navigate");
  WindowRecord* browser = findBrowser(handle);
  if (!browser || !isWebAddress(address)) return false;
  const std::string target = hasNonAscii(address) ? normalisedWebAddress(address) : address;
  widgetsOf(*browser).documentLoading = false;
  if (isFlashAddress(target)) {
    const std::string movie = normalisedWebAddress(target);
    webkit_web_view_load_html(viewOf(*browser), flashWrapperPage(movie).c_str(), movie.c_str());
  } else {
    webkit_web_view_load_uri(viewOf(*browser), target.c_str());
  }
  return true;
}

// The same wrapper page under the movie's address, with Ruffle told to take
// the movie from the private scheme, which reads the file.
bool GtkBackend::navigateWithLocalMovie(WindowHandle handle, const std::string& address,
                                        const std::filesystem::path& movieFile) {
  requireUi("navigateWithLocalMovie");
  WindowRecord* browser = findBrowser(handle);
  if (!browser || !isWebAddress(address) || !isFlashAddress(address)) return false;
  const std::string movie = normalisedWebAddress(address);
  widgetsOf(*browser).documentLoading = false;
  webkit_web_view_load_html(viewOf(*browser), flashWrapperPage(movie, servedMovieAddress(movieFile)).c_str(),
                            movie.c_str());
  return true;
}

std::string GtkBackend::browserAddress(WindowHandle handle) const {
  requireUi("browserAddress");
  const WindowRecord* browser = findBrowser(handle);
  const gchar* uri = browser ? webkit_web_view_get_uri(viewOf(*browser)) : nullptr;
  return uri ? uri : "";
}

bool GtkBackend::showFile(WindowHandle handle, const std::filesystem::path& file) {
  requireUi("showFile");
  WindowRecord* browser = findBrowser(handle);
  if (!browser) return false;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(file, error);
  gchar* uri = error ? nullptr : g_filename_to_uri(absolute.c_str(), nullptr, nullptr);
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
  widgets.documentLoading = false;
  g_free(uri);
  webkit_web_view_load_bytes(viewOf(*browser), page, "text/html", "GBK", widgets.shownFileUri.c_str());
  g_bytes_unref(page);
  return true;
}

void GtkBackend::redrawBrowser(WindowHandle handle) {
  requireUi("redrawBrowser");
  if (const WindowRecord* browser = findBrowser(handle)) gtk_widget_queue_draw(widgetsOf(*browser).body);
}

// An empty document in place of the page: the old page's scripts, sounds and
// Flash movie end with it. about:blank passes the navigation rules as the
// program's own load.
void GtkBackend::clearBrowser(WindowHandle handle) {
  requireUi("clearBrowser");
  WindowRecord* browser = findBrowser(handle);
  if (!browser) return;
  widgetsOf(*browser).documentLoading = false;
  webkit_web_view_load_html(viewOf(*browser), "", "about:blank");
}

}  // namespace gb::platform
