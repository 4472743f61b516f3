// ControlAccess: the edit-box operations. The text, selection, font and
// read-only flag live in the real edit child (EditBox::child); the record keeps
// only the colours, which the child is given directly (see editColours in
// skin_window_proc.cpp).
#include <algorithm>

#include "skin/control_access.h"
#include "skin/control_resolve.h"
#include "skin/keyboard_focus.h"

namespace gb {

using namespace control_resolve;

namespace {

// As in control_access.cpp, w and c are the resolved indices. The child handle is read afresh for
// each operation and tested with isWindow before the backend is asked to act on it.
EditBox& editAt(int w, int c) { return element(controlsOf(w).edits, c); }
WindowHandle childOf(int w, int c) { return editAt(w, c).child; }

// The child's text; empty when the edit has no child.
std::string childText(WindowHandle child) {
  platform::Backend& backend = platform::backend();
  return backend.isWindow(child) ? backend.editText(child) : std::string();
}

}  // namespace

// Reads the child's text, joins the new text in at the cut and writes the whole back: "XY" at 2 in
// "abcd" gives "abXYcd".
int ControlAccess::insertEditText(WindowHandle window, const std::string& name, const std::string& text,
                                  int position) {
  return withControl(window, name, &SkinLookup::findEdit, 0, [&](int w, int c) {
    const WindowHandle child = childOf(w, c);
    if (!platform::backend().isWindow(child)) return 1;
    const std::string current = childText(child);
    // Clamping keeps substr within the text, which would throw for a start past the end: in a text
    // of 10 bytes, -5 becomes 0 and 99 becomes 10.
    const std::size_t cut = static_cast<std::size_t>(std::clamp(position, 0, static_cast<int>(current.size())));
    platform::backend().setEditText(child, current.substr(0, cut) + text + current.substr(cut));
    return 1;
  });
}

int ControlAccess::getEditCaret(WindowHandle window, const std::string& name) {
  return withControl(window, name, &SkinLookup::findEdit, -1, [&](int w, int c) {
    const WindowHandle child = childOf(w, c);
    // With a selection this is its start, not its end. An edit box without a child answers 0,
    // while -1 is kept for an unknown window or name.
    return platform::backend().isWindow(child) ? platform::backend().editSelection(child).first : 0;
  });
}

int ControlAccess::setEditCaret(WindowHandle window, const std::string& name, std::optional<int> position) {
  return withControl(window, name, &SkinLookup::findEdit, 0, [&](int w, int c) {
    const WindowHandle child = childOf(w, c);
    if (!platform::backend().isWindow(child)) return 1;
    // The default is the text's length in bytes. A position given by the caller is passed on as it
    // is, without the clamping that insertEditText does.
    const int at = position.value_or(static_cast<int>(childText(child).size()));
    // Equal start and end make an empty selection, which is just the caret.
    platform::backend().setEditSelection(child, at, at);
    return 1;
  });
}

int ControlAccess::focusEdit(WindowHandle window, const std::string& name) {
  return withControl(window, name, &SkinLookup::findEdit, 0, [&](int w, int c) {
    // The skin's focus moves to the edit too, so no other control keeps its ring.
    KeyboardFocus::focusControl(skinRegistry().at(w).hwnd, {FocusKind::Edit, c});
    return 1;
  });
}

std::string ControlAccess::getEditText(WindowHandle window, const std::string& name) {
  // Read from the child on each call, so it includes what the user has typed. Empty can mean no
  // text, no child or an unknown name.
  return withControl(window, name, &SkinLookup::findEdit, std::string(),
                     [&](int w, int c) { return childText(childOf(w, c)); });
}

int ControlAccess::setEditText(WindowHandle window, const std::string& name, const std::string& text) {
  return withControl(window, name, &SkinLookup::findEdit, 0, [&](int w, int c) {
    const WindowHandle child = childOf(w, c);
    if (platform::backend().isWindow(child)) platform::backend().setEditText(child, text);
    return 1;
  });
}

int ControlAccess::changeEditFont(WindowHandle window, const std::string& name, const EditFont& font) {
  return withControl(window, name, &SkinLookup::findEdit, 0, [&](int w, int c) {
    // The caller's font is const, so the default face goes into a copy.
    EditFont chosen = font;
    if (chosen.face.empty()) chosen.face = skinRegistry().at(w).defaults.fontFace;
    // Here 0 has two meanings: the edit box was not found, or the font was not set.
    return SkinManager::setEditFont(childOf(w, c), chosen) ? 1 : 0;
  });
}

int ControlAccess::setEditColours(WindowHandle window, const std::string& name, Colour textColour,
                                 Colour background) {
  return withControl(window, name, &SkinLookup::findEdit, 0, [&](int w, int c) {
    // The record is updated even when there is no child, since it is where the colours are kept;
    // the child, if there is one, then gets the same two values.
    EditBox& edit = editAt(w, c);
    edit.textColour = textColour;
    edit.fillColour = background;
    const WindowHandle child = edit.child;
    platform::Backend& backend = platform::backend();
    if (backend.isWindow(child))
      backend.setEditColours(child, static_cast<std::uint32_t>(textColour), static_cast<std::uint32_t>(background));
    return 1;
  });
}

int ControlAccess::setEditReadOnly(WindowHandle window, const std::string& name, int flag) {
  return withControl(window, name, &SkinLookup::findEdit, 0, [&](int w, int c) {
    const WindowHandle child = childOf(w, c);
    editAt(w, c).readOnly = flag == 1 ? 1 : 0;
    if (platform::backend().isWindow(child)) platform::backend().setEditReadOnly(child, flag == 1);
    return 1;
  });
}

}  // namespace gb
