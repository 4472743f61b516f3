/*
 * Keeps a table of windows by handle and drives GTK 3 widgets for them behind a message interface:
 * each widget carries its window's handle, a GTK signal looks the window up again, and sendMessage
 * passes the event to the window's procedure. Procedures draw on a backing surface, which the draw
 * signal copies to the screen, and invalidate queues the paint message that asks for a new
 * picture. A procedure may destroy windows while it handles a message, so code that goes on
 * afterwards must find the window again by handle. Widget tags are cleared before widgets are
 * destroyed, which keeps late signals from reaching a window.
 */
#include "platform/gtk/window_system.h"

#include <algorithm>
#include <cstring>

#include "base/encoding.h"
#include "platform/gtk/edit_widget.h"

namespace gb::platform {
namespace {
constexpr const char* kHandleKey = "gb-window";

// The widget holds the handle's number, not a pointer to the record, so a signal that comes after
// the window is gone ends in a failed lookup instead of a dangling pointer. Tagging with 0 removes
// the entry.
void tagWidget(GtkWidget* widget, WindowHandle handle) {
  g_object_set_data(G_OBJECT(widget), kHandleKey, reinterpret_cast<gpointer>(handle));
}

// A widget that was never tagged, or whose tag was cleared, yields 0 just as a null widget does,
// and callers take 0 as no window.
WindowHandle handleOfWidget(GtkWidget* widget) {
  return widget ? reinterpret_cast<WindowHandle>(g_object_get_data(G_OBJECT(widget), kHandleKey)) : 0;
}

// A new backing surface starts white, like a fresh window before its first
// paint; contents of the old surface are carried over where they fit.
cairo_surface_t* newSurface(int width, int height, cairo_surface_t* previous) {
  // Cairo gives an error surface for a negative size, and a 0 by 0 one has no pixel to draw on;
  // the lower bound of 1 keeps the surface usable for a window of any requested size.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 1), std::max(height, 1));
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // Nothing is scaled: growing from 100x80 to 150x80 keeps the old picture at the left and leaves
  // the 50 new columns white, since the old surface counts as transparent outside its bounds.
  // Shrinking cuts off the right and bottom.
  if (previous) {
    cairo_set_source_surface(cr, previous, 0, 0);
    cairo_paint(cr);
  }
  cairo_destroy(cr);
  return surface;
}

// Pairs a cursor shape with the CSS cursor name that GDK looks up in the desktop's theme.
struct CursorName {
  CursorShape shape;
  const char* name;
};
constexpr CursorName kCursorNames[] = {
    {CursorShape::Arrow, "default"},       {CursorShape::SizeWE, "ew-resize"},     {CursorShape::SizeNS, "ns-resize"},
    {CursorShape::SizeNWSE, "nwse-resize"}, {CursorShape::SizeNESW, "nesw-resize"},
};

// Pairs a hit-test code with the window edge or corner that GTK should drag.
struct DragEdge {
  int hitTestCode;
  GdkWindowEdge edge;
};
// The four sides and four corners only; the caption code is missing on purpose, because
// beginSystemDrag handles it as a move rather than a resize.
constexpr DragEdge kDragEdges[] = {
    {msg::HitLeft, GDK_WINDOW_EDGE_WEST},          {msg::HitRight, GDK_WINDOW_EDGE_EAST},
    {msg::HitTop, GDK_WINDOW_EDGE_NORTH},          {msg::HitTopLeft, GDK_WINDOW_EDGE_NORTH_WEST},
    {msg::HitTopRight, GDK_WINDOW_EDGE_NORTH_EAST}, {msg::HitBottom, GDK_WINDOW_EDGE_SOUTH},
    {msg::HitBottomLeft, GDK_WINDOW_EDGE_SOUTH_WEST}, {msg::HitBottomRight, GDK_WINDOW_EDGE_SOUTH_EAST},
};

// The caller owns the returned cursor and must unref it. A null result, for a shape outside the
// table or a name the theme does not know, makes GDK use the parent window's cursor.
GdkCursor* cursorFor(GdkDisplay* display, CursorShape shape) {
  for (const CursorName& entry : kCursorNames)
    if (entry.shape == shape) return gdk_cursor_new_from_name(display, entry.name);
  return nullptr;
}

ClickCounter desktopClickCounter() {
  // These values hold when there is no settings object; otherwise g_object_get overwrites both
  // with the user's own time in milliseconds and distance in pixels.
  gint time = 400, distance = 5;
  if (GtkSettings* settings = gtk_settings_get_default())
    g_object_get(settings, "gtk-double-click-time", &time, "gtk-double-click-distance", &distance, nullptr);
  return ClickCounter(static_cast<std::uint32_t>(time), distance);
}

GdkDevice* pointerDevice() {
  return gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
}
}  // namespace

// The double-click settings are read once here, so a later change on the desktop does not reach
// the click counter.
WindowSystem::WindowSystem() : clicks_(desktopClickCounter()) {}

// Nobody hears from the windows any more: the sources go, the widgets go,
// the procedures are not called.
WindowSystem::~WindowSystem() {
  // A timer source holds a bare pointer to its Timer record, and a paint source one to its window,
  // so both kinds must leave the main loop before the tables free those records.
  for (auto& [key, timer] : timers_) g_source_remove(timer->source);
  // Top-level widgets are only gathered in this loop and destroyed after it, so that every
  // window's tags are already 0 when the first destroy signal fires. Otherwise onToplevelDestroyed
  // would find a window and call destroyWindow in the middle of the walk.
  std::vector<GtkWidget*> toplevels;
  for (auto& [handle, window] : windows_) {
    if (window->paintSource) g_source_remove(window->paintSource);
    for (GtkWidget* widget : {window->toplevel, window->body, window->canvas, window->editor})
      if (widget) tagWidget(widget, 0);
    if (window->toplevel) toplevels.push_back(window->toplevel);
  }
  // Child windows need no call of their own: their bodies sit in an ancestor's overlay and go with
  // its top-level widget.
  for (GtkWidget* toplevel : toplevels) gtk_widget_destroy(toplevel);
  for (auto& [handle, window] : windows_) {
    if (window->css) g_object_unref(window->css);
    if (window->surface) cairo_surface_destroy(window->surface);
    if (window->retiredSurface) cairo_surface_destroy(window->retiredSurface);
  }
}

// The pointer is good until the window is torn down, so it must not be kept across a message.
// Other windows coming or going do not move the record, since the table holds it through a
// unique_ptr.
NativeWindow* WindowSystem::find(WindowHandle window) const {
  auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : it->second.get();
}

// Gives null for an ordinary window as well as for an unknown handle, which is why the edit
// functions below do nothing, or return an empty result, when given the wrong kind of window.
NativeWindow* WindowSystem::findEdit(WindowHandle edit) const {
  NativeWindow* window = find(edit);
  return window && window->isEdit ? window : nullptr;
}

NativeWindow* WindowSystem::windowOf(GtkWidget* widget) const { return find(handleOfWidget(widget)); }

// Takes ownership and assigns the handle. Handles count upwards and are not handed out again after
// a window goes, so a stale one finds nothing rather than a newer window.
NativeWindow& WindowSystem::add(std::unique_ptr<NativeWindow> window) {
  window->system = this;
  window->handle = nextHandle_++;
  NativeWindow& added = *window;
  windows_.emplace(added.handle, std::move(window));
  return added;
}

// --- Creation, widgets and the tree ----------------------------------------

WindowHandle WindowSystem::createWindow(const WindowSpec& spec) {
  // An edit has no overlay role for child windows, so it is refused as a parent, as is a handle
  // that is no longer known. A parent of 0 asks for a top-level window.
  if (spec.parent && (!find(spec.parent) || find(spec.parent)->isEdit)) return 0;
  auto created = std::make_unique<NativeWindow>();
  created->parent = spec.parent;
  created->caption = spec.caption;
  created->rect = spec.rect;
  created->topmost = spec.topmost;
  if (spec.proc) created->proc = std::make_shared<const WindowProc>(spec.proc);
  NativeWindow& window = add(std::move(created));
  WindowHandle handle = window.handle;
  // The surface must exist before the widgets do, because onDraw uses it without checking for
  // null.
  window.surface = newSurface(spec.rect.width, spec.rect.height, nullptr);
  buildWindowWidgets(window);
  attach(window);
  if (window.parent) find(window.parent)->children.push_back(handle);
  // Shown only after its creation handler ran; a handler answering -1
  // cancels the creation.
  std::intptr_t result = sendMessage(handle, msg::Create, 0, 0);
  // The creation handler may itself have destroyed the window, and then the reference above is
  // dead; only the handle may be used from here on.
  if (!find(handle)) return 0;
  if (result == -1) {
    destroyWindow(handle);
    return 0;
  }
  if (spec.visible) showWindow(handle, true);
  return handle;
}

// The body is an overlay with the canvas as its main child, so the bodies of child windows can be
// stacked above the picture. The handlers get the WindowSystem as user data and learn which window
// is meant from the widget's tag.
void WindowSystem::buildWindowWidgets(NativeWindow& window) {
  window.body = gtk_overlay_new();
  window.canvas = gtk_drawing_area_new();
  // A drawing area receives no pointer events unless they are asked for, so the motion and button
  // handlers connected below would stay silent without this.
  gtk_widget_add_events(window.canvas,
                        GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK);
  gtk_container_add(GTK_CONTAINER(window.body), window.canvas);
  tagWidget(window.body, window.handle);
  tagWidget(window.canvas, window.handle);
  g_signal_connect(window.canvas, "draw", G_CALLBACK(onDraw), this);
  g_signal_connect(window.canvas, "size-allocate", G_CALLBACK(onCanvasAllocated), this);
  g_signal_connect(window.canvas, "map", G_CALLBACK(onCanvasMapped), this);
  g_signal_connect(window.canvas, "motion-notify-event", G_CALLBACK(onMotion), this);
  g_signal_connect(window.canvas, "button-press-event", G_CALLBACK(onButtonPress), this);
  g_signal_connect(window.canvas, "button-release-event", G_CALLBACK(onButtonRelease), this);
  g_signal_connect(window.body, "get-child-position", G_CALLBACK(onChildPosition), this);
  gtk_widget_show(window.canvas);
}

// Puts the body where the window's parent says: into the parent's overlay, or
// into a new undecorated GtkWindow for a top-level window.
void WindowSystem::attach(NativeWindow& window) {
  // The parent is looked up without a null check: callers must have checked it and set
  // window.parent before they come here.
  if (window.parent) {
    gtk_overlay_add_overlay(GTK_OVERLAY(find(window.parent)->body), window.body);
  } else {
    makeToplevel(window);
  }
  applyVisibility(window);
}

void WindowSystem::makeToplevel(NativeWindow& window) {
  GtkWidget* toplevel = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  // Whether toplevel is set is what the other methods go by to tell a top-level window from a
  // child, so it must be set here and cleared whenever the GtkWindow goes.
  window.toplevel = toplevel;
  tagWidget(toplevel, window.handle);
  gtk_window_set_decorated(GTK_WINDOW(toplevel), FALSE);
  // The caption is kept in GBK as the program gave it and converted only for GTK, which takes
  // UTF-8.
  gtk_window_set_title(GTK_WINDOW(toplevel), gbkToUtf8(window.caption).c_str());
  gtk_window_set_keep_above(GTK_WINDOW(toplevel), window.topmost);
  // Placed where asked even without a window manager: the position is given
  // before the window is first shown, and GTK passes it on as the user's.
  gtk_window_move(GTK_WINDOW(toplevel), window.rect.left, window.rect.top);
  // GTK does not accept a size below 1, so a window of 0x0 becomes 1x1 on screen while its rect
  // keeps the zeros.
  gtk_window_set_default_size(GTK_WINDOW(toplevel), std::max(window.rect.width, 1), std::max(window.rect.height, 1));
  gtk_window_resize(GTK_WINDOW(toplevel), std::max(window.rect.width, 1), std::max(window.rect.height, 1));
  gtk_widget_add_events(toplevel, GDK_FOCUS_CHANGE_MASK | GDK_STRUCTURE_MASK);
  g_signal_connect(toplevel, "delete-event", G_CALLBACK(onDelete), this);
  g_signal_connect(toplevel, "configure-event", G_CALLBACK(onConfigure), this);
  g_signal_connect(toplevel, "focus-in-event", G_CALLBACK(onFocusIn), this);
  g_signal_connect(toplevel, "focus-out-event", G_CALLBACK(onFocusOut), this);
  g_signal_connect(toplevel, "destroy", G_CALLBACK(onToplevelDestroyed), this);
  gtk_container_add(GTK_CONTAINER(toplevel), window.body);
}

// Takes the body out of its container (keeping it alive) and drops the
// GtkWindow of a top-level window.
void WindowSystem::detach(NativeWindow& window) {
  // Removing the body from its container drops the container's reference, which may be the last
  // one; this extra reference is handed to the caller, and setParent gives it back after attach.
  g_object_ref(window.body);
  gtk_container_remove(GTK_CONTAINER(gtk_widget_get_parent(window.body)), window.body);
  if (window.toplevel) {
    GtkWidget* toplevel = window.toplevel;
    // The pointer and the tag are cleared before the destroy call. Its destroy signal then finds
    // no window, and onToplevelDestroyed does not take a change of parent for the end of the
    // window.
    window.toplevel = nullptr;
    tagWidget(toplevel, 0);
    gtk_widget_destroy(toplevel);
  }
}

// For a top-level window the body stays shown and the GtkWindow alone is switched; a child has
// only its body to switch. The body is shown explicitly because it may have been hidden as a child
// before a change of parent.
void WindowSystem::applyVisibility(NativeWindow& window) {
  if (window.toplevel) {
    gtk_widget_show(window.body);
    gtk_widget_set_visible(window.toplevel, window.visible);
  } else {
    gtk_widget_set_visible(window.body, window.visible);
  }
}

void WindowSystem::setParent(WindowHandle child, WindowHandle newParent) {
  NativeWindow* window = find(child);
  NativeWindow* parentWindow = newParent ? find(newParent) : nullptr;
  if (!window || window->isEdit || (newParent && (!parentWindow || parentWindow->isEdit))) return;
  // Walks from the new parent up to the root. With B in A and C in B, putting A into C visits C, B
  // and then A, and is refused. A window given itself as parent is caught at the first step.
  for (WindowHandle up = newParent; up; up = find(up)->parent)
    if (up == child) return;  // a window cannot become its own descendant
  if (window->parent == newParent) return;
  if (NativeWindow* old = find(window->parent)) std::erase(old->children, child);
  // detach must run while toplevel still describes the old place, and attach after parent names
  // the new one, since each decides by that field what to do.
  detach(*window);
  window->parent = newParent;
  if (parentWindow) parentWindow->children.push_back(child);
  attach(*window);
  // Gives back the reference from detach, now that the new container holds one of its own.
  g_object_unref(window->body);
}

WindowHandle WindowSystem::parent(WindowHandle window) const {
  NativeWindow* found = find(window);
  return found ? found->parent : 0;
}

// --- Destruction ------------------------------------------------------------

void WindowSystem::destroyWindow(WindowHandle handle) {
  NativeWindow* window = find(handle);
  if (!window || window->destroying) return;
  // Set before the first message, so a procedure that calls destroyWindow on the same handle from
  // its Destroy handler returns at once instead of recursing.
  window->destroying = true;
  sendMessage(handle, msg::Destroy, 0, 0);
  // Children are destroyed in turn; a procedure may have destroyed some of
  // them already, so each is looked up afresh.
  if (NativeWindow* still = find(handle)) {
    // Works on a copy, because tearing down a child erases it from the parent's own list.
    std::vector<WindowHandle> children = still->children;
    for (WindowHandle child : children) destroyWindow(child);
  }
  sendMessage(handle, msg::NcDestroy, 0, 0);
  if (NativeWindow* still = find(handle)) tearDown(*still);
}

// Releases everything a window owns without sending a message. The pending paint source goes first
// because it holds a pointer to this record.
void WindowSystem::tearDown(NativeWindow& window) {
  killTimers(window.handle);
  if (window.paintSource) g_source_remove(window.paintSource);
  if (NativeWindow* parentWindow = find(window.parent)) std::erase(parentWindow->children, window.handle);
  // With the tags at 0, the destroy signal raised below finds no window and does not lead back
  // into destroyWindow.
  for (GtkWidget* widget : {window.toplevel, window.body, window.canvas, window.editor})
    if (widget) tagWidget(widget, 0);
  // Destroying the GtkWindow takes the body with it. A child, or a window whose GtkWindow is
  // already gone, has only the body left to destroy.
  gtk_widget_destroy(window.toplevel ? window.toplevel : window.body);
  if (window.css) g_object_unref(window.css);
  if (window.surface) cairo_surface_destroy(window.surface);
  if (window.retiredSurface) cairo_surface_destroy(window.retiredSurface);
  // This frees the record, so the reference passed in must not be used after it.
  windows_.erase(window.handle);
}

// --- Procedures and messages -----------------------------------------------

WindowProc WindowSystem::setWindowProc(WindowHandle handle, WindowProc proc) {
  NativeWindow* window = find(handle);
  if (!window) return {};
  WindowProc previous = window->proc ? *window->proc : WindowProc{};
  window->proc = proc ? std::make_shared<const WindowProc>(std::move(proc)) : nullptr;
  return previous;
}

std::intptr_t WindowSystem::sendMessage(WindowHandle handle, std::uint32_t message, std::uintptr_t wParam,
                                        std::intptr_t lParam) {
  NativeWindow* window = find(handle);
  if (!window) return 0;
  // This copy of the shared pointer keeps the procedure alive during the call, even if it replaces
  // itself through setWindowProc or destroys its own window.
  std::shared_ptr<const WindowProc> proc = window->proc;
  if (!proc) return defaultWindowProc(handle, message, wParam, lParam);
  return (*proc)(handle, message, wParam, lParam);
}

std::intptr_t WindowSystem::defaultWindowProc(WindowHandle handle, std::uint32_t message, std::uintptr_t,
                                              std::intptr_t) {
  // Close is the one message with a default effect: a window whose procedure does not handle it,
  // and passes it on here, is destroyed. Other messages answer 0, which also lets a creation go
  // ahead.
  if (message == msg::Close) destroyWindow(handle);
  return 0;
}

// --- Placement ----------------------------------------------------------------

void WindowSystem::setCaption(WindowHandle handle, const std::string& caption) {
  NativeWindow* window = find(handle);
  if (!window) return;
  if (window->isEdit) return setEditText(handle, caption);
  // Stored even for a child window, which has no title bar, because makeToplevel uses it if the
  // window later loses its parent.
  window->caption = caption;
  if (window->toplevel) gtk_window_set_title(GTK_WINDOW(window->toplevel), gbkToUtf8(caption).c_str());
}

std::string WindowSystem::caption(WindowHandle handle) const {
  NativeWindow* window = find(handle);
  if (!window) return {};
  return window->isEdit ? editWidgetText(*window) : window->caption;
}

void WindowSystem::showWindow(WindowHandle handle, bool visible) {
  NativeWindow* window = find(handle);
  if (!window || window->visible == visible) return;
  window->visible = visible;
  applyVisibility(*window);
}

bool WindowSystem::isVisible(WindowHandle handle) const {
  NativeWindow* window = find(handle);
  return window && window->visible;
}

void WindowSystem::moveWindow(WindowHandle handle, const Rect& rect, bool repaint) {
  NativeWindow* window = find(handle);
  if (!window) return;
  // Compared before the rect is overwritten. A new size always leads to a paint through
  // sizeChanged, so repaint matters only when the size stays the same.
  bool resized = rect.width != window->rect.width || rect.height != window->rect.height;
  // Stored before GTK is told, so that the allocation which follows matches the rect and
  // onCanvasAllocated does not report the same size a second time.
  window->rect = rect;
  window->followsSystemPosition = false;
  if (window->toplevel) {
    gtk_window_move(GTK_WINDOW(window->toplevel), rect.left, rect.top);
    gtk_window_resize(GTK_WINDOW(window->toplevel), std::max(rect.width, 1), std::max(rect.height, 1));
  } else {
    // A child is not moved directly: the parent overlay lays it out again and asks
    // onChildPosition, which reads the new rect.
    gtk_widget_queue_resize(window->body);
  }
  if (resized && !window->isEdit) {
    sizeChanged(*window);
  } else if (repaint) {
    invalidate(handle);
  }
}

// The window got a new size (from moveWindow or the window system): a new
// backing surface, msg::Size, and a paint, since the old picture no longer fits.
void WindowSystem::sizeChanged(NativeWindow& window) {
  // Copied because the Size handler may destroy the window; invalidate then looks the handle up
  // and does nothing if it is gone.
  WindowHandle handle = window.handle;
  resizeSurface(window, window.rect.width, window.rect.height);
  // Width goes into the low 16 bits and height into the high 16: 800x600 is sent as 0x02580320,
  // with 0x0258 for 600 and 0x0320 for 800.
  sendMessage(handle, msg::Size, 0,
              static_cast<std::intptr_t>((static_cast<std::uint32_t>(window.rect.height & 0xFFFF) << 16) |
                                         static_cast<std::uint32_t>(window.rect.width & 0xFFFF)));
  invalidate(handle);
}

void WindowSystem::resizeSurface(NativeWindow& window, int width, int height) {
  // surface() hands out a bare pointer, and a procedure may be drawing on it when a resize comes.
  // The replaced surface is therefore kept for one more resize: after going from A to B to C, C is
  // current, B is retired and A is freed. A pointer held across two resizes is dead.
  if (window.retiredSurface) cairo_surface_destroy(window.retiredSurface);
  window.retiredSurface = window.surface;
  window.surface = newSurface(width, height, window.retiredSurface);
}

Rect WindowSystem::windowRect(WindowHandle handle) const {
  NativeWindow* window = find(handle);
  if (!window) return {};
  Rect rect = window->rect;
  // A child's rect is relative to its parent, so the offsets of the ancestors are added up: a
  // window at 10,20 inside one at 30,40 inside a top-level at 100,200 is reported at 140,260. The
  // size is left alone, and an unknown handle gives an empty rect.
  for (NativeWindow* up = find(window->parent); up; up = find(up->parent)) {
    rect.left += up->rect.left;
    rect.top += up->rect.top;
  }
  return rect;
}

void WindowSystem::setTopmost(WindowHandle handle, bool topmost) {
  NativeWindow* window = find(handle);
  if (!window) return;
  // Remembered for a child too, so that it takes effect if the window becomes a top-level one.
  window->topmost = topmost;
  if (window->toplevel) gtk_window_set_keep_above(GTK_WINDOW(window->toplevel), topmost);
}

void WindowSystem::minimizeWindow(WindowHandle handle) {
  NativeWindow* window = find(handle);
  if (window && window->toplevel) gtk_window_iconify(GTK_WINDOW(window->toplevel));
}

void WindowSystem::focusWindow(WindowHandle handle) {
  NativeWindow* window = find(handle);
  if (!window) return;
  // Presenting raises the window and asks the window system for the focus; SetFocus is sent only
  // when onFocusIn reports it. A child merely becomes the focus widget of its top-level window and
  // gets no message.
  if (window->toplevel) {
    gtk_window_present(GTK_WINDOW(window->toplevel));
    return;
  }
  GtkWidget* target = window->isEdit ? window->editor : window->canvas;
  gtk_widget_set_can_focus(target, TRUE);
  gtk_widget_grab_focus(target);
}

// --- Painting -----------------------------------------------------------------

cairo_surface_t* WindowSystem::surface(WindowHandle handle) {
  NativeWindow* window = find(handle);
  return window ? window->surface : nullptr;
}

// Copies nothing by itself: it marks the area, given in canvas coordinates, for GTK's next draw,
// which takes the picture from the surface. No Paint message is sent.
void WindowSystem::present(WindowHandle handle, const Rect& area) {
  NativeWindow* window = find(handle);
  if (window && window->canvas) gtk_widget_queue_draw_area(window->canvas, area.left, area.top, area.width, area.height);
}

// Asking several times before the main loop is idle gives one Paint message, since a pending
// source is reused. Edits are left out because they draw themselves through their own widgets.
void WindowSystem::invalidate(WindowHandle handle) {
  NativeWindow* window = find(handle);
  if (!window || window->isEdit) return;
  window->paintWanted = true;
  // Ahead of GTK's own redraw, so the first frame already shows the picture.
  if (!window->paintSource) window->paintSource = g_idle_add_full(G_PRIORITY_HIGH_IDLE, sendPaint, window, nullptr);
}

gboolean WindowSystem::sendPaint(gpointer data) {
  auto* window = static_cast<NativeWindow*>(data);
  // The source ends when this function returns, so its id is cleared first. A Paint handler that
  // calls invalidate then gets a new source, and a teardown during the message does not remove
  // this one.
  window->paintSource = 0;
  // A hidden window paints when it is shown (onCanvasMapped).
  if (!gtk_widget_get_mapped(window->canvas)) return G_SOURCE_REMOVE;
  window->paintWanted = false;
  // The procedure may destroy the window here, so the record is not touched after the message.
  window->system->sendMessage(window->handle, msg::Paint, 0, 0);
  return G_SOURCE_REMOVE;
}

gboolean WindowSystem::onDraw(GtkWidget* canvas, cairo_t* cr, gpointer self) {
  NativeWindow* window = static_cast<WindowSystem*>(self)->windowOf(canvas);
  if (!window) return FALSE;
  // The surface lies one to one on the canvas from its top left corner, and GTK has already
  // clipped the context to the area that needs drawing.
  cairo_set_source_surface(cr, window->surface, 0, 0);
  cairo_paint(cr);
  return TRUE;
}

void WindowSystem::onCanvasMapped(GtkWidget* canvas, gpointer self) {
  NativeWindow* window = static_cast<WindowSystem*>(self)->windowOf(canvas);
  if (window) window->system->invalidate(window->handle);
}

// The window system changed a top-level window's size (its resize loop, or a
// window manager's placement): take it over as if the program had moved it.
void WindowSystem::onCanvasAllocated(GtkWidget* canvas, GdkRectangle* allocation, gpointer self) {
  NativeWindow* window = static_cast<WindowSystem*>(self)->windowOf(canvas);
  // Only a top-level window can be resized from outside; a child's size is the program's, even
  // when GTK allocates more to meet the widget's minimum.
  if (!window || !window->toplevel) return;
  // Allocations that merely confirm a size set by moveWindow stop here, which keeps a Size message
  // from being sent twice.
  if (allocation->width == window->rect.width && allocation->height == window->rect.height) return;
  if (allocation->width <= 1 && allocation->height <= 1) return;  // not laid out yet
  window->rect.width = allocation->width;
  window->rect.height = allocation->height;
  window->system->sizeChanged(*window);
}

// Answers the overlay's question where a child goes. A rect of 50x10 with a minimum height of 24
// is allocated 50x24, because GTK widgets cannot be given less than their minimum, while the
// stored rect keeps the 10. Returning FALSE leaves an unknown child to the overlay's own layout.
gboolean WindowSystem::onChildPosition(GtkOverlay*, GtkWidget* child, GdkRectangle* allocation, gpointer self) {
  NativeWindow* window = static_cast<WindowSystem*>(self)->windowOf(child);
  if (!window) return FALSE;
  int minimumWidth = 0, minimumHeight = 0;
  gtk_widget_get_preferred_width(child, &minimumWidth, nullptr);
  gtk_widget_get_preferred_height(child, &minimumHeight, nullptr);
  *allocation = {window->rect.left, window->rect.top, std::max(window->rect.width, minimumWidth),
                 std::max(window->rect.height, minimumHeight)};
  return TRUE;
}

// The window's position is the program's own, except after the window
// system's move or resize loop took the window: from then on the position
// follows the configure events (GDK gives them in root coordinates) until the
// program places the window again. A window manager's reports while it maps
// and frames a window are not always where the window ends up, so they are
// not followed otherwise.
gboolean WindowSystem::onConfigure(GtkWidget* toplevel, GdkEventConfigure* event, gpointer self) {
  NativeWindow* window = static_cast<WindowSystem*>(self)->windowOf(toplevel);
  if (window && window->followsSystemPosition) {
    window->rect.left = event->x;
    window->rect.top = event->y;
  }
  return FALSE;
}

// --- Mouse, focus, close ---------------------------------------------------------

// Without a capture the window under the pointer gets the mouse, as the window
// procedures expect; GTK would keep sending to the pressed window while a
// button is down, so such events are redirected here.
NativeWindow* WindowSystem::windowUnderPointer(GdkDevice* device, int& x, int& y) const {
  if (!device) return nullptr;
  // Gives null when the pointer is over no window of this program, and otherwise sets x and y
  // relative to the window found, so they replace the coordinates of the canvas that got the
  // event.
  GdkWindow* under = gdk_device_get_window_at_position(device, &x, &y);
  if (!under) return nullptr;
  gpointer widget = nullptr;
  gdk_window_get_user_data(under, &widget);
  NativeWindow* window = widget ? windowOf(GTK_WIDGET(widget)) : nullptr;
  // Only a canvas counts as a hit. Over the text widget of an edit the result is null, so no mouse
  // message is made up for it.
  return window && window->canvas == widget ? window : nullptr;
}

gboolean WindowSystem::onMotion(GtkWidget* canvas, GdkEventMotion* event, gpointer self) {
  auto* system = static_cast<WindowSystem*>(self);
  NativeWindow* window = system->windowOf(canvas);
  int x = static_cast<int>(event->x), y = static_cast<int>(event->y);
  // Only a drag with the left button needs the lookup; without it GTK already delivers the motion
  // to the canvas under the pointer.
  if (window && (event->state & GDK_BUTTON1_MASK)) window = system->windowUnderPointer(event->device, x, y);
  if (!window) return TRUE;
  WindowHandle handle = window->handle;
  // Cleared before the message and set by setCursor, so the check below tells whether the
  // procedure chose a shape during this very move.
  system->cursorSetByProcedure_ = false;
  system->sendMessage(handle, msg::MouseMove, 0, msg::pointParam(x, y));
  // Like the class cursor of a desktop window: back to the arrow unless the
  // procedure chose a shape for this move.
  if (NativeWindow* still = system->find(handle); still && !system->cursorSetByProcedure_)
    system->applyCursor(*still, CursorShape::Arrow);
  return TRUE;
}

gboolean WindowSystem::onButtonPress(GtkWidget* canvas, GdkEventButton* event, gpointer self) {
  auto* system = static_cast<WindowSystem*>(self);
  NativeWindow* window = system->windowOf(canvas);
  // GTK's own double-press event is ignored: the click counter has already
  // turned the second press into the double click.
  if (!window || event->button != 1 || event->type != GDK_BUTTON_PRESS) return TRUE;
  int x = static_cast<int>(event->x), y = static_cast<int>(event->y);
  // Kept for beginSystemDrag, which may run when GTK no longer has a current event to take the
  // time from.
  system->lastPressTime_ = event->time;
  // The counter must see each press exactly once and in order, since it pairs a press with the one
  // before by window, time and distance.
  bool paired = system->clicks_.press(window->handle, event->time, x, y) == ClickCounter::Press::Double;
  system->sendMessage(window->handle, paired ? msg::LeftButtonDoubleClick : msg::LeftButtonDown, 0,
                      msg::pointParam(x, y));
  return TRUE;
}

gboolean WindowSystem::onButtonRelease(GtkWidget* canvas, GdkEventButton* event, gpointer self) {
  auto* system = static_cast<WindowSystem*>(self);
  // The pressed canvas is checked only for still belonging to a window; the message goes to the
  // canvas under the pointer, which may be another one. A release over no canvas sends nothing, so
  // a procedure cannot count on a LeftButtonUp for each LeftButtonDown.
  if (event->button != 1 || !system->windowOf(canvas)) return TRUE;
  int x = 0, y = 0;
  NativeWindow* window = system->windowUnderPointer(event->device, x, y);
  if (window) system->sendMessage(window->handle, msg::LeftButtonUp, 0, msg::pointParam(x, y));
  return TRUE;
}

gboolean WindowSystem::onDelete(GtkWidget* toplevel, GdkEvent*, gpointer self) {
  auto* system = static_cast<WindowSystem*>(self);
  if (NativeWindow* window = system->windowOf(toplevel)) system->sendMessage(window->handle, msg::Close, 0, 0);
  return TRUE;  // the procedure decides; GTK must not destroy the window itself
}

gboolean WindowSystem::onFocusIn(GtkWidget* toplevel, GdkEventFocus*, gpointer self) {
  auto* system = static_cast<WindowSystem*>(self);
  if (NativeWindow* window = system->windowOf(toplevel)) system->sendMessage(window->handle, msg::SetFocus, 0, 0);
  // FALSE lets GTK's own handler run as well, which passes the focus on to the widget inside the
  // window.
  return FALSE;
}

gboolean WindowSystem::onFocusOut(GtkWidget* toplevel, GdkEventFocus*, gpointer self) {
  auto* system = static_cast<WindowSystem*>(self);
  if (NativeWindow* window = system->windowOf(toplevel)) system->sendMessage(window->handle, msg::KillFocus, 0, 0);
  return FALSE;
}

// Someone other than destroyWindow destroyed the GtkWindow (another client
// destroyed the X window): the window is gone, so its procedure hears it.
void WindowSystem::onToplevelDestroyed(GtkWidget* toplevel, gpointer self) {
  auto* system = static_cast<WindowSystem*>(self);
  NativeWindow* window = system->windowOf(toplevel);
  // Widgets that this class destroys itself were untagged beforehand and stop here; only a
  // destruction from outside goes on.
  if (!window) return;
  tagWidget(toplevel, 0);
  window->toplevel = nullptr;  // tearDown then destroys only the body
  system->destroyWindow(window->handle);
}

// --- Cursors and the system's loops ----------------------------------------------

void WindowSystem::setCursor(WindowHandle handle, CursorShape shape) {
  NativeWindow* window = find(handle);
  if (!window || window->isEdit) return;
  cursorSetByProcedure_ = true;
  applyCursor(*window, shape);
}

void WindowSystem::applyCursor(NativeWindow& window, CursorShape shape) {
  // onMotion asks for the arrow after nearly every move, so an unchanged shape returns early and
  // spares a new cursor each time.
  if (window.cursor == shape) return;
  GdkWindow* native = gtk_widget_get_window(window.canvas);
  // Before the canvas is realised it has no GDK window. The shape is recorded only after this
  // check, so a later call tries again.
  if (!native) return;
  window.cursor = shape;
  GdkCursor* cursor = cursorFor(gdk_window_get_display(native), shape);
  gdk_window_set_cursor(native, cursor);
  // The GDK window holds its own reference, so the one from cursorFor is dropped here.
  if (cursor) g_object_unref(cursor);
}

void WindowSystem::beginSystemDrag(WindowHandle handle, int hitTestCode) {
  NativeWindow* window = find(handle);
  if (!window || !window->toplevel) return;  // child windows do not move on their own
  GdkDevice* pointer = pointerDevice();
  int x = 0, y = 0;
  if (pointer) gdk_device_get_position(pointer, nullptr, &x, &y);
  std::uint32_t time = gtk_get_current_event_time();
  // Window managers use the time to match the drag with a real button press. Outside an event GTK
  // reports GDK_CURRENT_TIME, so the time of the last left press stands in for it.
  if (time == GDK_CURRENT_TIME) time = lastPressTime_;
  // From here on onConfigure copies the reported position into the rect; the next moveWindow ends
  // that.
  window->followsSystemPosition = true;
  if (hitTestCode == msg::HitCaption) {
    gtk_window_begin_move_drag(GTK_WINDOW(window->toplevel), 1, x, y, time);
    return;
  }
  for (const DragEdge& entry : kDragEdges)
    if (entry.hitTestCode == hitTestCode)
      gtk_window_begin_resize_drag(GTK_WINDOW(window->toplevel), entry.edge, 1, x, y, time);
}

// --- Edit children --------------------------------------------------------------

WindowHandle WindowSystem::createEdit(const EditSpec& spec) {
  NativeWindow* parentWindow = find(spec.parent);
  if (!parentWindow || parentWindow->isEdit) return 0;
  auto created = std::make_unique<NativeWindow>();
  created->parent = spec.parent;
  created->rect = spec.rect;
  created->visible = true;
  NativeWindow& edit = add(std::move(created));
  buildEditWidgets(edit, spec);
  // The body's tag lets onChildPosition place the edit within its parent; the editor is the inner
  // widget that takes the focus.
  tagWidget(edit.body, edit.handle);
  tagWidget(edit.editor, edit.handle);
  parentWindow->children.push_back(edit.handle);
  gtk_overlay_add_overlay(GTK_OVERLAY(parentWindow->body), edit.body);
  gtk_widget_show(edit.body);
  return edit.handle;
}

std::string WindowSystem::editText(WindowHandle handle) const {
  NativeWindow* edit = findEdit(handle);
  return edit ? editWidgetText(*edit) : std::string();
}

void WindowSystem::setEditText(WindowHandle handle, const std::string& text) {
  if (NativeWindow* edit = findEdit(handle)) setEditWidgetText(*edit, text);
}

std::pair<int, int> WindowSystem::editSelection(WindowHandle handle) const {
  NativeWindow* edit = findEdit(handle);
  return edit ? editWidgetSelection(*edit) : std::pair<int, int>{0, 0};
}

void WindowSystem::setEditSelection(WindowHandle handle, int start, int end) {
  if (NativeWindow* edit = findEdit(handle)) selectInEditWidget(*edit, start, end);
}

void WindowSystem::setEditReadOnly(WindowHandle handle, bool readOnly) {
  if (NativeWindow* edit = findEdit(handle)) setEditWidgetReadOnly(*edit, readOnly);
}

void WindowSystem::setEditFont(WindowHandle handle, const EditLook& font) {
  NativeWindow* edit = findEdit(handle);
  if (!edit) return;
  // The caller's look supplies the font part only; the edit's present colours are put back, so
  // font and colours can be set in either order.
  EditLook look = font;
  look.textColour = edit->look.textColour;
  look.backgroundColour = edit->look.backgroundColour;
  edit->look = look;
  applyEditLook(*edit);
}

void WindowSystem::setEditColours(WindowHandle handle, std::uint32_t textColour, std::uint32_t backgroundColour) {
  NativeWindow* edit = findEdit(handle);
  if (!edit) return;
  edit->look.textColour = textColour;
  edit->look.backgroundColour = backgroundColour;
  applyEditLook(*edit);
}

// --- Timers -------------------------------------------------------------------------

void WindowSystem::setTimer(WindowHandle window, std::uintptr_t id, int periodMs) {
  if (!find(window)) return;
  // Setting an id already in use replaces that timer. The old source has to go first, as it points
  // at the record which the assignment below frees.
  killTimer(window, id);
  auto timer = std::make_unique<Timer>(Timer{this, window, id, 0});
  // The lower bound turns a period of 0 into 1 ms and keeps a negative one from becoming a huge
  // unsigned value. The source gets the address of the Timer, which stays the same when the
  // unique_ptr moves into the table.
  timer->source = g_timeout_add(static_cast<guint>(std::max(periodMs, 1)), tick, timer.get());
  timers_[{window, id}] = std::move(timer);
}

// The source is removed before the record it points to is freed. An unknown window or id is
// ignored.
void WindowSystem::killTimer(WindowHandle window, std::uintptr_t id) {
  auto it = timers_.find({window, id});
  if (it == timers_.end()) return;
  g_source_remove(it->second->source);
  timers_.erase(it);
}

void WindowSystem::killTimers(WindowHandle window) {
  for (auto it = timers_.begin(); it != timers_.end();) {
    if (it->first.first == window) {
      g_source_remove(it->second->source);
      // erase returns the next entry, so the loop steps forward itself only when it keeps one.
      it = timers_.erase(it);
    } else {
      ++it;
    }
  }
}

// The procedure may kill or reset this very timer; the Timer record is not
// touched after the message.
gboolean WindowSystem::tick(gpointer data) {
  auto* timer = static_cast<Timer*>(data);
  // The window is addressed by handle, and tearDown has already removed the timers of a destroyed
  // one.
  timer->system->sendMessage(timer->window, msg::Timer, timer->id, 0);
  return G_SOURCE_CONTINUE;
}

}  // namespace gb::platform
