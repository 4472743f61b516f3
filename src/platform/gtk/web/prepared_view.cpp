#include "platform/gtk/web/prepared_view.h"

#include <webkit2/webkit2.h>

#include <map>
#include <string>

#include "platform/gtk/web/flash_wrapper.h"
#include "platform/gtk/web/web_context.h"

namespace gb::platform {
namespace {

// Each view starts a web process of its own: a view never joins the process
// of another, which may be hung in a page's endless script or on its way out.
// A view given back to be prepared again keeps its process only while that
// process answers.

// A view given back shows the blank movie again within this time, or its
// process counts as hung.
constexpr guint kGiveBackAnswerMs = 3000;
// A prepared view dropped (its page broken, its process ended or hung) is
// made anew after this pause, a few times in a row at most.
constexpr guint kPrepareAgainMs = 5000;
constexpr int kPreparationsInARow = 3;

struct Slot {
  std::string origin;          // of the prepared page; empty: never prepared
  GtkWidget* view = nullptr;   // the prepared view, owned here; none while taken
  bool taken = false;          // a browser has the view; it may come back
  bool pageLoaded = false;     // its page has loaded (Ruffle may still compile)
  bool loadFailed = false;
  int preparations = 0;        // views made since one last loaded its page
  guint answerWait = 0;        // waiting for a given-back view's answer
  guint prepareAgain = 0;      // a new view is made when this fires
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

void makeView(const std::filesystem::path& websiteData, Slot& slot);

void stopWaiting(Slot& slot) {
  if (slot.answerWait) g_source_remove(slot.answerWait);
  slot.answerWait = 0;
}

// Dropped also from inside the view's own signals: destroyed once they
// returned. Its web process (its own) ends with it at once, even one that
// no longer answers.
void release(Slot& slot) {
  stopWaiting(slot);
  if (!slot.view) return;
  g_signal_handlers_disconnect_by_data(slot.view, &slots());
  webkit_web_view_terminate_web_process(WEBKIT_WEB_VIEW(slot.view));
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

// The view is of no use any more (its page broke, its process ended or
// hangs): it goes, and a fresh one, in a fresh process, is made a little
// later, unless that keeps failing.
void dropAndPrepareAgain(Slot& slot, const char* why) {
  g_printerr("gamebox: the prepared game view was dropped: %s\n", why);
  release(slot);
  if (slot.prepareAgain || slot.preparations >= kPreparationsInARow) return;
  slot.prepareAgain = g_timeout_add(
      kPrepareAgainMs,
      [](gpointer) -> gboolean {
        for (auto& [folder, each] : slots()) {
          if (!each.prepareAgain) continue;
          each.prepareAgain = 0;
          if (!each.view && !each.taken) makeView(folder, each);
        }
        return G_SOURCE_REMOVE;
      },
      nullptr);
}

void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  Slot* slot = slotOf(GTK_WIDGET(view));
  if (!slot || event != WEBKIT_LOAD_FINISHED) return;
  if (slot->loadFailed) {
    dropAndPrepareAgain(*slot, "its page did not load");
  } else {
    slot->pageLoaded = true;
    slot->preparations = 0;
  }
}

gboolean onLoadFailed(WebKitWebView* view, WebKitLoadEvent, gchar*, GError*, gpointer) {
  if (Slot* slot = slotOf(GTK_WIDGET(view))) slot->loadFailed = true;
  return TRUE;
}

// A view whose process ended is of no use: the next start takes the cold path.
void onProcessEnded(WebKitWebView* view, WebKitWebProcessTerminationReason, gpointer) {
  if (Slot* slot = slotOf(GTK_WIDGET(view))) {
    g_printerr("gamebox: the prepared game view's web process ended\n");
    dropAndPrepareAgain(*slot, "its web process ended");
  }
}

void onResponsiveChanged(WebKitWebView* view, GParamSpec*, gpointer) {
  Slot* slot = slotOf(GTK_WIDGET(view));
  if (slot && !webkit_web_view_get_is_web_process_responsive(view))
    dropAndPrepareAgain(*slot, "its web process stopped answering");
}

// The Flash player of the page is dead or stuck.
void onPlayerMessage(WebKitUserContentManager*, gpointer, gpointer view) {
  if (Slot* slot = slotOf(GTK_WIDGET(view))) dropAndPrepareAgain(*slot, "its Flash player failed");
}

void watch(Slot& slot) {
  g_signal_connect(slot.view, "load-changed", G_CALLBACK(onLoadChanged), &slots());
  g_signal_connect(slot.view, "load-failed", G_CALLBACK(onLoadFailed), &slots());
  g_signal_connect(slot.view, "web-process-terminated", G_CALLBACK(onProcessEnded), &slots());
  g_signal_connect(slot.view, "notify::is-web-process-responsive", G_CALLBACK(onResponsiveChanged), &slots());
}

void loadPreparedPage(Slot& slot) {
  slot.pageLoaded = false;
  slot.loadFailed = false;
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(slot.view), preparedFlashPage().c_str(), pageBase(slot).c_str());
}

// The game given back ended in its page: the blank movie plays again, and
// the view is ready once the page said so. A page that refused (not the
// Flash page any more, or its player dead) is loaded anew.
void onBlankMovieShown(GObject* source, GAsyncResult* result, gpointer) {
  const bool shown = pageScriptSaidYes(source, result);
  Slot* slot = slotOf(GTK_WIDGET(source));
  if (!slot) return;
  stopWaiting(*slot);
  if (shown) {
    slot->pageLoaded = true;
    g_log("gamebox", G_LOG_LEVEL_DEBUG, "the game view given back is ready again");
  } else
    loadPreparedPage(*slot);
}

// The user-content manager of a view that may become the prepared one: it
// carries the Flash page's message channel.
WebKitUserContentManager* contentManager() {
  WebKitUserContentManager* manager = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler(manager, kPlayerChannel);
  return manager;
}

void makeView(const std::filesystem::path& websiteData, Slot& slot) {
  ++slot.preparations;
  slot.view = newBrowserView(true, websiteData);
  g_object_ref_sink(slot.view);
  watch(slot);
  loadPreparedPage(slot);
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
  // A game is heard from its first frame, as in a desktop player: sound needs
  // no click, on the first start as on every later one in the same page.
  webkit_settings_set_media_playback_requires_user_gesture(settings, FALSE);
  WebKitWebsitePolicies* policies = webkit_website_policies_new_with_policies("autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr);
  WebKitUserContentManager* manager = contentManager();
  GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", webContextFor(websiteData), "settings",
                                            settings, "website-policies", policies, "user-content-manager", manager,
                                            nullptr));
  g_signal_connect_object(manager, (std::string("script-message-received::") + kPlayerChannel).c_str(),
                          G_CALLBACK(onPlayerMessage), view, static_cast<GConnectFlags>(0));
  g_object_set_data(G_OBJECT(manager), kViewOfContentManager, view);
  g_object_unref(manager);
  g_object_unref(policies);
  g_object_unref(settings);
  return view;
}

void prepareView(const std::filesystem::path& websiteData, const std::string& origin) {
  Slot& slot = slots()[websiteData];
  if (!slot.origin.empty() || origin.empty()) return;  // prepared (or taken) already
  slot.origin = origin;
  makeView(websiteData, slot);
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
  slot.taken = true;
  slot.pageLoaded = false;
  return taken;
}

bool preparedViewReady(const std::filesystem::path& websiteData) {
  auto found = slots().find(websiteData);
  return found != slots().end() && found->second.view && found->second.pageLoaded;
}

bool giveBackView(GtkWidget* view, const std::filesystem::path& websiteData, const std::string& pageOrigin) {
  auto found = slots().find(websiteData);
  if (found == slots().end() || found->second.origin.empty()) return false;
  Slot& slot = found->second;
  slot.taken = false;
  // A process that stopped answering (a page's endless script) ends with
  // its view; a fresh view is made later in a fresh process.
  if (!webkit_web_view_get_is_web_process_responsive(WEBKIT_WEB_VIEW(view))) {
    webkit_web_view_terminate_web_process(WEBKIT_WEB_VIEW(view));
    if (!slot.view) dropAndPrepareAgain(slot, "its web process stopped answering");
    return false;
  }
  if (slot.view) return false;
  if (slot.prepareAgain) g_source_remove(slot.prepareAgain);
  slot.prepareAgain = 0;
  slot.view = view;
  watch(slot);
  if (pageOrigin != slot.origin) {
    loadPreparedPage(slot);
    return true;
  }
  slot.pageLoaded = false;
  slot.loadFailed = false;
  // A page that does not answer in time hangs: its process goes with the view.
  slot.answerWait = g_timeout_add(
      kGiveBackAnswerMs,
      [](gpointer given) -> gboolean {
        if (Slot* waiting = slotOf(GTK_WIDGET(given))) {
          waiting->answerWait = 0;
          webkit_web_view_terminate_web_process(WEBKIT_WEB_VIEW(given));
          dropAndPrepareAgain(*waiting, "its page did not answer");
        }
        return G_SOURCE_REMOVE;
      },
      view);
  webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(view), blankMovieScript(pageBase(slot)).c_str(), -1, nullptr,
                                      nullptr, nullptr, onBlankMovieShown, nullptr);
  return true;
}

}  // namespace gb::platform
