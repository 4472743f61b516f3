#pragma once
// The GTK signal handlers of the backend, grouped by the file that holds them.
// Every widget of a window carries the window's handle, so a handler finds
// its record; user data is the backend.
#include <gtk/gtk.h>

#include "platform/gtk/gtk_backend.h"
#include "platform/gtk/window_widgets.h"

namespace gb::platform {

void tagWidget(GtkWidget* widget, WindowHandle handle);
WindowHandle handleOfWidget(GtkWidget* widget);
// A browser's view leaves the screen now and is destroyed once the signal
// under way has returned (window_placement.cpp).
void destroyViewLater(GtkWidget* view);

struct GtkBackend::TimerSource {
  GtkBackend* backend;
  WindowHandle window;
  std::uintptr_t id;
  guint source;
};

struct GtkBackend::Events {
  static WindowRecord* windowOf(GtkBackend* backend, GtkWidget* widget) {
    return backend->find(handleOfWidget(widget));
  }

  // window_placement.cpp: top-level windows and overlay children.
  static gboolean onChildPosition(GtkOverlay* body, GtkWidget* child, GdkRectangle* allocation, gpointer self);
  static gboolean onDelete(GtkWidget* toplevel, GdkEvent* event, gpointer self);
  static gboolean onConfigure(GtkWidget* toplevel, GdkEventConfigure* event, gpointer self);
  static gboolean onFocusIn(GtkWidget* toplevel, GdkEventFocus* event, gpointer self);
  static gboolean onFocusOut(GtkWidget* toplevel, GdkEventFocus* event, gpointer self);
  static void onToplevelDestroyed(GtkWidget* toplevel, gpointer self);
  // A minimised window's movies pause (the browser engine's restBrowsers).
  static gboolean onWindowState(GtkWidget* toplevel, GdkEventWindowState* event, gpointer self);

  // window_paint.cpp: the backing surface on screen.
  static gboolean onDraw(GtkWidget* canvas, cairo_t* cr, gpointer self);
  static void onCanvasAllocated(GtkWidget* canvas, GdkRectangle* allocation, gpointer self);
  static void onCanvasMapped(GtkWidget* canvas, gpointer self);
  static gboolean deliverPaint(gpointer source);

  // pointer_input.cpp: the mouse.
  static gboolean onMotion(GtkWidget* canvas, GdkEventMotion* event, gpointer self);
  static gboolean onButtonPress(GtkWidget* canvas, GdkEventButton* event, gpointer self);
  static gboolean onButtonRelease(GtkWidget* canvas, GdkEventButton* event, gpointer self);
  static WindowRecord* windowUnderPointer(GtkBackend* backend, GdkDevice* device, int& x, int& y);

  // key_input.cpp: keys of a top-level window.
  static gboolean onKeyPress(GtkWidget* toplevel, GdkEventKey* event, gpointer self);
  static gboolean onKeyRelease(GtkWidget* toplevel, GdkEventKey* event, gpointer self);

  // edit_forwarding.cpp: an edit's text changed.
  static void connectEdit(GtkBackend* backend, WindowWidgets& edit);
  static void onEditChanged(GtkWidget* editor, gpointer self);
  static void onEditBufferChanged(GtkTextBuffer* buffer, gpointer self);
  static gboolean deliverEditChange(gpointer source);
  static void reportEditChange(GtkBackend* backend, WindowHandle edit);

  // gtk_timers.cpp.
  static gboolean tick(gpointer timer);

  // window_accessibility.cpp: an ordinary window's canvas, whose accessible
  // object lists the window's controls, and a tool's action run from the loop.
  static GtkWidget* newCanvas(GtkBackend* backend, WindowHandle window);
  static gboolean deliverAccessibleAction(gpointer action);
};

}  // namespace gb::platform
