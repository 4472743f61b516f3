#pragma once
// The widgets behind an edit child: a GtkEntry for single-line and password
// edits, a GtkTextView in a GtkScrolledWindow with a vertical scroll bar for
// multi-line ones. Texts cross in GBK; selections are GBK byte offsets.
#include <string>
#include <utility>

#include "platform/gtk/window_widgets.h"

namespace gb::platform {

// Fills edit.body, edit.editor and edit.css from the EditSpec (kind, text, read-
// only, centring, font and colours).
void buildEditWidgets(WindowWidgets& edit, const EditSpec& spec);

std::string editWidgetText(const WindowWidgets& edit);
void setEditWidgetText(WindowWidgets& edit, const std::string& gbk);

// (start, end) of the selection, or (caret, caret) without one.
std::pair<int, int> editWidgetSelection(const WindowWidgets& edit);
// Selects [start, end); an end below 0 or past the text means the end of the
// text, a start below 0 drops the selection and leaves the caret where it is.
void selectInEditWidget(WindowWidgets& edit, int start, int end);

void setEditWidgetReadOnly(WindowWidgets& edit, bool readOnly);

// Restyles the widgets from edit.look.
void applyEditLook(WindowWidgets& edit);

}  // namespace gb::platform
