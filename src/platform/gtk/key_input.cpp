// Keys and full screen: GTK's key events of a top-level window reach its
// procedure as msg::KeyDown before the focused widget sees them; the
// procedure's 0 lets GTK hand the key on (to an entry or a web view). Full
// screen is asked of the window manager, or done by hand without one.
#include "platform/gtk/gtk_events.h"

#include <gdk/gdkkeysyms.h>
// Last: the X headers define macros (CursorShape among them) that would
// clash with names of ours.
#include <gdk/gdkx.h>

namespace gb::platform {
namespace {
GtkBackend* backendOf(gpointer self) { return static_cast<GtkBackend*>(self); }

struct KeyName {
  guint keyval;
  std::uintptr_t key;
};
// The keys the program speaks of; Shift+Tab arrives as ISO_Left_Tab.
constexpr KeyName kKeys[] = {
    {GDK_KEY_BackSpace, msg::key::Backspace}, {GDK_KEY_Tab, msg::key::Tab},         {GDK_KEY_ISO_Left_Tab, msg::key::Tab},
    {GDK_KEY_KP_Tab, msg::key::Tab},          {GDK_KEY_Return, msg::key::Enter},    {GDK_KEY_KP_Enter, msg::key::Enter},
    {GDK_KEY_Escape, msg::key::Escape},       {GDK_KEY_space, msg::key::Space},     {GDK_KEY_KP_Space, msg::key::Space},
    {GDK_KEY_Page_Up, msg::key::PageUp},      {GDK_KEY_KP_Page_Up, msg::key::PageUp}, {GDK_KEY_Page_Down, msg::key::PageDown},
    {GDK_KEY_KP_Page_Down, msg::key::PageDown}, {GDK_KEY_End, msg::key::End},       {GDK_KEY_KP_End, msg::key::End},
    {GDK_KEY_Home, msg::key::Home},           {GDK_KEY_KP_Home, msg::key::Home},    {GDK_KEY_Left, msg::key::Left},
    {GDK_KEY_KP_Left, msg::key::Left},        {GDK_KEY_Up, msg::key::Up},           {GDK_KEY_KP_Up, msg::key::Up},
    {GDK_KEY_Right, msg::key::Right},         {GDK_KEY_KP_Right, msg::key::Right},  {GDK_KEY_Down, msg::key::Down},
    {GDK_KEY_KP_Down, msg::key::Down},        {GDK_KEY_Delete, msg::key::Delete},   {GDK_KEY_KP_Delete, msg::key::Delete},
};

// The program's key code of a GTK key value; 0 for a key it has no code for.
std::uintptr_t keyCode(guint keyval) {
  for (const KeyName& entry : kKeys)
    if (entry.keyval == keyval) return entry.key;
  if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F12) return msg::key::F1 + (keyval - GDK_KEY_F1);
  if (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9) return '0' + (keyval - GDK_KEY_0);
  if (keyval >= GDK_KEY_KP_0 && keyval <= GDK_KEY_KP_9) return '0' + (keyval - GDK_KEY_KP_0);
  if (keyval >= GDK_KEY_a && keyval <= GDK_KEY_z) return 'A' + (keyval - GDK_KEY_a);
  if (keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z) return 'A' + (keyval - GDK_KEY_A);
  return 0;
}

std::intptr_t modifierBits(guint state) {
  std::intptr_t bits = 0;
  if (state & GDK_SHIFT_MASK) bits |= msg::key::Shift;
  if (state & GDK_CONTROL_MASK) bits |= msg::key::Control;
  if (state & GDK_MOD1_MASK) bits |= msg::key::Alt;
  return bits;
}

// The window manager can make a window full screen (EWMH's state hint).
bool windowManagerDoesFullScreen(GtkWidget* toplevel) {
  GdkScreen* screen = gtk_widget_get_screen(toplevel);
  if (!GDK_IS_X11_SCREEN(screen)) return true;  // other display servers always do
  return gdk_x11_screen_supports_net_wm_hint(screen, gdk_atom_intern_static_string("_NET_WM_STATE_FULLSCREEN"));
}
}  // namespace

// A key held down repeats its press without a release between: the repeat
// bit says so, so that a held key activates nothing twice.
gboolean GtkBackend::Events::onKeyPress(GtkWidget* toplevel, GdkEventKey* event, gpointer self) {
  GtkBackend* backend = backendOf(self);
  WindowRecord* window = windowOf(backend, toplevel);
  const std::uintptr_t code = keyCode(event->keyval);
  if (!window || code == 0) return FALSE;
  std::intptr_t bits = modifierBits(event->state);
  if (!backend->heldKeys_.insert(event->hardware_keycode).second) bits |= msg::key::Repeat;
  return backend->sendMessage(window->handle, msg::KeyDown, code, bits) != 0;
}

gboolean GtkBackend::Events::onKeyRelease(GtkWidget*, GdkEventKey* event, gpointer self) {
  backendOf(self)->heldKeys_.erase(event->hardware_keycode);
  return FALSE;
}

// The focus left the window: keys held meanwhile come back as fresh presses.
void GtkBackend::forgetHeldKeys() { heldKeys_.clear(); }

WindowHandle GtkBackend::keyboardFocus(WindowHandle handle) const {
  requireUi("keyboardFocus");
  const WindowRecord* window = find(handle);
  if (!window) return 0;
  while (window->parent != 0) window = find(window->parent);
  GtkWidget* toplevel = widgetsOf(*window).toplevel;
  if (!toplevel) return window->handle;
  // The focused widget may lie inside a window's widgets (a web view's own
  // children): the nearest tagged one names the window.
  for (GtkWidget* widget = gtk_window_get_focus(GTK_WINDOW(toplevel)); widget; widget = gtk_widget_get_parent(widget)) {
    const WindowHandle tagged = handleOfWidget(widget);
    if (tagged == 0) continue;
    const WindowRecord* focused = find(tagged);
    return focused && isShowing(*focused) ? tagged : window->handle;
  }
  return window->handle;
}

// Without a window manager the window is placed over the screen by hand and
// put back at the rectangle it had.
void GtkBackend::setFullScreen(WindowHandle handle, bool fullScreen) {
  requireUi("setFullScreen");
  WindowRecord* window = find(handle);
  if (!window || window->isNativeControl() || !widgetsOf(*window).toplevel) return;
  WindowWidgets& widgets = widgetsOf(*window);
  if (fullScreen == widgets.beforeFullScreen.has_value()) return;
  GtkWindow* toplevel = GTK_WINDOW(widgets.toplevel);
  if (fullScreen) {
    widgets.beforeFullScreen = window->rect;
    if (windowManagerDoesFullScreen(widgets.toplevel)) {
      widgets.followsSystemPosition = true;  // the manager places it; the position follows its reports
      gtk_window_fullscreen(toplevel);
    } else {
      moveWindow(handle, screenRect(), true);
    }
    return;
  }
  const Rect before = *widgets.beforeFullScreen;
  widgets.beforeFullScreen.reset();
  if (windowManagerDoesFullScreen(widgets.toplevel)) {
    gtk_window_unfullscreen(toplevel);
    // The manager puts the window back; the program's rectangle says the same.
    window->rect.left = before.left;
    window->rect.top = before.top;
  } else {
    moveWindow(handle, before, true);
  }
}

}  // namespace gb::platform
