// What assistive tools see of the windows: an ordinary window's canvas lists
// the controls of its accessible source (accessible_canvas.h), a tool's
// action on one runs from the loop while the window lives, and a browser
// given a name is an embedded document of that name.
#include <memory>

#include "base/encoding.h"
#include "platform/gtk/accessible_canvas.h"
#include "platform/gtk/gtk_events.h"

namespace gb::platform {
namespace {

struct AccessibleAction {
  GtkBackend* backend;
  WindowHandle window;
  std::string id;
};

}  // namespace

GtkWidget* GtkBackend::Events::newCanvas(GtkBackend* backend, WindowHandle handle) {
  CanvasLink link;
  link.source = [backend, handle]() -> const AccessibleSource* {
    const WindowRecord* window = backend->find(handle);
    return window ? &window->accessible : nullptr;
  };
  link.ownToplevel = [backend, handle]() -> GtkWidget* {
    const WindowRecord* window = backend->find(handle);
    return window ? widgetsOf(*window).toplevel : nullptr;
  };
  link.activateLater = [backend, handle](const std::string& id) {
    g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, deliverAccessibleAction, new AccessibleAction{backend, handle, id},
                    [](gpointer action) { delete static_cast<AccessibleAction*>(action); });
  };
  return newAccessibleCanvas(std::move(link));
}

// The source's activate may destroy the window: it runs from a copy.
gboolean GtkBackend::Events::deliverAccessibleAction(gpointer data) {
  const auto& action = *static_cast<const AccessibleAction*>(data);
  const WindowRecord* window = action.backend->find(action.window);
  if (!window || !window->accessible.activate) return G_SOURCE_REMOVE;
  const std::function<void(const std::string&)> activate = window->accessible.activate;
  activate(action.id);
  return G_SOURCE_REMOVE;
}

void GtkBackend::nativeAccessible(WindowRecord& window) {
  WindowWidgets& widgets = widgetsOf(window);
  if (window.isBrowser) {
    AtkObject* view = gtk_widget_get_accessible(widgets.body);
    atk_object_set_role(view, ATK_ROLE_EMBEDDED);
    atk_object_set_name(view, gbkToUtf8(window.accessibleName).c_str());
    return;
  }
  canvasChanged(widgets.canvas);
  if (widgets.toplevel) describeToplevelSoon(widgets.canvas);
}

}  // namespace gb::platform
