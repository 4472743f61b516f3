// The modal save-file dialog: one filter, the folder it opens in and the name
// filled in, the default extension added to a name that has none, and the
// overwrite question about the name as it will be written (the toolkit's own
// asks only about the name as typed). The user's pictures folder.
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

// The toolkit's question for a name it did not see: true to replace the file.
bool askToReplace(GtkWindow* parent, const std::filesystem::path& file) {
  GtkWidget* question = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE,
                                               "A file named \"%s\" already exists. Do you want to replace it?",
                                               file.filename().c_str());
  gtk_dialog_add_buttons(GTK_DIALOG(question), "_Cancel", GTK_RESPONSE_CANCEL, "_Replace", GTK_RESPONSE_ACCEPT,
                         nullptr);
  gtk_dialog_set_default_response(GTK_DIALOG(question), GTK_RESPONSE_CANCEL);
  const bool replace = gtk_dialog_run(GTK_DIALOG(question)) == GTK_RESPONSE_ACCEPT;
  gtk_widget_destroy(question);
  return replace;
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
  std::error_code ignored;
  if (!spec.folder.empty() && std::filesystem::is_directory(spec.folder, ignored))
    gtk_file_chooser_set_current_folder(chooser, spec.folder.c_str());
  if (!spec.fileName.empty()) gtk_file_chooser_set_current_name(chooser, gbkToUtf8(spec.fileName).c_str());
  if (!spec.filterPattern.empty()) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, gbkToUtf8(spec.filterName).c_str());
    gtk_file_filter_add_pattern(filter, anyCasePattern(spec.filterPattern).c_str());
    gtk_file_chooser_add_filter(chooser, filter);  // takes the filter
  }
  std::optional<std::filesystem::path> chosen;
  while (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
    gchar* name = gtk_file_chooser_get_filename(chooser);
    if (!name) break;
    const std::filesystem::path typed(name);
    g_free(name);
    std::filesystem::path path = typed;
    if (!path.has_extension() && !spec.defaultExtension.empty()) path += "." + spec.defaultExtension;
    // A "no" goes back to the dialog, as the toolkit's own question does.
    if (path != typed && std::filesystem::exists(path, ignored) && !askToReplace(GTK_WINDOW(dialog), path)) continue;
    chosen = path;
    break;
  }
  gtk_widget_destroy(dialog);
  return chosen;
}

// GLib reads the XDG user folders (user-dirs.dirs) and names none for
// pictures when the file does not; the home folder stands in then, as the
// desktop's own tools answer.
std::filesystem::path GtkBackend::picturesFolder() const {
  requireUi("picturesFolder");
  std::error_code ignored;
  if (const gchar* pictures = g_get_user_special_dir(G_USER_DIRECTORY_PICTURES);
      pictures && std::filesystem::is_directory(pictures, ignored))
    return pictures;
  return g_get_home_dir();
}

}  // namespace gb::platform
