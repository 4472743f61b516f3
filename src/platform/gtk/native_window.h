#pragma once
// What the GTK backend keeps for one window: its place in the window tree,
// its procedure, its widgets and its retained backing surface.
//
// Widgets of an ordinary window: a GtkOverlay ("body") whose main child is a
// GtkDrawingArea ("canvas") that only blits the backing surface; the bodies of
// its child windows and its edit children are overlay children of the body,
// placed at their parent-relative rectangles. A top-level window's body sits
// in an undecorated GtkWindow. Overlay children do not count towards the
// body's minimum size, so the system's resize loop can shrink a window freely.
//
// Widgets of an edit child: a GtkEntry, or a GtkTextView inside a
// GtkScrolledWindow (the body); it has no canvas and no surface.
#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gtk/edit_style.h"
#include "platform/platform.h"

namespace gb::platform {

class WindowSystem;

struct NativeWindow {
  WindowSystem* system = nullptr;
  WindowHandle handle = 0;
  WindowHandle parent = 0;
  std::vector<WindowHandle> children;
  // Shared so that a message keeps its procedure alive even when the
  // procedure replaces itself or destroys the window.
  std::shared_ptr<const WindowProc> proc;
  std::string caption;  // GBK
  Rect rect;            // screen position for top-level windows, parent-relative for children
  bool visible = false;
  bool topmost = false;
  bool destroying = false;
  bool followsSystemPosition = false;  // set by the system's move and resize loops

  GtkWidget* toplevel = nullptr;  // the GtkWindow while the window is top-level
  GtkWidget* body = nullptr;
  GtkWidget* canvas = nullptr;    // ordinary windows only

  cairo_surface_t* surface = nullptr;
  // The surface replaced by the last size change, kept until the next one so
  // that a painter still holding it never draws into freed memory.
  cairo_surface_t* retiredSurface = nullptr;
  guint paintSource = 0;  // the idle source that will send msg::Paint
  bool paintWanted = false;
  CursorShape cursor = CursorShape::Arrow;

  // Edit children.
  bool isEdit = false;
  EditKind editKind = EditKind::SingleLine;
  GtkWidget* editor = nullptr;  // GtkEntry or GtkTextView
  GtkCssProvider* css = nullptr;
  EditLook look;
};

}  // namespace gb::platform
