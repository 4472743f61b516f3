#include "player/player_layout.h"

#include <algorithm>

#include "player/player_state.h"
#include "player/player_window_parts.h"
#include "skin/control_access.h"
#include "skin/skin_lookup.h"

namespace gb {
namespace {

int cut(double value) { return static_cast<int>(value); }  // toward zero

// A browser cannot be smaller than nothing, however small the window gets.
platform::Rect atLeastEmpty(platform::Rect rect) {
  rect.width = std::max(0, rect.width);
  rect.height = std::max(0, rect.height);
  return rect;
}

}  // namespace

PlayerLayout playerLayout(int clientWidth, int clientHeight, int outerWidth) {
  PlayerLayout layout;
  layout.gameBrowser = {kGameBrowserRect.left, kGameBrowserRect.top, clientWidth - 2, clientHeight - 59};
  layout.adBrowser = {kAdBrowserRect.left, kAdBrowserRect.top, clientWidth - 2, clientHeight - 101};
  layout.statusLeft = cut(outerWidth / 2.0 - 150);

  // The half width is kept in single precision and the sums are formed in
  // double precision: the toolbar lands on exactly these pixels.
  const float c = static_cast<float>(clientWidth / 2.0);
  const float t = c / 3.0f;
  const double half = c, sixth = t;
  std::array<int, 7>& p = layout.pictureLefts;
  p = {kToolbarFirstLeft,           cut(sixth - 12),        cut(2 * sixth - 12), cut(half - 12),
       cut(half + sixth - 12),      cut(half + 2 * sixth - 12), clientWidth - 35};
  layout.captionLefts = {p[0] + 25, p[1] + 25, p[2] + 25, p[4] - 55, p[5] - 55, p[6] - 55};
  layout.toolbarTop = clientHeight - 30;
  return layout;
}

void layoutPlayerWindow(const PlayerWindow& open) {
  const PlayerWindow handles = open;
  platform::Backend& backend = platform::backend();
  if (handles.window == 0 || !backend.isWindow(handles.window)) return;
  const platform::Rect window = backend.windowRect(handles.window);
  const PlayerLayout layout = playerLayout(window.width, window.height, window.width);

  // Full screen: the browsers cover the whole window, title area and toolbar
  // included; the controls stay where they are, under them.
  const bool full = ControlAccess::isFullScreen(handles.window);
  const platform::Rect whole{0, 0, window.width, window.height};
  backend.moveWindow(handles.gameBrowser, full ? whole : atLeastEmpty(layout.gameBrowser), false);
  backend.moveWindow(handles.helpBrowser, full ? whole : atLeastEmpty(layout.gameBrowser), false);
  backend.moveWindow(handles.adBrowser, full ? whole : atLeastEmpty(layout.adBrowser), false);

  const int index = SkinLookup::findWindow(handles.window);
  if (index == -1) return;
  ControlLists& controls = skinRegistry().at(index).controls;
  // The controls were added in a fixed order, so their list positions are the
  // label and picture indices of the toolbar table.
  for (std::size_t i = 0; i < controls.labels.size() && i < 2; ++i) controls.labels[i].box.left = layout.statusLeft;
  for (std::size_t i = 0; i < controls.pictures.size() && i < layout.pictureLefts.size(); ++i) {
    controls.pictures[i].box.left = layout.pictureLefts[i];
    controls.pictures[i].box.top = layout.toolbarTop;
  }
  for (std::size_t i = 2; i < controls.labels.size() && i - 2 < layout.captionLefts.size(); ++i) {
    controls.labels[i].box.left = layout.captionLefts[i - 2];
    controls.labels[i].box.top = layout.toolbarTop;
  }
}

}  // namespace gb
