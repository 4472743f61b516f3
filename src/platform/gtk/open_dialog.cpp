// The modal open dialog: several files of the given patterns, or one folder.
#include "base/encoding.h"
#include "platform/gtk/gtk_events.h"

namespace gb::platform {

// Builds a GTK chooser from the spec, runs it in a nested main loop and copies the picked paths
// out before destroying it. Cancelling, closing the dialog or accepting without any name gives
// nullopt, so a returned list is never empty.
std::optional<std::vector<std::filesystem::path>> GtkBackend::openFilesDialog(WindowHandle owner,
                                                                             const OpenDialogSpec& spec) {
  requireUi("openFilesDialog");
  const std::string title = gbkToUtf8(spec.title);
  GtkWindow* parent = nullptr;
  if (const WindowRecord* record = find(owner)) {
    GtkWidget* top = gtk_widget_get_toplevel(widgetsOf(*record).body);
    // The topmost ancestor of a body that sits in no window is not a GtkWindow; the dialog then
    // opens without a parent, as it does for an unknown owner.
    if (GTK_IS_WINDOW(top)) parent = GTK_WINDOW(top);
  }
  GtkWidget* dialog = gtk_file_chooser_dialog_new(
      title.empty() ? nullptr : title.c_str(), parent,
      spec.folder ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel",
      GTK_RESPONSE_CANCEL, "_Open", GTK_RESPONSE_ACCEPT, nullptr);
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_select_multiple(chooser, !spec.folder);
  if (!spec.folder && !spec.filterPatterns.empty()) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, gbkToUtf8(spec.filterName).c_str());
    // Patterns match in any letter case ("*.sol" takes "A.SOL").
    for (const std::string& pattern : spec.filterPatterns) {
      // "*.sol" becomes "*.[sS][oO][lL]"; wildcards, dots, digits and non-ASCII bytes pass
      // unchanged.
      std::string anyCase;
      for (char c : pattern) {
        if (g_ascii_isalpha(c)) {
          anyCase += '[';
          anyCase += g_ascii_tolower(c);
          anyCase += g_ascii_toupper(c);
          anyCase += ']';
        } else {
          anyCase += c;
        }
      }
      gtk_file_filter_add_pattern(filter, anyCase.c_str());
    }
    gtk_file_chooser_add_filter(chooser, filter);  // takes the filter
  }
  std::optional<std::vector<std::filesystem::path>> chosen;
  // Handlers run while this waits and may destroy the owner, so its record is not used from here
  // on.
  if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
    chosen.emplace();
    GSList* names = gtk_file_chooser_get_filenames(chooser);
    for (GSList* at = names; at; at = at->next) {
      // The path copies the name, so the string can be freed right after; the list's nodes are
      // freed separately below.
      chosen->emplace_back(static_cast<const char*>(at->data));
      g_free(at->data);
    }
    g_slist_free(names);
    if (chosen->empty()) chosen.reset();
  }
  gtk_widget_destroy(dialog);
  return chosen;
}

}  // namespace gb::platform
