// Mouse moves: the sizing cursor on the border, the hover stages and the
// picture drag. The stages run in a fixed order (title buttons, buttons,
// tiles, tabs, labels); the first stage with an element under the point ends
// the search, so a later kind never reacts to a move that an earlier kind took.
#include "skin/mouse_input.h"
#include "skin/open_window.h"
#include "skin/skin_painter.h"

namespace gb {

namespace {

SkinWindow& windowAt(int windowIndex) { return skinRegistry().at(windowIndex); }

bool hoverTitleButtons(int windowIndex, int x, int y) {
  bool handled = false;
  for (int number = kMinimizeButton; number <= kCloseButton; ++number) {
    TitleButton& button = windowAt(windowIndex).titleButton(number);
    if (button.state != kStateHidden && button.box.contains(x, y)) {
      handled = true;
      if (button.state != kStateNormal) continue;  // a pressed button keeps its look
      button.state = kStateHover;
    } else if (button.state == kStateHover || button.state == kStatePressed) {
      button.state = kStateNormal;
    } else {
      continue;
    }
    SkinPainter::paintTitleButton(windowIndex, number);
  }
  return handled;
}

// Buttons and tiles hover alike: normal -> hover under the point, hover ->
// normal elsewhere; a pressed or selected element keeps its state.
template <class ListOf, class Paint>
bool hoverStates(int windowIndex, int x, int y, ListOf listOf, Paint paint) {
  bool handled = false;
  const int count = static_cast<int>(listOf(windowAt(windowIndex)).size());
  for (int i = 1; i <= count; ++i) {
    auto& element = listOf(windowAt(windowIndex))[static_cast<std::size_t>(i - 1)];
    if (element.box.contains(x, y)) {
      handled = true;
      if (element.state != kStateNormal) continue;
      element.state = kStateHover;
    } else if (element.state == kStateHover) {
      element.state = kStateNormal;
    } else {
      continue;
    }
    paint(windowIndex, i, std::nullopt);
  }
  return handled;
}

// A tab under the mouse is repainted on every move, so its hover frame
// follows the tab's latest layout.
bool hoverTabs(int windowIndex, int x, int y) {
  bool handled = false;
  const int count = static_cast<int>(windowAt(windowIndex).controls.tabs.size());
  for (int i = 1; i <= count; ++i) {
    TabPage& tab = windowAt(windowIndex).controls.tabs[static_cast<std::size_t>(i - 1)];
    if (tab.box.contains(x, y)) {
      if (tab.state == kStateSelected || tab.state == kStateDisabled) continue;
      tab.state = kStateHover;
      handled = true;
    } else if (tab.state == kStateHover) {
      tab.state = kStateNormal;
    } else {
      continue;
    }
    SkinPainter::paintTabPage(windowIndex, i);
  }
  return handled;
}

// The first label under the point has its hover routine called.
void hoverLabels(int windowIndex, int x, int y) {
  const std::vector<Label>& labels = windowAt(windowIndex).controls.labels;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (!labels[i].box.contains(x, y)) continue;
    const ControlRoutine onHover = labels[i].onHover;  // the routine may free the record
    onHover(windowIndex, static_cast<int>(i) + 1, 0);
    return;
  }
}

void hover(int windowIndex, int x, int y) {
  if (hoverTitleButtons(windowIndex, x, y)) return;
  if (hoverStates(windowIndex, x, y, [](SkinWindow& w) -> auto& { return w.controls.buttons; },
                  &SkinPainter::paintButton))
    return;
  if (hoverStates(windowIndex, x, y, [](SkinWindow& w) -> auto& { return w.controls.tiles; },
                  &SkinPainter::paintTile))
    return;
  if (hoverTabs(windowIndex, x, y)) return;
  hoverLabels(windowIndex, x, y);
}

// One step of a picture drag: the draggable picture under the mouse moves by
// the mouse's way since the last step and the window is composed again.
int dragPicture(WindowHandle hwnd, int windowIndex, int x, int y) {
  DragState& drag = windowAt(windowIndex).drag;
  if (drag.dragging != 1) return windowIndex;
  if (drag.lastPoint == Point{0, 0}) drag.lastPoint = {x, y};
  const Point last = drag.lastPoint;
  for (PictureBox& picture : windowAt(windowIndex).controls.pictures) {
    if (!picture.box.contains(x, y)) continue;
    if (picture.draggable == 1) {
      picture.box.left += x - last.x;
      picture.box.top += y - last.y;
      SkinPainter::composeWindow(windowIndex);  // runs the window's paint routine
      windowIndex = recheckWindow(hwnd, windowIndex);
      if (windowIndex == -1) return -1;
    }
    break;
  }
  windowAt(windowIndex).drag.lastPoint = {x, y};
  return windowIndex;
}

}  // namespace

int handleMouseMove(const MouseEvent& event) {
  const SkinWindow& window = windowAt(event.windowIndex);
  std::optional<platform::CursorShape> cursor;
  if (window.look.fixedSize != 1) cursor = borderCursor(event.x, event.y, event.width, event.height);
  if (cursor) {
    platform::backend().setCursor(event.hwnd, *cursor);
  } else {
    hover(event.windowIndex, event.x, event.y);
  }
  const int windowIndex = recheckWindow(event.hwnd, event.windowIndex);
  if (windowIndex == -1) return -1;
  return dragPicture(event.hwnd, windowIndex, event.x, event.y);
}

void clearHoverStates(int windowIndex) {
  for (int number = kMinimizeButton; number <= kCloseButton; ++number) {
    TitleButton& button = windowAt(windowIndex).titleButton(number);
    if (button.state != kStateHover && button.state != kStatePressed) continue;
    button.state = kStateNormal;
    SkinPainter::paintTitleButton(windowIndex, number);
  }
  const int buttons = static_cast<int>(windowAt(windowIndex).controls.buttons.size());
  for (int i = 1; i <= buttons; ++i) {
    Button& button = windowAt(windowIndex).controls.buttons[static_cast<std::size_t>(i - 1)];
    if (button.state != kStateHover) continue;
    button.state = kStateNormal;
    SkinPainter::paintButton(windowIndex, i);
  }
  const int tabs = static_cast<int>(windowAt(windowIndex).controls.tabs.size());
  for (int i = 1; i <= tabs; ++i) {
    TabPage& tab = windowAt(windowIndex).controls.tabs[static_cast<std::size_t>(i - 1)];
    if (tab.state != kStateHover) continue;
    tab.state = kStateNormal;
    SkinPainter::paintTabPage(windowIndex, i);
  }
}

}  // namespace gb
