// The backing surfaces on screen: the draw signal blits them, present()
// queues a redraw, and the tree's wanted paints are delivered from an idle
// source, only to mapped windows.
#include "platform/gtk/accessible_canvas.h"
#include "platform/gtk/gtk_events.h"

namespace gb::platform {
namespace {
GtkBackend* backendOf(gpointer self) { return static_cast<GtkBackend*>(self); }

struct PaintSource {
  GtkBackend* backend;
  WindowHandle window;
};
}  // namespace

void GtkBackend::present(WindowHandle handle, const Rect& area) {
  requireUi("present");
  WindowRecord* window = find(handle);
  if (!window || window->isNativeControl()) return;
  gtk_widget_queue_draw_area(widgetsOf(*window).canvas, area.left, area.top, area.width, area.height);
  canvasChanged(widgetsOf(*window).canvas);  // a control was painted: tools that look hear of it
}

void GtkBackend::nativePaintDue(WindowRecord& window) {
  WindowWidgets& widgets = widgetsOf(window);
  if (widgets.paintSource) return;
  // Ahead of GTK's own redraw, so the first frame already shows the picture.
  widgets.paintSource = g_idle_add_full(G_PRIORITY_HIGH_IDLE, Events::deliverPaint,
                                        new PaintSource{this, window.handle},
                                        [](gpointer data) { delete static_cast<PaintSource*>(data); });
}

// A window that is not showing keeps its paint wanted; the tree asks again
// when the window comes on screen.
gboolean GtkBackend::Events::deliverPaint(gpointer data) {
  auto* source = static_cast<PaintSource*>(data);
  WindowRecord* window = source->backend->find(source->window);
  if (!window) return G_SOURCE_REMOVE;
  widgetsOf(*window).paintSource = 0;
  source->backend->deliverPaint(source->window);
  return G_SOURCE_REMOVE;
}

gboolean GtkBackend::Events::onDraw(GtkWidget* canvas, cairo_t* cr, gpointer self) {
  WindowRecord* window = windowOf(backendOf(self), canvas);
  if (!window) return FALSE;
  cairo_set_source_surface(cr, window->surface->get(), 0, 0);
  cairo_paint(cr);
  return TRUE;
}

// Mapped again by the window system (restored from the task bar, say): the
// screen needs the picture again.
void GtkBackend::Events::onCanvasMapped(GtkWidget* canvas, gpointer self) {
  if (WindowRecord* window = windowOf(backendOf(self), canvas)) backendOf(self)->invalidate(window->handle);
}

// The window system changed a top-level window's size (its resize loop, or a
// window manager's placement): take it over as if the program had moved it.
void GtkBackend::Events::onCanvasAllocated(GtkWidget* canvas, GdkRectangle* allocation, gpointer self) {
  WindowRecord* window = windowOf(backendOf(self), canvas);
  if (!window || !widgetsOf(*window).toplevel) return;
  if (allocation->width == window->rect.width && allocation->height == window->rect.height) return;
  if (allocation->width <= 1 && allocation->height <= 1) return;  // not laid out yet
  window->rect.width = allocation->width;
  window->rect.height = allocation->height;
  backendOf(self)->sizeChanged(*window);
}

}  // namespace gb::platform
