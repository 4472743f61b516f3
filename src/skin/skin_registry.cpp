#include "skin/skin_registry.h"

#include <utility>

namespace gb {

ControlRoutine doNothingControlRoutine() {
  return [](int, int, int) {};
}
MessageRoutine doNothingMessageRoutine() {
  return [](WindowHandle, std::uint32_t, std::uintptr_t, std::intptr_t) {};
}
PaintRoutine doNothingPaintRoutine() {
  return [](int, cairo_surface_t*) {};
}
WindowRoutine doNothingWindowRoutine() {
  return [](int, int, int) {};
}

KeyRoutine doNothingKeyRoutine() {
  return [](int, std::uintptr_t, std::intptr_t) { return false; };
}

ControlRoutine orDoNothing(ControlRoutine routine) {
  // Calling an empty std::function throws std::bad_function_call, so an empty one is swapped here.
  return routine ? std::move(routine) : doNothingControlRoutine();
}
MessageRoutine orDoNothing(MessageRoutine routine) {
  return routine ? std::move(routine) : doNothingMessageRoutine();
}
PaintRoutine orDoNothing(PaintRoutine routine) {
  return routine ? std::move(routine) : doNothingPaintRoutine();
}

KeyRoutine orDoNothing(KeyRoutine routine) {
  return routine ? std::move(routine) : doNothingKeyRoutine();
}

int SkinRegistry::append(SkinWindow window) {
  windows_.push_back(std::move(window));
  return size();
}

bool SkinRegistry::remove(int windowIndex) {
  if (!contains(windowIndex)) return false;
  // With three windows, removing index 2 erases offset 1, and old window 3 becomes 2.
  windows_.erase(windows_.begin() + (windowIndex - 1));
  return true;
}

SkinRegistry& skinRegistry() {
  // Built on the first call, so static initialisers elsewhere can already use it.
  static SkinRegistry registry;
  return registry;
}

}  // namespace gb
