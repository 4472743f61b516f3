/*
 * Each function stands alone and keeps no state between calls; both area queries take their
 * monitor from primaryMonitor and return a default Rect when there is none.
 */
#include "platform/gtk/desktop.h"

#include <gtk/gtk.h>

namespace gb::platform {
namespace {
GdkMonitor* primaryMonitor() {
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return nullptr;
  // A desktop may have no primary monitor configured; the first one then stands in.
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  return monitor ? monitor : gdk_display_get_monitor(display, 0);
}

Rect toRect(const GdkRectangle& area) { return {area.x, area.y, area.width, area.height}; }
}  // namespace

void setClipboardUtf8(const std::string& utf8) {
  gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), utf8.c_str(), static_cast<gint>(utf8.size()));
}

std::string clipboardUtf8() {
  // Waits in a main loop until the clipboard's owner answers, so other events can be handled
  // during this call.
  gchar* text = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
  if (!text) return {};
  std::string utf8 = text;
  g_free(text);
  return utf8;
}

void runMessageDialog(const std::string& textUtf8, const std::string& titleUtf8) {
  // The text is an argument of "%s", so a percent sign in it is shown as it is.
  GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_INFO, GTK_BUTTONS_OK, "%s",
                                             textUtf8.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), titleUtf8.c_str());
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
  gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
  // Runs a nested loop and leaves the dialog in existence, hence the destroy after it.
  gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
}

Rect monitorWorkArea() {
  GdkMonitor* monitor = primaryMonitor();
  if (!monitor) return {};
  GdkRectangle area;
  gdk_monitor_get_workarea(monitor, &area);
  return toRect(area);
}

Rect monitorGeometry() {
  GdkMonitor* monitor = primaryMonitor();
  if (!monitor) return {};
  GdkRectangle area;
  gdk_monitor_get_geometry(monitor, &area);
  return toRect(area);
}

}  // namespace gb::platform
