#pragma once
// What the shared window tree keeps for one window, top-level or child,
// ordinary or edit. The backend hangs its native part (widgets, recorded
// state) on it.
#include <memory>
#include <string>
#include <vector>

#include "platform/backing_surface.h"
#include "platform/platform.h"

namespace gb::platform {

// A backend's own data for one window; destroyed with the record.
struct NativePart {
  virtual ~NativePart() = default;
};

struct WindowRecord {
  WindowHandle handle = 0;
  WindowHandle parent = 0;
  std::vector<WindowHandle> children;  // in creation (stacking) order
  // Shared so that a message keeps its procedure alive even when the
  // procedure replaces itself or destroys the window; null: the default one.
  std::shared_ptr<const WindowProc> proc;
  std::string caption;  // GBK; an edit's text lives in its native part
  Rect rect;            // screen position for top-level windows, parent-relative for children
  bool visible = false;
  bool topmost = false;
  bool destroying = false;
  bool isEdit = false;      // a native text entry: no procedure messages of its own, no surface
  bool isBrowser = false;   // an embedded web browser: likewise
  bool paintWanted = false;  // msg::Paint is due once the window is showing
  int paints = 0;            // Paint messages received
  AccessibleSource accessible;  // an ordinary window's controls for assistive tools
  std::string accessibleName;   // a browser's name for assistive tools (GBK)
  std::unique_ptr<BackingSurface> surface;  // null for edits
  std::unique_ptr<NativePart> native;

  // A control the toolkit draws: no Create, no Paint, no surface, no children.
  bool isNativeControl() const { return isEdit || isBrowser; }

  template <class Part>
  Part& part() const {
    return static_cast<Part&>(*native);
  }
};

}  // namespace gb::platform
