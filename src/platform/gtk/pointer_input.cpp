// Mouse input on the canvases, cursors, and the window system's move and
// resize loops.
#include <cstring>

#include "platform/gtk/gtk_events.h"

namespace gb::platform {
namespace {
GtkBackend* backendOf(gpointer self) { return static_cast<GtkBackend*>(self); }

struct CursorName {
  CursorShape shape;
  const char* name;
};
constexpr CursorName kCursorNames[] = {
    {CursorShape::Arrow, "default"},       {CursorShape::SizeWE, "ew-resize"},     {CursorShape::SizeNS, "ns-resize"},
    {CursorShape::SizeNWSE, "nwse-resize"}, {CursorShape::SizeNESW, "nesw-resize"},
};

struct DragEdge {
  int hitTestCode;
  GdkWindowEdge edge;
};
constexpr DragEdge kDragEdges[] = {
    {msg::HitLeft, GDK_WINDOW_EDGE_WEST},          {msg::HitRight, GDK_WINDOW_EDGE_EAST},
    {msg::HitTop, GDK_WINDOW_EDGE_NORTH},          {msg::HitTopLeft, GDK_WINDOW_EDGE_NORTH_WEST},
    {msg::HitTopRight, GDK_WINDOW_EDGE_NORTH_EAST}, {msg::HitBottom, GDK_WINDOW_EDGE_SOUTH},
    {msg::HitBottomLeft, GDK_WINDOW_EDGE_SOUTH_WEST}, {msg::HitBottomRight, GDK_WINDOW_EDGE_SOUTH_EAST},
};

GdkCursor* cursorFor(GdkDisplay* display, CursorShape shape) {
  for (const CursorName& entry : kCursorNames)
    if (entry.shape == shape) return gdk_cursor_new_from_name(display, entry.name);
  return nullptr;
}

GdkDevice* pointerDevice() {
  return gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
}
}  // namespace

// --- Mouse messages -------------------------------------------------------------------

// Without a capture the window under the pointer gets the mouse, as the window
// procedures expect; GTK would keep sending to the pressed window while a
// button is down, so such events are redirected here.
WindowRecord* GtkBackend::Events::windowUnderPointer(GtkBackend* backend, GdkDevice* device, int& x, int& y) {
  if (!device) return nullptr;
  GdkWindow* under = gdk_device_get_window_at_position(device, &x, &y);
  if (!under) return nullptr;
  gpointer widget = nullptr;
  gdk_window_get_user_data(under, &widget);
  WindowRecord* window = widget ? windowOf(backend, GTK_WIDGET(widget)) : nullptr;
  return window && !window->isNativeControl() && widgetsOf(*window).canvas == widget ? window : nullptr;
}

gboolean GtkBackend::Events::onMotion(GtkWidget* canvas, GdkEventMotion* event, gpointer self) {
  GtkBackend* backend = backendOf(self);
  WindowRecord* window = windowOf(backend, canvas);
  int x = static_cast<int>(event->x), y = static_cast<int>(event->y);
  if (window && (event->state & GDK_BUTTON1_MASK)) window = windowUnderPointer(backend, event->device, x, y);
  if (!window) return TRUE;
  const WindowHandle handle = window->handle;
  backend->cursorSetByProcedure_ = false;
  backend->sendMessage(handle, msg::MouseMove, 0, msg::pointParam(x, y));
  // Like the class cursor of a desktop window: back to the arrow unless the
  // procedure chose a shape for this move.
  if (WindowRecord* still = backend->find(handle); still && !backend->cursorSetByProcedure_)
    backend->applyCursor(*still, CursorShape::Arrow);
  return TRUE;
}

gboolean GtkBackend::Events::onButtonPress(GtkWidget* canvas, GdkEventButton* event, gpointer self) {
  GtkBackend* backend = backendOf(self);
  WindowRecord* window = windowOf(backend, canvas);
  // GTK's own double-press event is ignored: the click counter has already
  // turned the second press into the double click.
  if (!window || event->button != 1 || event->type != GDK_BUTTON_PRESS) return TRUE;
  const int x = static_cast<int>(event->x), y = static_cast<int>(event->y);
  backend->lastPressTime_ = event->time;
  const bool paired = backend->clicks_.press(window->handle, event->time, x, y) == ClickCounter::Press::Double;
  backend->sendMessage(window->handle, paired ? msg::LeftButtonDoubleClick : msg::LeftButtonDown, 0,
                       msg::pointParam(x, y));
  return TRUE;
}

gboolean GtkBackend::Events::onButtonRelease(GtkWidget* canvas, GdkEventButton* event, gpointer self) {
  GtkBackend* backend = backendOf(self);
  if (event->button != 1 || !windowOf(backend, canvas)) return TRUE;
  int x = 0, y = 0;
  if (WindowRecord* window = windowUnderPointer(backend, event->device, x, y))
    backend->sendMessage(window->handle, msg::LeftButtonUp, 0, msg::pointParam(x, y));
  return TRUE;
}

// --- Cursors and the system's loops ------------------------------------------------------

void GtkBackend::setCursor(WindowHandle handle, CursorShape shape) {
  requireUi("setCursor");
  WindowRecord* window = find(handle);
  if (!window || window->isNativeControl()) return;
  cursorSetByProcedure_ = true;
  applyCursor(*window, shape);
}

void GtkBackend::applyCursor(WindowRecord& window, CursorShape shape) {
  WindowWidgets& widgets = widgetsOf(window);
  if (widgets.cursor == shape) return;
  GdkWindow* native = gtk_widget_get_window(widgets.canvas);
  if (!native) return;
  widgets.cursor = shape;
  GdkCursor* cursor = cursorFor(gdk_window_get_display(native), shape);
  gdk_window_set_cursor(native, cursor);
  if (cursor) g_object_unref(cursor);
}

void GtkBackend::beginSystemDrag(WindowHandle handle, int hitTestCode) {
  requireUi("beginSystemDrag");
  WindowRecord* window = find(handle);
  if (!window || window->isNativeControl()) return;
  WindowWidgets& widgets = widgetsOf(*window);
  if (!widgets.toplevel) return;  // child windows do not move on their own
  GdkDevice* pointer = pointerDevice();
  int x = 0, y = 0;
  if (pointer) gdk_device_get_position(pointer, nullptr, &x, &y);
  std::uint32_t time = gtk_get_current_event_time();
  if (time == GDK_CURRENT_TIME) time = lastPressTime_;
  widgets.followsSystemPosition = true;
  if (hitTestCode == msg::HitCaption) {
    gtk_window_begin_move_drag(GTK_WINDOW(widgets.toplevel), 1, x, y, time);
    return;
  }
  for (const DragEdge& entry : kDragEdges)
    if (entry.hitTestCode == hitTestCode)
      gtk_window_begin_resize_drag(GTK_WINDOW(widgets.toplevel), entry.edge, 1, x, y, time);
}

}  // namespace gb::platform
