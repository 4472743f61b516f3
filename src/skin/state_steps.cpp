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
    took = took || step.took;
    if (!step.state) continue;
    element.state = *step.state;
    paint(i);
  }
  return took;
}

// The elements of one control list, numbered from 1.
template <class List>
auto listAt(int windowIndex, List ControlLists::*list) {
  return [windowIndex, list](int i) -> auto& {
    return (windowAt(windowIndex).controls.*list)[static_cast<std::size_t>(i - 1)];
  };
}

template <class List>
int countOf(int windowIndex, List ControlLists::*list) {
  return static_cast<int>((windowAt(windowIndex).controls.*list).size());
}

}  // namespace

bool stepTitleButtons(int windowIndex, std::optional<Point> point, StateRule rule) {
  static_assert(kMinimizeButton == 1, "title buttons are numbered from 1");
  return walk(
      kCloseButton, point, rule, [windowIndex](int number) -> auto& { return windowAt(windowIndex).titleButton(number); },
      [windowIndex](int number) { SkinPainter::paintTitleButton(windowIndex, number); });
}

bool stepButtons(int windowIndex, std::optional<Point> point, StateRule rule) {
  return walk(countOf(windowIndex, &ControlLists::buttons), point, rule, listAt(windowIndex, &ControlLists::buttons),
              [windowIndex](int i) { SkinPainter::paintButton(windowIndex, i); });
}

bool stepTiles(int windowIndex, std::optional<Point> point, StateRule rule) {
  return walk(countOf(windowIndex, &ControlLists::tiles), point, rule, listAt(windowIndex, &ControlLists::tiles),
              [windowIndex](int i) { SkinPainter::paintTile(windowIndex, i); });
}

bool stepTabs(int windowIndex, std::optional<Point> point, StateRule rule) {
  return walk(countOf(windowIndex, &ControlLists::tabs), point, rule, listAt(windowIndex, &ControlLists::tabs),
              [windowIndex](int i) { SkinPainter::paintTabPage(windowIndex, i); });
}

}  // namespace gb
