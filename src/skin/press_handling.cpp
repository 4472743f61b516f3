// Left-button presses: a resize from the border, then the press stages in a
// fixed order (title buttons, buttons, picture boxes, tabs, tiles, labels);
// the first stage with an element under the point ends the search. A press
// that hits nothing may move the window through the window system.
#include "platform/messages.h"
#include "skin/mouse_input.h"
#include "skin/open_window.h"
#include "skin/skin_painter.h"
#include "skin/skin_window_proc.h"
#include "skin/state_steps.h"

namespace gb {

namespace {

SkinWindow& windowAt(int windowIndex) { return skinRegistry().at(windowIndex); }

// What a stage did: whether it took the press, and the window's index after
// it (-1 when a routine took the window away).
struct StageResult {
  bool handled = false;
  int windowIndex = -1;
};

// A title button under the point is pressed (and repainted even when it was
// pressed already); a hovered or pressed one elsewhere goes back to normal.
StateStep pressTitleButton(int state, bool underPoint) {
  if (underPoint && state != kStateHidden) return {true, kStatePressed};
  if (state == kStateHover || state == kStatePressed) return {false, kStateNormal};
  return {};
}

// Any button under the point takes the press, a disabled one too; a button
// pressed or hovered before goes back to normal when the press is elsewhere.
StateStep pressButton(int state, bool underPoint) {
  if (underPoint)
    return {true, state == kStatePressed || state == kStateDisabled ? std::nullopt : std::optional(kStatePressed)};
  if (state == kStateHover || state == kStatePressed) return {false, kStateNormal};
  return {};
}

// The first picture under the point that takes the mouse: its press routine
// runs and a drag starts from the point.
StageResult pressPictures(WindowHandle hwnd, int windowIndex, int x, int y) {
  const std::vector<PictureBox>& pictures = windowAt(windowIndex).controls.pictures;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    if (pictures[i].mouseTransparent == 1 || !pictures[i].box.contains(x, y)) continue;
    const ControlRoutine onPress = pictures[i].onPress;
    onPress(windowIndex, static_cast<int>(i) + 1, 0);
    windowIndex = recheckWindow(hwnd, windowIndex);
    if (windowIndex != -1) windowAt(windowIndex).drag = {1, {x, y}};
    return {true, windowIndex};
  }
  return {false, windowIndex};
}

// Every tab in state 2 other than the one under the point goes back to 0.
void deselectOtherTabs(int windowIndex, int x, int y) {
  const int count = static_cast<int>(windowAt(windowIndex).controls.tabs.size());
  for (int i = 1; i <= count; ++i) {
    TabPage& tab = windowAt(windowIndex).controls.tabs[static_cast<std::size_t>(i - 1)];
    if (tab.box.contains(x, y) || tab.state != kStateSelected) continue;
    tab.state = kStateNormal;
    SkinPainter::paintTabPage(windowIndex, i);
  }
}

// The first tab under the point is selected: its select routine runs before
// its page is shown. A disabled tab takes the press without being selected.
StageResult pressTabs(WindowHandle hwnd, int windowIndex, int x, int y) {
  const int count = static_cast<int>(windowAt(windowIndex).controls.tabs.size());
  for (int i = 1; i <= count; ++i) {
    TabPage& tab = windowAt(windowIndex).controls.tabs[static_cast<std::size_t>(i - 1)];
    if (!tab.box.contains(x, y)) continue;
    if (tab.state != kStateDisabled) {
      tab.state = kStateSelected;
      const ControlRoutine onSelect = tab.onSelect;
      SkinPainter::paintTabPage(windowIndex, i);
      onSelect(windowIndex, i, 0);
      windowIndex = recheckWindow(hwnd, windowIndex);
      if (windowIndex == -1) return {true, -1};
      showTabPage(windowIndex, i);
      windowIndex = recheckWindow(hwnd, windowIndex);
      if (windowIndex == -1) return {true, -1};
    }
    deselectOtherTabs(windowIndex, x, y);
    return {true, windowIndex};
  }
  return {false, windowIndex};
}

// Tiles and labels react on the release; here they only take the press. A
// mouse-transparent label lets it through to the empty space below.
bool pressTilesOrLabels(int windowIndex, int x, int y) {
  const ControlLists& controls = windowAt(windowIndex).controls;
  for (const Tile& tile : controls.tiles)
    if (tile.box.contains(x, y)) return true;
  for (const Label& label : controls.labels)
    if (label.mouseTransparent != 1 && label.box.contains(x, y)) return true;
  return false;
}

// A press on empty space moves a movable window: anywhere on a page window,
// in the title area of a top-level window that is not maximised.
void pressEmptySpace(const MouseEvent& event) {
  const SkinWindow& window = windowAt(event.windowIndex);
  if (window.look.fixedPosition != 0) return;
  const bool inTitle = event.y < window.look.titleHeight && window.sizeState == kSizeNormal;
  if (window.kind == kWindowPage || inTitle) beginWindowSystemDrag(event.hwnd, msg::HitCaption);
}

}  // namespace

int handlePress(const MouseEvent& event) {
  const int windowIndex = event.windowIndex;
  const SkinWindow& window = windowAt(windowIndex);
  if (window.look.fixedSize != 1 && window.sizeState != kSizeMaximised && window.sizeState != kSizeFullScreen) {
    if (const int code = borderHitTest(event.x, event.y, event.width, event.height)) {
      beginWindowSystemDrag(event.hwnd, code);
      return windowIndex;
    }
  }
  const Point point{event.x, event.y};
  if (stepTitleButtons(windowIndex, point, pressTitleButton)) return windowIndex;
  if (stepButtons(windowIndex, point, pressButton)) return windowIndex;
  if (StageResult r = pressPictures(event.hwnd, windowIndex, event.x, event.y); r.handled) return r.windowIndex;
  if (StageResult r = pressTabs(event.hwnd, windowIndex, event.x, event.y); r.handled) return r.windowIndex;
  if (pressTilesOrLabels(windowIndex, event.x, event.y)) return windowIndex;
  pressEmptySpace(event);
  return windowIndex;
}

}  // namespace gb
