// The focus order and where the focus is: one focused control in a
// top-level window and the skinned windows shown inside it.
#include "skin/keyboard_focus.h"

#include <algorithm>

#include "skin/keyboard_input.h"
#include "skin/open_window.h"
#include "skin/skin_painter.h"
#include "skin/ui_thread.h"

namespace gb {

namespace {

template <class List>
const auto* at(const List& list, int index) {
  return index >= 1 && index <= static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index - 1)] : nullptr;
}

bool editTakesFocus(const EditBox& edit) {
  const platform::Backend& backend = platform::backend();
  return edit.readOnly == 0 && edit.child != 0 && backend.isWindow(edit.child) && backend.isVisible(edit.child);
}

// The kinds in the order their stops are listed when two share a place.
template <class Visit>
void eachFocusable(const SkinWindow& window, Visit visit) {
  const ControlLists& c = window.controls;
  for (std::size_t i = 0; i < c.tabs.size(); ++i)
    if (c.tabs[i].state != kStateDisabled) visit(FocusKind::Tab, static_cast<int>(i) + 1, c.tabs[i].box);
  for (std::size_t i = 0; i < c.edits.size(); ++i)
    if (editTakesFocus(c.edits[i])) visit(FocusKind::Edit, static_cast<int>(i) + 1, c.edits[i].box);
  for (std::size_t i = 0; i < c.tiles.size(); ++i)
    if (c.tiles[i].focusable == 1) visit(FocusKind::Tile, static_cast<int>(i) + 1, c.tiles[i].box);
  for (std::size_t i = 0; i < c.pictures.size(); ++i)
    if (c.pictures[i].focusable == 1) visit(FocusKind::Picture, static_cast<int>(i) + 1, c.pictures[i].box);
  for (std::size_t i = 0; i < c.labels.size(); ++i)
    if (c.labels[i].focusable == 1) visit(FocusKind::Label, static_cast<int>(i) + 1, c.labels[i].box);
  for (std::size_t i = 0; i < c.buttons.size(); ++i)
    if (c.buttons[i].state != kStateDisabled) visit(FocusKind::Button, static_cast<int>(i) + 1, c.buttons[i].box);
}

// The window and every ancestor are shown.
bool showing(WindowHandle window) {
  const platform::Backend& backend = platform::backend();
  for (WindowHandle w = window; w != 0; w = backend.parent(w))
    if (!backend.isVisible(w)) return false;
  return true;
}

void repaint(int windowIndex, FocusedControl control) {
  switch (control.kind) {
    case FocusKind::Tab: SkinPainter::paintTabPage(windowIndex, control.index); break;
    case FocusKind::Button: SkinPainter::paintButton(windowIndex, control.index); break;
    case FocusKind::Tile: SkinPainter::paintTile(windowIndex, control.index); break;
    case FocusKind::Picture: SkinPainter::paintPicture(windowIndex, control.index); break;
    case FocusKind::Label: SkinPainter::paintLabel(windowIndex, control.index); break;
    case FocusKind::Edit:
    case FocusKind::None: break;
  }
}

// Whether the control exists and takes the focus now. An edit is asked only
// whether it can be typed in: its page may be about to show.
bool takesFocus(const SkinWindow& window, FocusedControl control) {
  const ControlLists& c = window.controls;
  switch (control.kind) {
    case FocusKind::Tab: return at(c.tabs, control.index) && at(c.tabs, control.index)->state != kStateDisabled;
    case FocusKind::Button:
      return at(c.buttons, control.index) && at(c.buttons, control.index)->state != kStateDisabled;
    case FocusKind::Tile: return at(c.tiles, control.index) && at(c.tiles, control.index)->focusable == 1;
    case FocusKind::Picture: return at(c.pictures, control.index) && at(c.pictures, control.index)->focusable == 1;
    case FocusKind::Label: return at(c.labels, control.index) && at(c.labels, control.index)->focusable == 1;
    case FocusKind::Edit:
      return at(c.edits, control.index) && at(c.edits, control.index)->readOnly == 0 &&
             at(c.edits, control.index)->child != 0;
    case FocusKind::None: break;
  }
  return false;
}

}  // namespace

WindowHandle topLevelOf(WindowHandle window) {
  const platform::Backend& backend = platform::backend();
  if (!backend.isWindow(window)) return 0;
  while (backend.parent(window) != 0) window = backend.parent(window);
  return window;
}

