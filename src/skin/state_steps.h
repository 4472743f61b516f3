#pragma once
// The mouse stages that only change how elements look (hovering and pressing
// title buttons, buttons, tiles and tabs) share one walk over a window's
// elements of a kind (internal to the skin engine).
#include <optional>

#include "skin/skin_registry.h"

namespace gb {

// What a stage does with one element: whether the element takes the mouse,
// and the state it takes and is repainted in (none: it is left as it is).
struct StateStep {
  bool took = false;
  std::optional<int> state;
};

// A stage's rule: the step for an element in the state, under the point or not.
using StateRule = StateStep (*)(int state, bool underPoint);

// Each walk applies the rule to every element of its kind in the window and
// returns whether one of them took the mouse. Without a point no element is
// under it.
bool stepTitleButtons(int windowIndex, std::optional<Point> point, StateRule rule);
bool stepButtons(int windowIndex, std::optional<Point> point, StateRule rule);
bool stepTiles(int windowIndex, std::optional<Point> point, StateRule rule);
bool stepTabs(int windowIndex, std::optional<Point> point, StateRule rule);

}  // namespace gb
