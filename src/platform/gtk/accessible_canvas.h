#pragma once
// The canvas of an ordinary window (the drawing area that blits its backing
// surface) as assistive tools see it: an accessible object whose children are
// the controls the window's accessible source describes (platform.h), each a
// small AtkObject with its role, name (UTF-8 at this edge), description,
// states (enabled, selected, focused, showing), extents and one action,
// "click", that hands the source's activate to the loop.
//
// The children follow the source when a tool asks for them and, once a tool
// has looked, after every present() of the window (a control was painted):
// controls that came are announced as added, those gone as removed (and
// defunct), changed names and states as changes. Nothing of it is made while
// no tool looks.
#include <gtk/gtk.h>

#include <functional>
#include <string>

#include "platform/platform.h"

namespace gb::platform {

// How a canvas reaches its window, while the window lives: its source, the
// GtkWindow of a top-level window (null for a child) and the action handed
// to the loop.
struct CanvasLink {
  std::function<const AccessibleSource*()> source;
  std::function<GtkWidget*()> ownToplevel;
  std::function<void(const std::string& id)> activateLater;
};

// A new canvas (a GtkDrawingArea) whose accessible object lists the controls.
GtkWidget* newAccessibleCanvas(CanvasLink link);
// The window was painted: a tool that looks hears of what changed, from an
// idle source. Nothing while no tool has looked at the canvas.
void canvasChanged(GtkWidget* canvas);
// The canvas's window is top-level and its source was set: its GtkWindow
// takes the source's role and texts (an alert and its message) from an idle
// source, once the window's controls are in.
void describeToplevelSoon(GtkWidget* canvas);

}  // namespace gb::platform
