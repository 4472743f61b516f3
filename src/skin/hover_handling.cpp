// Mouse moves: the sizing cursor on the border, the hover stages and the
// picture drag. The stages run in a fixed order (title buttons, buttons,
// tiles, tabs, labels); the first stage with an element under the point ends
// the search, so a later kind never reacts to a move that an earlier kind took.
#include "skin/mouse_input.h"
#include "skin/open_window.h"
#include "skin/skin_painter.h"
#include "skin/state_steps.h"

namespace gb {

namespace {

SkinWindow& windowAt(int windowIndex) { return skinRegistry().at(windowIndex); }

// Under the point a normal element takes its hover look; a pressed, selected
// or disabled one keeps its look.
std::optional<int> hoverLook(int state) { return state == kStateNormal ? std::optional(kStateHover) : std::nullopt; }

// A title button under the point shows its hover look, unless it is pressed
// (a pressed button keeps its look); a hovered or pressed one elsewhere goes
// back to normal.
StateStep hoverTitleButton(int state, bool underPoint) {
  if (underPoint && state != kStateHidden) return {true, hoverLook(state)};
  if (state == kStateHover || state == kStatePressed) return {false, kStateNormal};
  return {};
}

// Buttons and tiles hover alike: normal -> hover under the point, hover ->
// normal elsewhere; a pressed or selected element keeps its state.
StateStep hoverElement(int state, bool underPoint) {
  if (underPoint) return {true, hoverLook(state)};
  if (state == kStateHover) return {false, kStateNormal};
  return {};
}

// A tab under the mouse is repainted on every move, so its hover frame
// follows the tab's latest layout. A selected or disabled tab lets the move
// through.
StateStep hoverTab(int state, bool underPoint) {
  if (underPoint) {
    if (state == kStateSelected || state == kStateDisabled) return {};
    return {true, kStateHover};
  }
  if (state == kStateHover) return {false, kStateNormal};
  return {};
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
  const Point point{x, y};
  if (stepTitleButtons(windowIndex, point, hoverTitleButton)) return;
  if (stepButtons(windowIndex, point, hoverElement)) return;
  if (stepTiles(windowIndex, point, hoverElement)) return;
  if (stepTabs(windowIndex, point, hoverTab)) return;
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
  if (window.look.fixedSize != 1 && window.sizeState != kSizeFullScreen) cursor = borderCursor(event.x, event.y, event.width, event.height);
  if (cursor) {
    platform::backend().setCursor(event.hwnd, *cursor);
  } else {
    hover(event.windowIndex, event.x, event.y);
  }
  const int windowIndex = recheckWindow(event.hwnd, event.windowIndex);
  if (windowIndex == -1) return -1;
  return dragPicture(event.hwnd, windowIndex, event.x, event.y);
}

// Losing the focus is a move that is over nothing; tiles keep their state.
void clearHoverStates(int windowIndex) {
  stepTitleButtons(windowIndex, std::nullopt, hoverTitleButton);
  stepButtons(windowIndex, std::nullopt, hoverElement);
  stepTabs(windowIndex, std::nullopt, hoverTab);
}

}  // namespace gb
