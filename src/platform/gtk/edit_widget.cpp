/*
 * Puts a one-line entry and a wrapping text view behind one set of functions. buildEditWidgets has
 * to run first: it records the kind that isEntry tests and creates the widgets and the style
 * provider the others use. GTK counts characters of UTF-8 text, so texts are converted on each
 * crossing and positions go through gbkByteOffset and gbkCharIndex.
 */
#include "platform/gtk/edit_widget.h"

#include <algorithm>

#include "base/encoding.h"
#include "platform/gbk_offsets.h"

namespace gb::platform {
namespace {
bool isEntry(const WindowWidgets& edit) { return edit.editKind != EditKind::MultiLine; }

GtkTextBuffer* bufferOf(const WindowWidgets& edit) { return gtk_text_view_get_buffer(GTK_TEXT_VIEW(edit.editor)); }

// A provider added to one widget's style context does not reach its children, so the scroller and
// the view inside it each need this call.
void addStyle(GtkWidget* widget, GtkCssProvider* css) {
  gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(css),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

void buildEntry(WindowWidgets& edit, const EditSpec& spec) {
  GtkWidget* entry = gtk_entry_new();
  gtk_entry_set_has_frame(GTK_ENTRY(entry), FALSE);
  // The skin sizes the edit; without this GTK asks for 150 pixels at least.
  gtk_entry_set_width_chars(GTK_ENTRY(entry), 1);
  gtk_entry_set_visibility(GTK_ENTRY(entry), spec.kind != EditKind::Password);
  gtk_entry_set_alignment(GTK_ENTRY(entry), spec.centred ? 0.5f : 0.0f);
  edit.editor = entry;
  // Body and editor are the same widget here, which buildEditWidgets checks so as not to add the
  // style twice.
  edit.body = entry;
}

void buildTextView(WindowWidgets& edit, const EditSpec& spec) {
  GtkWidget* view = gtk_text_view_new();
  gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), GTK_WRAP_WORD_CHAR);
  gtk_text_view_set_justification(GTK_TEXT_VIEW(view), spec.centred ? GTK_JUSTIFY_CENTER : GTK_JUSTIFY_LEFT);
  GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_NEVER, GTK_POLICY_ALWAYS);
  gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(scroller), FALSE);
  gtk_container_add(GTK_CONTAINER(scroller), view);
  // Showing the scroller later does not show its child, so the view is shown here.
  gtk_widget_show(view);
  edit.editor = view;
  edit.body = scroller;
}
}  // namespace

void buildEditWidgets(WindowWidgets& edit, const EditSpec& spec) {
  // Set before anything else, since the text and read-only calls below choose their widget type by
  // it.
  edit.editKind = spec.kind;
  if (spec.kind == EditKind::MultiLine)
    buildTextView(edit, spec);
  else
    buildEntry(edit, spec);
  edit.css = gtk_css_provider_new();
  addStyle(edit.editor, edit.css);
  if (edit.body != edit.editor) addStyle(edit.body, edit.css);
  edit.look = EditLook{gbkToUtf8(spec.fontFace), spec.fontSize, spec.bold,           false, false,
                       false,                    spec.textColour, spec.backgroundColour};
  applyEditLook(edit);
  setEditWidgetText(edit, spec.text);
  setEditWidgetReadOnly(edit, spec.readOnly);
}

std::string editWidgetText(const WindowWidgets& edit) {
  // The entry owns this string, so it is not freed, unlike the buffer's copy below.
  if (isEntry(edit)) return utf8ToGbk(gtk_entry_get_text(GTK_ENTRY(edit.editor)));
  GtkTextIter start, end;
  gtk_text_buffer_get_bounds(bufferOf(edit), &start, &end);
  gchar* text = gtk_text_buffer_get_text(bufferOf(edit), &start, &end, TRUE);
  std::string gbk = utf8ToGbk(text);
  g_free(text);
  return gbk;
}

void setEditWidgetText(WindowWidgets& edit, const std::string& gbk) {
  std::string utf8 = gbkToUtf8(gbk);
  if (isEntry(edit))
    gtk_entry_set_text(GTK_ENTRY(edit.editor), utf8.c_str());
  else
    gtk_text_buffer_set_text(bufferOf(edit), utf8.c_str(), static_cast<gint>(utf8.size()));
}

std::pair<int, int> editWidgetSelection(const WindowWidgets& edit) {
  int start = 0, end = 0;
  if (isEntry(edit)) {
    gtk_editable_get_selection_bounds(GTK_EDITABLE(edit.editor), &start, &end);
  } else {
    GtkTextIter from, to;
    gtk_text_buffer_get_selection_bounds(bufferOf(edit), &from, &to);
    start = gtk_text_iter_get_offset(&from);
    end = gtk_text_iter_get_offset(&to);
  }
  std::string gbk = editWidgetText(edit);
  // An entry can report the two ends reversed after a backward selection, hence min and max. With
  // a two-byte character before "ab", characters 1 to 2 become bytes 2 to 3.
  return {gbkByteOffset(gbk, std::min(start, end)), gbkByteOffset(gbk, std::max(start, end))};
}

void selectInEditWidget(WindowWidgets& edit, int start, int end) {
  std::string gbk = editWidgetText(edit);
  int length = static_cast<int>(gbk.size());
  // Comes before the end check because it replaces end as well: with 2 to 5 selected, (-1, -1)
  // gives (5, 5) and not the end of the text.
  if (start < 0) start = end = editWidgetSelection(edit).second;
  if (end < 0 || end > length) end = length;
  start = std::min(start, length);
  // An offset inside a two-byte character moves back to its start: in two such characters, (1, -1)
  // becomes bytes 1 to 4, then characters 0 to 2.
  int from = gbkCharIndex(gbk, start), to = gbkCharIndex(gbk, end);
  if (isEntry(edit)) {
    gtk_editable_select_region(GTK_EDITABLE(edit.editor), from, to);
    return;
  }
  GtkTextIter anchor, caret;
  gtk_text_buffer_get_iter_at_offset(bufferOf(edit), &anchor, from);
  gtk_text_buffer_get_iter_at_offset(bufferOf(edit), &caret, to);
  // The insertion point is the first argument, so the caret lands at the end of the range.
  gtk_text_buffer_select_range(bufferOf(edit), &caret, &anchor);
}

void setEditWidgetReadOnly(WindowWidgets& edit, bool readOnly) {
  if (isEntry(edit)) {
    gtk_editable_set_editable(GTK_EDITABLE(edit.editor), !readOnly);
  } else {
    gtk_text_view_set_editable(GTK_TEXT_VIEW(edit.editor), !readOnly);
    // A text view still draws its caret when it is not editable, so the caret is switched
    // separately.
    gtk_text_view_set_cursor_visible(GTK_TEXT_VIEW(edit.editor), !readOnly);
  }
}

void applyEditLook(WindowWidgets& edit) {
  std::string css = editCss(edit.look);
  // Loading replaces the provider's former rules, so repeated look changes do not pile up style
  // sheets.
  gtk_css_provider_load_from_data(edit.css, css.c_str(), static_cast<gssize>(css.size()), nullptr);
}

}  // namespace gb::platform
