// The modal save-file dialog: one filter, the overwrite question, and the
// default extension added to a name that has none.
#include <cctype>

#include "base/encoding.h"
#include "platform/gtk/gtk_events.h"

namespace gb::platform {
namespace {
// "*.Bmp" -> "*.[bB][mM][pP]": the filter matches the name in any letter case.
std::string anyCasePattern(const std::string& pattern) {
  std::string out;
  for (char c : pattern) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) {
      out += '[';
      out += static_cast<char>(std::tolower(u));
      out += static_cast<char>(std::toupper(u));
      out += ']';
    } else {
      out += c;
    }
  }
  return out;
}

GtkWindow* ownerWindow(const WindowRecord* owner) {
  if (!owner) return nullptr;
  GtkWidget* top = gtk_widget_get_toplevel(widgetsOf(*owner).body);
  return GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr;
}
}  // namespace

std::optional<std::filesystem::path> GtkBackend::saveFileDialog(WindowHandle owner, const SaveDialogSpec& spec) {
  requireUi("saveFileDialog");
  const std::string title = gbkToUtf8(spec.title);
  GtkWidget* dialog = gtk_file_chooser_dialog_new(title.empty() ? nullptr : title.c_str(), ownerWindow(find(owner)),
                                                  GTK_FILE_CHOOSER_ACTION_SAVE, "_Cancel", GTK_RESPONSE_CANCEL,
                                                  "_Save", GTK_RESPONSE_ACCEPT, nullptr);
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  if (!spec.filterPattern.empty()) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, gbkToUtf8(spec.filterName).c_str());
    gtk_file_filter_add_pattern(filter, anyCasePattern(spec.filterPattern).c_str());
    gtk_file_chooser_add_filter(chooser, filter);  // takes the filter
  }
  std::optional<std::filesystem::path> chosen;
  if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
    if (gchar* name = gtk_file_chooser_get_filename(chooser)) {
      chosen = std::filesystem::path(name);
      g_free(name);
      if (!chosen->has_extension() && !spec.defaultExtension.empty())
        *chosen += "." + spec.defaultExtension;
    }
  }
  gtk_widget_destroy(dialog);
  return chosen;
}

}  // namespace gb::platform
