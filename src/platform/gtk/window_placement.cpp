// The widgets of ordinary windows, where they sit (a GtkWindow of their own or
// their parent's overlay), and the events of top-level windows: close
// requests, the window manager's configure events, focus, destruction.
#include <algorithm>

#include "base/encoding.h"
#include "platform/gtk/gtk_events.h"
#include "platform/gtk/web_engine.h"

namespace gb::platform {
namespace {
constexpr const char* kHandleKey = "gb-window";

GtkBackend* backendOf(gpointer self) { return static_cast<GtkBackend*>(self); }

}  // namespace

// A browser may be destroyed by its own event's handler, inside a WebKit
// signal: the view leaves the screen now and is destroyed once the signal
// has returned.
void destroyViewLater(GtkWidget* view) {
  g_object_ref(view);
  if (GtkWidget* container = gtk_widget_get_parent(view)) gtk_container_remove(GTK_CONTAINER(container), view);
  g_idle_add(
      [](gpointer view) -> gboolean {
        gtk_widget_destroy(GTK_WIDGET(view));
        g_object_unref(view);
        return G_SOURCE_REMOVE;
      },
      view);
}

void tagWidget(GtkWidget* widget, WindowHandle handle) {
  g_object_set_data(G_OBJECT(widget), kHandleKey, reinterpret_cast<gpointer>(handle));
}

WindowHandle handleOfWidget(GtkWidget* widget) {
  return widget ? reinterpret_cast<WindowHandle>(g_object_get_data(G_OBJECT(widget), kHandleKey)) : 0;
}

// --- Native hooks of the tree ---------------------------------------------------

void GtkBackend::nativeCreate(WindowRecord& window) {
  auto part = std::make_unique<WindowWidgets>();
  WindowWidgets& widgets = *part;
  window.native = std::move(part);
  widgets.body = gtk_overlay_new();
  widgets.canvas = Events::newCanvas(this, window.handle);
  gtk_widget_add_events(widgets.canvas, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK);
  gtk_container_add(GTK_CONTAINER(widgets.body), widgets.canvas);
  tagWidget(widgets.body, window.handle);
  tagWidget(widgets.canvas, window.handle);
  g_signal_connect(widgets.canvas, "draw", G_CALLBACK(Events::onDraw), this);
  g_signal_connect(widgets.canvas, "size-allocate", G_CALLBACK(Events::onCanvasAllocated), this);
  g_signal_connect(widgets.canvas, "map", G_CALLBACK(Events::onCanvasMapped), this);
  g_signal_connect(widgets.canvas, "motion-notify-event", G_CALLBACK(Events::onMotion), this);
  g_signal_connect(widgets.canvas, "button-press-event", G_CALLBACK(Events::onButtonPress), this);
  g_signal_connect(widgets.canvas, "button-release-event", G_CALLBACK(Events::onButtonRelease), this);
  g_signal_connect(widgets.body, "get-child-position", G_CALLBACK(Events::onChildPosition), this);
  gtk_widget_show(widgets.canvas);
  attach(window);
}

void GtkBackend::nativeDestroy(WindowRecord& window) {
  killTimers(window.handle);
  WindowWidgets& widgets = widgetsOf(window);
  GtkWidget* outer = widgets.toplevel ? widgets.toplevel : widgets.body;
  forgetWidgets(window);
  if (!window.isBrowser)
    gtk_widget_destroy(outer);
  else if (const WebEngine* web = loadedWebEngine())  // a browser exists: so does the engine
    web->releaseView(outer, widgets);
}

// The widgets no longer lead to the window, and its paint will not come.
void GtkBackend::forgetWidgets(WindowRecord& window) {
  WindowWidgets& widgets = widgetsOf(window);
  if (widgets.paintSource) g_source_remove(widgets.paintSource);
  widgets.paintSource = 0;
  if (widgets.changeSource) g_source_remove(widgets.changeSource);
  widgets.changeSource = 0;
  for (GtkWidget* widget : {widgets.toplevel, widgets.body, widgets.canvas, widgets.editor})
    if (widget) tagWidget(widget, 0);
  if (window.isBrowser) g_signal_handlers_disconnect_by_data(widgets.body, this);
}

void GtkBackend::nativeReparent(WindowRecord& window, WindowHandle) {
  detach(window);
  attach(window);
  g_object_unref(widgetsOf(window).body);
}

void GtkBackend::nativeShow(WindowRecord& window) { applyVisibility(window); }

void GtkBackend::nativePlace(WindowRecord& window) {
  WindowWidgets& widgets = widgetsOf(window);
  widgets.followsSystemPosition = false;
  const Rect& rect = window.rect;
  if (widgets.toplevel) {
    gtk_window_move(GTK_WINDOW(widgets.toplevel), rect.left, rect.top);
    gtk_window_resize(GTK_WINDOW(widgets.toplevel), std::max(rect.width, 1), std::max(rect.height, 1));
  } else {
    gtk_widget_queue_resize(widgets.body);
  }
}

void GtkBackend::nativeCaption(WindowRecord& window) {
  if (GtkWidget* toplevel = widgetsOf(window).toplevel)
    gtk_window_set_title(GTK_WINDOW(toplevel), gbkToUtf8(window.caption).c_str());
}

void GtkBackend::nativeTopmost(WindowRecord& window) {
  if (GtkWidget* toplevel = widgetsOf(window).toplevel)
    gtk_window_set_keep_above(GTK_WINDOW(toplevel), window.topmost);
}

// --- Where the body sits ------------------------------------------------------------

// Puts the body where the window's parent says: into the parent's overlay, or
// into a new undecorated GtkWindow for a top-level window.
void GtkBackend::attach(WindowRecord& window) {
  if (window.parent) {
    gtk_overlay_add_overlay(GTK_OVERLAY(widgetsOf(*find(window.parent)).body), widgetsOf(window).body);
  } else {
    makeToplevel(window);
  }
  applyVisibility(window);
}

void GtkBackend::makeToplevel(WindowRecord& window) {
  WindowWidgets& widgets = widgetsOf(window);
  GtkWidget* toplevel = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  widgets.toplevel = toplevel;
  tagWidget(toplevel, window.handle);
  gtk_window_set_decorated(GTK_WINDOW(toplevel), FALSE);
  gtk_window_set_title(GTK_WINDOW(toplevel), gbkToUtf8(window.caption).c_str());
  gtk_window_set_keep_above(GTK_WINDOW(toplevel), window.topmost);
  // Placed where asked even without a window manager: the position is given
  // before the window is first shown, and GTK passes it on as the user's.
  const Rect& rect = window.rect;
  gtk_window_move(GTK_WINDOW(toplevel), rect.left, rect.top);
  gtk_window_set_default_size(GTK_WINDOW(toplevel), std::max(rect.width, 1), std::max(rect.height, 1));
  gtk_window_resize(GTK_WINDOW(toplevel), std::max(rect.width, 1), std::max(rect.height, 1));
  gtk_widget_add_events(toplevel, GDK_FOCUS_CHANGE_MASK | GDK_STRUCTURE_MASK | GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK);
  g_signal_connect(toplevel, "delete-event", G_CALLBACK(Events::onDelete), this);
  g_signal_connect(toplevel, "configure-event", G_CALLBACK(Events::onConfigure), this);
  g_signal_connect(toplevel, "focus-in-event", G_CALLBACK(Events::onFocusIn), this);
  g_signal_connect(toplevel, "focus-out-event", G_CALLBACK(Events::onFocusOut), this);
  g_signal_connect(toplevel, "key-press-event", G_CALLBACK(Events::onKeyPress), this);
  g_signal_connect(toplevel, "key-release-event", G_CALLBACK(Events::onKeyRelease), this);
  g_signal_connect(toplevel, "destroy", G_CALLBACK(Events::onToplevelDestroyed), this);
  g_signal_connect(toplevel, "window-state-event", G_CALLBACK(Events::onWindowState), this);
  gtk_container_add(GTK_CONTAINER(toplevel), widgets.body);
}

// Takes the body out of its container (keeping it alive) and drops the
// GtkWindow of a top-level window.
void GtkBackend::detach(WindowRecord& window) {
  WindowWidgets& widgets = widgetsOf(window);
  g_object_ref(widgets.body);
  gtk_container_remove(GTK_CONTAINER(gtk_widget_get_parent(widgets.body)), widgets.body);
  if (widgets.toplevel) {
    GtkWidget* toplevel = widgets.toplevel;
    widgets.toplevel = nullptr;
    tagWidget(toplevel, 0);
    gtk_widget_destroy(toplevel);
  }
}

void GtkBackend::applyVisibility(WindowRecord& window) {
  WindowWidgets& widgets = widgetsOf(window);
  if (widgets.toplevel) {
    gtk_widget_show(widgets.body);
    gtk_widget_set_visible(widgets.toplevel, window.visible);
  } else {
    gtk_widget_set_visible(widgets.body, window.visible);
  }
}

gboolean GtkBackend::Events::onChildPosition(GtkOverlay*, GtkWidget* child, GdkRectangle* allocation, gpointer self) {
  WindowRecord* window = windowOf(backendOf(self), child);
  if (!window) return FALSE;
  int minimumWidth = 0, minimumHeight = 0;
  gtk_widget_get_preferred_width(child, &minimumWidth, nullptr);
  gtk_widget_get_preferred_height(child, &minimumHeight, nullptr);
  *allocation = {window->rect.left, window->rect.top, std::max(window->rect.width, minimumWidth),
                 std::max(window->rect.height, minimumHeight)};
  return TRUE;
}

// --- Top-level state --------------------------------------------------------------------

void GtkBackend::minimizeWindow(WindowHandle handle) {
  requireUi("minimizeWindow");
  WindowRecord* window = find(handle);
  if (window && !window->isNativeControl() && widgetsOf(*window).toplevel)
    gtk_window_iconify(GTK_WINDOW(widgetsOf(*window).toplevel));
}

// A top-level window is presented, and the window system's focus events bring
// SetFocus and KillFocus; a child only takes the focus inside its top-level
// window, which the procedures do not hear of.
void GtkBackend::focusWindow(WindowHandle handle) {
  requireUi("focusWindow");
  WindowRecord* window = find(handle);
  if (!window) return;
  WindowWidgets& widgets = widgetsOf(*window);
  if (widgets.toplevel) {
    gtk_window_set_focus(GTK_WINDOW(widgets.toplevel), nullptr);  // no child keeps the keys
    gtk_window_present(GTK_WINDOW(widgets.toplevel));
    return;
  }
  GtkWidget* target = window->isEdit ? widgets.editor : window->isBrowser ? widgets.body : widgets.canvas;
  gtk_widget_set_can_focus(target, TRUE);
  gtk_widget_grab_focus(target);
  if (const WebEngine* web = loadedWebEngine(); web && window->isBrowser) web->focusMovieOf(target);
}

// --- Top-level events ---------------------------------------------------------------------

// The window's position is the program's own, except after the window
// system's move or resize loop took the window: from then on the position
// follows the configure events (GDK gives them in root coordinates) until the
// program places the window again. A window manager's reports while it maps
// and frames a window are not always where the window ends up, so they are
// not followed otherwise.
gboolean GtkBackend::Events::onConfigure(GtkWidget* toplevel, GdkEventConfigure* event, gpointer self) {
  WindowRecord* window = windowOf(backendOf(self), toplevel);
  if (window && widgetsOf(*window).followsSystemPosition) {
    window->rect.left = event->x;
    window->rect.top = event->y;
  }
  return FALSE;
}

gboolean GtkBackend::Events::onDelete(GtkWidget* toplevel, GdkEvent*, gpointer self) {
  if (WindowRecord* window = windowOf(backendOf(self), toplevel))
    backendOf(self)->sendMessage(window->handle, msg::Close, 0, 0);
  return TRUE;  // the procedure decides; GTK must not destroy the window itself
}

gboolean GtkBackend::Events::onFocusIn(GtkWidget* toplevel, GdkEventFocus*, gpointer self) {
  if (WindowRecord* window = windowOf(backendOf(self), toplevel))
    backendOf(self)->sendMessage(window->handle, msg::SetFocus, 0, 0);
  return FALSE;
}

gboolean GtkBackend::Events::onFocusOut(GtkWidget* toplevel, GdkEventFocus*, gpointer self) {
  backendOf(self)->forgetHeldKeys();
  if (WindowRecord* window = windowOf(backendOf(self), toplevel))
    backendOf(self)->sendMessage(window->handle, msg::KillFocus, 0, 0);
  return FALSE;
}

// Someone other than destroyWindow destroyed the GtkWindow (another client
// destroyed the X window): the window is gone, so its procedure hears it.
void GtkBackend::Events::onToplevelDestroyed(GtkWidget* toplevel, gpointer self) {
  WindowRecord* window = windowOf(backendOf(self), toplevel);
  if (!window) return;
  tagWidget(toplevel, 0);
  widgetsOf(*window).toplevel = nullptr;  // nativeDestroy then destroys only the body
  backendOf(self)->destroyWindow(window->handle);
}

// A minimised window's movies pause; only the engine knows them, and
// without it there are none.
gboolean GtkBackend::Events::onWindowState(GtkWidget* toplevel, GdkEventWindowState* event, gpointer self) {
  if (!(event->changed_mask & GDK_WINDOW_STATE_ICONIFIED)) return FALSE;
  const WebEngine* web = loadedWebEngine();
  if (const WindowRecord* window = windowOf(backendOf(self), toplevel); web && window)
    web->restBrowsers(backendOf(self), *window, (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0);
  return FALSE;
}

}  // namespace gb::platform
