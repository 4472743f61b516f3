#pragma once
// The resolve step of ControlAccess (internal to the skin engine): on the UI
// thread, find the window by its handle and the control by its name, then run
// the body on them, or give the failure value when either is unknown.
#include <cstddef>
#include <string>
#include <vector>

#include "skin/skin_lookup.h"
#include "skin/skin_registry.h"
#include "skin/ui_thread.h"

namespace gb::control_resolve {

using Find = int (*)(int windowIndex, const std::string& name);

template <class Result, class Body>
Result withControl(WindowHandle window, const std::string& name, Find find, Result failure, Body body) {
  return onUiThread([&]() -> Result {
    const int windowIndex = SkinLookup::findWindow(window);
    if (windowIndex == -1) return failure;
    const int controlIndex = find(windowIndex, name);
    if (controlIndex == -1) return failure;
    return body(windowIndex, controlIndex);
  });
}

// The element at a 1-based control index that a find just returned.
template <class Record>
Record& element(std::vector<Record>& list, int controlIndex) {
  return list[static_cast<std::size_t>(controlIndex - 1)];
}

inline ControlLists& controlsOf(int windowIndex) { return skinRegistry().at(windowIndex).controls; }

}  // namespace gb::control_resolve
