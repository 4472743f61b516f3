// Edit children: records of the tree whose widgets (edit_widget.h) hold the
// text, selection and look.
#include "base/encoding.h"
#include "platform/gtk/edit_widget.h"
#include "platform/gtk/gtk_events.h"

namespace gb::platform {
namespace {
// A multi-line edit's buffer leads to its view, whose tag names the edit.
constexpr const char* kEditViewKey = "gb-edit-view";

struct ChangeSource {
  GtkBackend* backend;
  WindowHandle edit;
};
}  // namespace

void GtkBackend::Events::connectEdit(GtkBackend* backend, WindowWidgets& edit) {
  if (edit.editKind == EditKind::MultiLine) {
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(edit.editor));
    g_object_set_data(G_OBJECT(buffer), kEditViewKey, edit.editor);
    g_signal_connect(buffer, "changed", G_CALLBACK(onEditBufferChanged), backend);
  } else {
    g_signal_connect(edit.editor, "changed", G_CALLBACK(onEditChanged), backend);
  }
}

// A typed change is reported from the loop, once GTK is done with the key:
// the owner may run a nested loop (a page fetching pictures), and keys that
// GTK handled inside its own signal would land at a stale caret. Keys typed
// before the report comes are reported with it.
void GtkBackend::Events::onEditChanged(GtkWidget* editor, gpointer self) {
  GtkBackend* backend = static_cast<GtkBackend*>(self);
  const WindowRecord* edit = windowOf(backend, editor);
  if (!edit) return;
  WindowWidgets& widgets = widgetsOf(*edit);
  if (widgets.settingText || widgets.changeSource) return;
  widgets.changeSource = g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, deliverEditChange,
                                         new ChangeSource{backend, edit->handle},
                                         [](gpointer data) { delete static_cast<ChangeSource*>(data); });
}

gboolean GtkBackend::Events::deliverEditChange(gpointer data) {
  auto* source = static_cast<ChangeSource*>(data);
  const WindowRecord* edit = source->backend->findEdit(source->edit);
  if (!edit) return G_SOURCE_REMOVE;
  widgetsOf(*edit).changeSource = 0;
  reportEditChange(source->backend, source->edit);
  return G_SOURCE_REMOVE;
}

void GtkBackend::Events::onEditBufferChanged(GtkTextBuffer* buffer, gpointer self) {
  onEditChanged(static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(buffer), kEditViewKey)), self);
}

// A copy of the handler runs: it may destroy the edit.
void GtkBackend::Events::reportEditChange(GtkBackend* backend, WindowHandle handle) {
  const WindowRecord* edit = backend->findEdit(handle);
  if (!edit || !widgetsOf(*edit).editChanged) return;
  const std::function<void()> changed = widgetsOf(*edit).editChanged;
  changed();
}

WindowHandle GtkBackend::createEdit(const EditSpec& spec) {
  requireUi("createEdit");
  WindowRecord* added = addEditRecord(spec);
  if (!added) return 0;
  WindowRecord& edit = *added;
  WindowRecord* parent = find(edit.parent);
  auto part = std::make_unique<WindowWidgets>();
  WindowWidgets& widgets = *part;
  edit.native = std::move(part);
  buildEditWidgets(widgets, spec);
  tagWidget(widgets.body, edit.handle);
  tagWidget(widgets.editor, edit.handle);
  // Connected after the first text is in: creating an edit reports nothing.
  widgets.editChanged = spec.changed;
  Events::connectEdit(this, widgets);
  gtk_overlay_add_overlay(GTK_OVERLAY(widgetsOf(*parent).body), widgets.body);
  gtk_widget_show(widgets.body);
  return edit.handle;
}

std::string GtkBackend::editText(WindowHandle handle) const {
  requireUi("editText");
  const WindowRecord* edit = findEdit(handle);
  return edit ? editWidgetText(widgetsOf(*edit)) : std::string();
}

void GtkBackend::setEditText(WindowHandle handle, const std::string& text) {
  requireUi("setEditText");
  const WindowRecord* edit = findEdit(handle);
  if (!edit) return;
  WindowWidgets& widgets = widgetsOf(*edit);
  const std::string before = editWidgetText(widgets);
  // GTK reports a multi-line set as a removal and an insertion: one report here.
  widgets.settingText = true;
  setEditWidgetText(widgets, text);
  widgets.settingText = false;
  if (editWidgetText(widgets) != before) Events::reportEditChange(this, handle);
}

std::pair<int, int> GtkBackend::editSelection(WindowHandle handle) const {
  requireUi("editSelection");
  const WindowRecord* edit = findEdit(handle);
  return edit ? editWidgetSelection(widgetsOf(*edit)) : std::pair<int, int>{0, 0};
}

void GtkBackend::setEditSelection(WindowHandle handle, int start, int end) {
  requireUi("setEditSelection");
  if (const WindowRecord* edit = findEdit(handle)) selectInEditWidget(widgetsOf(*edit), start, end);
}

void GtkBackend::setEditReadOnly(WindowHandle handle, bool readOnly) {
  requireUi("setEditReadOnly");
  if (const WindowRecord* edit = findEdit(handle)) setEditWidgetReadOnly(widgetsOf(*edit), readOnly);
}

void GtkBackend::setEditFont(WindowHandle handle, const std::string& face, int size, bool bold, bool italic,
                             bool underline, bool strikeOut) {
  requireUi("setEditFont");
  const WindowRecord* edit = findEdit(handle);
  if (!edit) return;
  EditLook& look = widgetsOf(*edit).look;
  look.faceUtf8 = gbkToUtf8(face);
  look.size = size;
  look.bold = bold;
  look.italic = italic;
  look.underline = underline;
  look.strikeOut = strikeOut;
  applyEditLook(widgetsOf(*edit));
}

void GtkBackend::setEditColours(WindowHandle handle, std::uint32_t textColour, std::uint32_t backgroundColour) {
  requireUi("setEditColours");
  const WindowRecord* edit = findEdit(handle);
  if (!edit) return;
  EditLook& look = widgetsOf(*edit).look;
  look.textColour = textColour;
  look.backgroundColour = backgroundColour;
  applyEditLook(widgetsOf(*edit));
}

}  // namespace gb::platform