std::vector<int> treeWindows(WindowHandle top, bool shownOnly) {
  std::vector<int> indices;
  SkinRegistry& registry = skinRegistry();
  for (int i = 1; i <= registry.size(); ++i) {
    const SkinWindow& window = registry.at(i);
    if (window.sizeState == kSizeClosed || topLevelOf(window.hwnd) != top) continue;
    if (shownOnly && !showing(window.hwnd)) continue;
    if (window.hwnd == top)
      indices.insert(indices.begin(), i);
    else
      indices.push_back(i);
  }
  return indices;
}

std::optional<Box> controlBox(const SkinWindow& window, FocusedControl control) {
  const ControlLists& c = window.controls;
  auto boxOf = [](const auto* record) { return record ? std::optional<Box>(record->box) : std::nullopt; };
  switch (control.kind) {
    case FocusKind::Tab: return boxOf(at(c.tabs, control.index));
    case FocusKind::Button: return boxOf(at(c.buttons, control.index));
    case FocusKind::Tile: return boxOf(at(c.tiles, control.index));
    case FocusKind::Picture: return boxOf(at(c.pictures, control.index));
    case FocusKind::Label: return boxOf(at(c.labels, control.index));
    case FocusKind::Edit: return boxOf(at(c.edits, control.index));
    case FocusKind::None: break;
  }
  return std::nullopt;
}

Box inTopLevel(WindowHandle window, WindowHandle top, Box box) {
  const platform::Rect inner = platform::backend().windowRect(window);
  const platform::Rect outer = platform::backend().windowRect(top);
  box.left += inner.left - outer.left;
  box.top += inner.top - outer.top;
  return box;
}

void setFocusRecord(WindowHandle top, int windowIndex, FocusedControl control) {
  for (int i : treeWindows(top, false)) {
    SkinWindow& window = skinRegistry().at(i);
    if (window.focusedControl.empty() || (i == windowIndex && window.focusedControl == control)) continue;
    const FocusedControl old = std::exchange(window.focusedControl, {});
    repaint(i, old);
  }
  if (windowIndex == -1) return;
  if (skinRegistry().at(windowIndex).focusedControl == control) return;
  skinRegistry().at(windowIndex).focusedControl = control;
  repaint(windowIndex, control);
}

FocusHolder KeyboardFocus::focusedControl(WindowHandle window) {
  return onUiThread([&]() -> FocusHolder {
    const WindowHandle top = topLevelOf(window);
    if (top == 0) return {};
    for (int i : treeWindows(top, false)) {
      const SkinWindow& record = skinRegistry().at(i);
      if (!record.focusedControl.empty()) return {record.hwnd, i, record.focusedControl};
    }
    return {};
  });
}

bool KeyboardFocus::focusControl(WindowHandle window, FocusedControl control) {
  return onUiThread([&] {
    const int index = openWindowIndex(window);
    if (index == -1 || !takesFocus(skinRegistry().at(index), control)) return false;
    const WindowHandle top = topLevelOf(window);
    setFocusRecord(top, index, control);
    platform::Backend& backend = platform::backend();
    if (control.kind == FocusKind::Edit) {
      const WindowHandle child =
          skinRegistry().at(index).controls.edits[static_cast<std::size_t>(control.index - 1)].child;
      if (backend.isWindow(child)) backend.focusWindow(child);
    } else if (backend.keyboardFocus(top) != top) {
      backend.focusWindow(top);  // the edit or browser child lets the keys go
    }
    return true;
  });
}

void KeyboardFocus::clearFocus(WindowHandle window) {
  onUiThread([&] {
    if (const WindowHandle top = topLevelOf(window)) setFocusRecord(top, -1, {});
  });
}

std::vector<FocusStop> KeyboardFocus::focusOrder(WindowHandle window) {
  return onUiThread([&] {
    std::vector<FocusStop> stops;
    const WindowHandle top = topLevelOf(window);
    if (top == 0) return stops;
    for (int i : treeWindows(top, true)) {
      const SkinWindow& record = skinRegistry().at(i);
      eachFocusable(record, [&](FocusKind kind, int index, const Box& box) {
        stops.push_back({record.hwnd, {kind, index}, inTopLevel(record.hwnd, top, box)});
      });
    }
    std::stable_sort(stops.begin(), stops.end(), [](const FocusStop& a, const FocusStop& b) {
      return a.box.top != b.box.top ? a.box.top < b.box.top : a.box.left < b.box.left;
    });
    return stops;
  });
}

}  // namespace gb
