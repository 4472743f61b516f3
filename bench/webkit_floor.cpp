// WebKit alone, for bench/pss_breakdown.sh: one window with one web view
// showing a plain page, and nothing of the program's. Its process tree is
// what any program that shows a web page on this machine starts from.
//
//   webkit_floor [--software-gl]
// --software-gl leaves GTK's GL on, as a plain GTK program has it; by
// default GTK's GL is off, as the program has it on a machine without a GPU,
// and the view paints in software, as the program's browsers do.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstring>

int main(int argc, char** argv) {
  const bool gtkGl = argc > 1 && std::strcmp(argv[1], "--software-gl") == 0;
  if (!gtkGl) g_setenv("GDK_GL", "disable", TRUE);
  gtk_init(nullptr, nullptr);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 800, 600);
  WebKitSettings* settings = webkit_settings_new();
  if (!gtkGl) webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  GtkWidget* view = webkit_web_view_new_with_settings(settings);
  g_object_unref(settings);
  gtk_container_add(GTK_CONTAINER(window), view);
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), "<p>A plain page.</p>", "http://127.0.0.1/");
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show_all(window);
  gtk_main();
}
