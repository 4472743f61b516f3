// msg::KeyDown in the skin window procedure: the key routines, then the
// child that takes keys, then Tab, the arrows, Enter and Space
// (keyboard_focus.h).
#include "skin/keyboard_input.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/messages.h"
#include "skin/keyboard_focus.h"
#include "skin/mouse_input.h"
#include "skin/open_window.h"
#include "skin/skin_lookup.h"
#include "skin/skin_painter.h"
#include "skin/skin_window_proc.h"

namespace gb {

namespace {

constexpr std::intptr_t kUsed = 1;

SkinWindow& windowAt(int windowIndex) { return skinRegistry().at(windowIndex); }

// Who holds the window system's focus inside the top-level window.
enum class NativeFocus { Window, TypingEdit, OtherChild };

// The focused child when it is an edit of the tree that can be typed in (its
// control becomes the focused one), another edit, or a browser.
NativeFocus nativeFocus(WindowHandle top) {
  const WindowHandle focused = platform::backend().keyboardFocus(top);
  if (focused == top || focused == 0 || openWindowIndex(focused) != -1) return NativeFocus::Window;
  for (int i : treeWindows(top, true)) {
    const int edit = SkinLookup::findEditByHandle(i, focused);
    if (edit == -1) continue;
    if (windowAt(i).controls.edits[static_cast<std::size_t>(edit - 1)].readOnly == 1) return NativeFocus::Window;
    setFocusRecord(top, i, {FocusKind::Edit, edit});
    return NativeFocus::TypingEdit;
  }
  return NativeFocus::OtherChild;
}

// The key routines, the focus holder's window first and the top-level
// window last; each is found afresh, since a routine may close windows.
bool runKeyRoutines(WindowHandle top, std::uintptr_t code, std::intptr_t modifiers) {
  std::vector<WindowHandle> order;
  const FocusHolder holder = KeyboardFocus::focusedControl(top);
  if (!holder.empty()) order.push_back(holder.window);
  const std::vector<int> tree = treeWindows(top, true);
  for (auto i = tree.rbegin(); i != tree.rend(); ++i)
    if (std::find(order.begin(), order.end(), windowAt(*i).hwnd) == order.end()) order.push_back(windowAt(*i).hwnd);
  for (WindowHandle window : order) {
    const int index = openWindowIndex(window);
    if (index == -1) continue;
    const KeyRoutine onKey = windowAt(index).events.onKey;
    if (onKey(index, code, modifiers)) return true;
  }
  return false;
}

// Where the holder's control stands in the top-level window, if it is there.
std::optional<Box> holderBox(const FocusHolder& holder, WindowHandle top) {
  if (holder.empty()) return std::nullopt;
  const std::optional<Box> box = controlBox(windowAt(holder.windowIndex), holder.control);
  if (!box) return std::nullopt;
  return inTopLevel(holder.window, top, *box);
}

bool before(const Box& a, const Box& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; }

// Tab and Shift+Tab: the next or previous stop, wrapping round. A focused
// control that takes the focus no more (a tile emptied meanwhile) still
// counts as a place in the order.
void tabStep(WindowHandle top, bool forward) {
  const std::vector<FocusStop> stops = KeyboardFocus::focusOrder(top);
  if (stops.empty()) return;
  const FocusHolder holder = KeyboardFocus::focusedControl(top);
  const auto n = static_cast<long>(stops.size());
  long next = forward ? 0 : n - 1;
  auto same = [&](const FocusStop& stop) { return stop.window == holder.window && stop.control == holder.control; };
  if (auto found = std::find_if(stops.begin(), stops.end(), same); found != stops.end()) {
    next = ((found - stops.begin()) + (forward ? 1 : n - 1)) % n;
  } else if (const std::optional<Box> place = holderBox(holder, top)) {
    if (forward) {
      auto after = std::find_if(stops.begin(), stops.end(), [&](const FocusStop& s) { return before(*place, s.box); });
      next = after == stops.end() ? 0 : after - stops.begin();
    } else {
      auto earlier = std::find_if(stops.rbegin(), stops.rend(), [&](const FocusStop& s) { return before(s.box, *place); });
      next = earlier == stops.rend() ? n - 1 : (stops.rend() - earlier) - 1;
    }
  }
  const FocusStop& target = stops[static_cast<std::size_t>(next)];
  KeyboardFocus::focusControl(target.window, target.control);
}

// Spans share a pixel: one that ends where the other begins shares none.
bool overlaps(int aStart, int aLength, int bStart, int bLength) {
  return aStart < bStart + bLength && bStart < aStart + aLength;
}

// How far the stop lies from the box in the arrow's direction: the distance
// along it, then across it; nothing when the stop is not that way, or not in
// the same row (left, right) or column (up, down).
std::optional<std::pair<int, int>> arrowDistance(const Box& from, const Box& to, std::uintptr_t arrow) {
  const int dx = to.left - from.left, dy = to.top - from.top;
  const bool sameRow = overlaps(from.top, from.height, to.top, to.height);
  const bool sameColumn = overlaps(from.left, from.width, to.left, to.width);
  if (arrow == msg::key::Right && dx > 0 && sameRow) return std::pair(dx, std::abs(dy));
  if (arrow == msg::key::Left && dx < 0 && sameRow) return std::pair(-dx, std::abs(dy));
  if (arrow == msg::key::Down && dy > 0 && sameColumn) return std::pair(dy, std::abs(dx));
  if (arrow == msg::key::Up && dy < 0 && sameColumn) return std::pair(-dy, std::abs(dx));
  return std::nullopt;
}

// An arrow key: the nearest control of the same kind and window that way;
// at the edge of the grid the focus stays.
void arrowStep(WindowHandle top, const FocusHolder& holder, std::uintptr_t arrow) {
  const std::optional<Box> from = holderBox(holder, top);
  if (!from) return;
  std::optional<FocusStop> best;
  std::pair<int, int> bestDistance{INT_MAX, INT_MAX};
  for (const FocusStop& stop : KeyboardFocus::focusOrder(top)) {
    if (stop.window != holder.window || stop.control.kind != holder.control.kind) continue;
    const std::optional<std::pair<int, int>> distance = arrowDistance(*from, stop.box, arrow);
    if (!distance || *distance >= bestDistance) continue;
    bestDistance = *distance;
    best = stop;
  }
  if (best) KeyboardFocus::focusControl(best->window, best->control);
}

// A tab chosen by key, as a press on it: selected, its select routine, its
// page shown, the other selected tabs back to normal. A disabled tab does
// nothing.
void selectTab(WindowHandle hwnd, int windowIndex, int index) {
  TabPage& tab = windowAt(windowIndex).controls.tabs[static_cast<std::size_t>(index - 1)];
  if (tab.state == kStateDisabled) return;
  tab.state = kStateSelected;
  const ControlRoutine onSelect = tab.onSelect;
  SkinPainter::paintTabPage(windowIndex, index);
  onSelect(windowIndex, index, 0);
  if ((windowIndex = recheckWindow(hwnd, windowIndex)) == -1) return;
  showTabPage(windowIndex, index);
  if ((windowIndex = recheckWindow(hwnd, windowIndex)) == -1) return;
  std::vector<TabPage>& tabs = windowAt(windowIndex).controls.tabs;
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    if (static_cast<int>(i) + 1 == index || tabs[i].state != kStateSelected) continue;
    tabs[i].state = kStateNormal;
    SkinPainter::paintTabPage(windowIndex, static_cast<int>(i) + 1);
  }
}

// Enter or Space on the focused control: the routine the mouse would call.
void activate(const FocusHolder& holder) {
  const int w = holder.windowIndex, i = holder.control.index;
  ControlLists& controls = windowAt(w).controls;
  if (!controlBox(windowAt(w), holder.control)) return;
  const auto at = static_cast<std::size_t>(i - 1);
  switch (holder.control.kind) {
    case FocusKind::Tab:
      selectTab(holder.window, w, i);
      break;
    case FocusKind::Button: {
      Button& button = controls.buttons[at];
      if (button.state == kStateDisabled) break;
      button.state = kStateNormal;
      const ControlRoutine onClick = button.onClick;
      SkinPainter::paintButton(w, i);
      onClick(w, i, 0);
      break;
    }
    case FocusKind::Tile:
      if (controls.tiles[at].focusable == 1) selectTile(holder.window, w, i);
      break;
    case FocusKind::Picture:
      if (controls.pictures[at].focusable == 1) {
        const ControlRoutine onPress = controls.pictures[at].onPress;
        onPress(w, i, 0);
      }
      break;
    case FocusKind::Label:
      if (controls.labels[at].focusable == 1) {
        const ControlRoutine onClick = controls.labels[at].onClick;
        onClick(w, i, 0);
      }
      break;
    case FocusKind::Edit:
    case FocusKind::None:
      break;
  }
}

bool isArrow(std::uintptr_t code) { return code == msg::key::Left || code == msg::key::Right || code == msg::key::Up || code == msg::key::Down; }

}  // namespace

std::optional<std::intptr_t> handleKeyDown(int, WindowHandle window, std::uintptr_t code, std::intptr_t modifiers) {
  const WindowHandle top = topLevelOf(window);
  if (top == 0) return std::nullopt;
  const NativeFocus native = nativeFocus(top);
  if (runKeyRoutines(top, code, modifiers)) return kUsed;
  if (openWindowIndex(top) == -1) return kUsed;  // a routine closed the window
  if (native == NativeFocus::OtherChild) return std::nullopt;
  const bool plain = (modifiers & (msg::key::Control | msg::key::Alt)) == 0;
  if (code == msg::key::Tab && plain) {
    tabStep(top, (modifiers & msg::key::Shift) == 0);
    return kUsed;
  }
  if (native == NativeFocus::TypingEdit || !plain) return std::nullopt;
  const FocusHolder holder = KeyboardFocus::focusedControl(top);
  if (holder.empty()) return std::nullopt;
  if (isArrow(code)) {
    arrowStep(top, holder, code);
    return kUsed;
  }
  if (code == msg::key::Enter || code == msg::key::Space) {
    if ((modifiers & msg::key::Repeat) == 0) activate(holder);
    return kUsed;
  }
  return std::nullopt;
}

}  // namespace gb
