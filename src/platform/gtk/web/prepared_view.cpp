#include "platform/gtk/web/prepared_view.h"

#include <webkit2/webkit2.h>

#include <map>

#include "platform/gtk/web/flash_wrapper.h"
#include "platform/gtk/web/web_context.h"

namespace gb::platform {
namespace {

// The newest view still alive of each website-data folder. Each view made
// while one of its folder lives joins that view's web process: one process
// spawned and warmed instead of one per browser. Views of different folders
// cannot share one: a web process serves one store of website data.
std::map<std::filesystem::path, WebKitWebView*> lastViews;

struct Slot {
  std::string origin;          // of the prepared page; empty: never prepared
  GtkWidget* view = nullptr;   // the prepared view, owned here; none while taken
  bool pageLoaded = false;     // its page has loaded (Ruffle may still compile)
  bool loadFailed = false;
};

std::map<std::filesystem::path, Slot>& slots() {
  static std::map<std::filesystem::path, Slot> made;
  return made;
}

Slot* slotOf(GtkWidget* view) {
  for (auto& [folder, slot] : slots())
    if (slot.view == view) return &slot;
  return nullptr;
}

// The page's address: the origin's root, so that every movie of the origin
// can take its own address in the page.
std::string pageBase(const Slot& slot) { return slot.origin + "/"; }

// Dropped also from inside the view's own signals: destroyed once they returned.
void release(Slot& slot) {
  if (!slot.view) return;
  g_signal_handlers_disconnect_by_data(slot.view, &slots());
  g_idle_add(
      [](gpointer view) -> gboolean {
        gtk_widget_destroy(GTK_WIDGET(view));
        g_object_unref(view);
        return G_SOURCE_REMOVE;
      },
      slot.view);
  slot.view = nullptr;
  slot.pageLoaded = false;
}

void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  Slot* slot = slotOf(GTK_WIDGET(view));
  if (!slot || event != WEBKIT_LOAD_FINISHED) return;
  if (slot->loadFailed)
    release(*slot);
  else
    slot->pageLoaded = true;
}

gboolean onLoadFailed(WebKitWebView* view, WebKitLoadEvent, gchar*, GError*, gpointer) {
  if (Slot* slot = slotOf(GTK_WIDGET(view))) slot->loadFailed = true;
  return TRUE;
}

// A view whose process ended is of no use: the next start takes the cold path.
void onProcessEnded(WebKitWebView* view, WebKitWebProcessTerminationReason, gpointer) {
  if (Slot* slot = slotOf(GTK_WIDGET(view))) {
    g_printerr("gamebox: the prepared game view's web process ended\n");
    release(*slot);
  }
}

void watch(Slot& slot) {
  g_signal_connect(slot.view, "load-changed", G_CALLBACK(onLoadChanged), &slots());
  g_signal_connect(slot.view, "load-failed", G_CALLBACK(onLoadFailed), &slots());
  g_signal_connect(slot.view, "web-process-terminated", G_CALLBACK(onProcessEnded), &slots());
}

void loadPreparedPage(Slot& slot) {
  slot.pageLoaded = false;
  slot.loadFailed = false;
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(slot.view), preparedFlashPage().c_str(), pageBase(slot).c_str());
}

// The game given back ended in its page: the blank movie plays again. A page
// that refused (not the Flash page any more) is loaded anew.
void onBlankMovieShown(GObject* source, GAsyncResult* result, gpointer) {
  const bool shown = pageScriptSaidYes(source, result);
  Slot* slot = slotOf(GTK_WIDGET(source));
  if (!shown && slot) loadPreparedPage(*slot);
}

}  // namespace

GtkWidget* newBrowserView(bool scripts, const std::filesystem::path& websiteData) {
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
  // A view whose process ended or does not answer is no one to join.
  const bool joinable = lastView && webkit_web_view_get_is_web_process_responsive(lastView) &&
                        !g_object_get_data(G_OBJECT(lastView), kProcessGoneKey);
  GtkWidget* view =
      joinable ? GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", lastView, "settings", settings, nullptr))
               : GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", webContextFor(websiteData), "settings",
                                         settings, nullptr));
  g_object_unref(settings);
  if (lastView) g_object_remove_weak_pointer(G_OBJECT(lastView), reinterpret_cast<gpointer*>(&lastView));
  lastView = WEBKIT_WEB_VIEW(view);
  g_object_add_weak_pointer(G_OBJECT(lastView), reinterpret_cast<gpointer*>(&lastView));
  return view;
}

void prepareView(const std::filesystem::path& websiteData, const std::string& origin) {
  Slot& slot = slots()[websiteData];
  if (!slot.origin.empty() || origin.empty()) return;  // prepared (or taken) already
  slot.origin = origin;
  slot.view = newBrowserView(true, websiteData);
  g_object_ref_sink(slot.view);
  watch(slot);
  loadPreparedPage(slot);
}

std::optional<TakenView> takePreparedView(const std::filesystem::path& websiteData) {
  auto found = slots().find(websiteData);
  if (found == slots().end() || !found->second.view) return std::nullopt;
  Slot& slot = found->second;
  if (!slot.pageLoaded) {
    release(slot);
    return std::nullopt;
  }
  g_signal_handlers_disconnect_by_data(slot.view, &slots());
  TakenView taken{slot.view, slot.origin};
  slot.view = nullptr;
  slot.pageLoaded = false;
  return taken;
}

bool preparedViewReady(const std::filesystem::path& websiteData) {
  auto found = slots().find(websiteData);
  return found != slots().end() && found->second.view && found->second.pageLoaded;
}

bool giveBackView(GtkWidget* view, const std::filesystem::path& websiteData, const std::string& pageOrigin) {
  auto found = slots().find(websiteData);
  if (found == slots().end() || found->second.origin.empty() || found->second.view) return false;
  Slot& slot = found->second;
  slot.view = view;
  watch(slot);
  if (pageOrigin != slot.origin) {
    loadPreparedPage(slot);
    return true;
  }
  slot.pageLoaded = true;
  slot.loadFailed = false;
  webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(view), blankMovieScript(pageBase(slot)).c_str(), -1, nullptr,
                                      nullptr, nullptr, onBlankMovieShown, nullptr);
  return true;
}

}  // namespace gb::platform
