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
}  // namespace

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
  beginProgramLoad(widgetsOf(*browser));
  webkit_web_view_load_html(viewOf(*browser), "", "about:blank");
}

void GtkBackend::webPrepareFlashBrowser(const std::filesystem::path& websiteData, const std::string& origin) {
  prepareView(websiteData, origin);
}

// A view that took the prepared one's place becomes the prepared view: the
// next player finds Ruffle running.
void GtkBackend::Web::releaseView(GtkWidget* view, const WindowWidgets& widgets) {
  if (!widgets.startsInPlace) return destroyViewLater(view);
  g_object_ref(view);
  if (GtkWidget* container = gtk_widget_get_parent(view)) gtk_container_remove(GTK_CONTAINER(container), view);
  if (!giveBackView(view, widgets.websiteData, widgets.flashOrigin)) {  // else our reference went with it
    destroyViewLater(view);
    g_object_unref(view);
  }
}

}  // namespace gb::platform
