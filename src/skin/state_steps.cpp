/*
 * Runs a mouse stage's rule over one window's title buttons, buttons, tiles or tabs and repaints
 * the elements it gives a state. The four entry points differ only in the elements they walk and
 * the painter they pass; one shared loop does the rest. It tests each element's box against the
 * point, asks the rule, stores the new state in the registry and then paints.
 */
#include "skin/state_steps.h"

#include "skin/skin_painter.h"

namespace gb {

namespace {

SkinWindow& windowAt(int windowIndex) { return skinRegistry().at(windowIndex); }

// Elements 1..count: elementAt(i) finds the element afresh for every number,
// and paint(i) repaints the ones whose state the rule set.
template <class ElementAt, class Paint>
bool walk(int count, std::optional<Point> point, StateRule rule, ElementAt elementAt, Paint paint) {
  bool took = false;
  for (int i = 1; i <= count; ++i) {
    auto& element = elementAt(i);
    const bool under = point && element.box.contains(point->x, point->y);
    const StateStep step = rule(element.state, under);
    // No early exit once an element took the mouse: those after it still need their step, such as
    // a hovered one the pointer has just left.
    took = took || step.took;
    if (!step.state) continue;
    // Stored before painting, because the painter looks the element up again by number and draws
    // the state it finds there.
    element.state = *step.state;
    paint(i);
  }
  return took;
}

using PaintElement = void (*)(int windowIndex, int index, std::optional<int> opacity);

// The walk over one of the window's control lists, numbered from 1.
template <class List>
bool walkList(int windowIndex, std::optional<Point> point, StateRule rule, List ControlLists::*list,
              PaintElement paint) {
  const int count = static_cast<int>((windowAt(windowIndex).controls.*list).size());
  auto elementAt = [windowIndex, list](int i) -> auto& {
    return (windowAt(windowIndex).controls.*list)[static_cast<std::size_t>(i - 1)];
  };
  return walk(count, point, rule, elementAt, [windowIndex, paint](int i) { paint(windowIndex, i, std::nullopt); });
}

}  // namespace

bool stepTitleButtons(int windowIndex, std::optional<Point> point, StateRule rule) {
  static_assert(kMinimizeButton == 1, "title buttons are numbered from 1");
  auto buttonAt = [windowIndex](int number) -> auto& { return windowAt(windowIndex).titleButton(number); };
  // The highest button number serves as the count, so the walk visits 1 to 3.
  return walk(kCloseButton, point, rule, buttonAt,
              [windowIndex](int number) { SkinPainter::paintTitleButton(windowIndex, number); });
}

bool stepButtons(int windowIndex, std::optional<Point> point, StateRule rule) {
  return walkList(windowIndex, point, rule, &ControlLists::buttons, &SkinPainter::paintButton);
}

bool stepTiles(int windowIndex, std::optional<Point> point, StateRule rule) {
  return walkList(windowIndex, point, rule, &ControlLists::tiles, &SkinPainter::paintTile);
}

bool stepTabs(int windowIndex, std::optional<Point> point, StateRule rule) {
  return walkList(windowIndex, point, rule, &ControlLists::tabs, &SkinPainter::paintTabPage);
}

}  // namespace gb
