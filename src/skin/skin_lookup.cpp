#include "skin/skin_lookup.h"

#include <random>

#include "base/numbers.h"
#include "base/wall_time.h"
#include "skin/ui_thread.h"

namespace gb {

namespace {

// First position (1-based) in the list whose name equals name, or -1.
template <class Record>
int findByName(const std::vector<Record>& list, const std::string& name) {
  if (name.empty()) return -1;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].name == name) return static_cast<int>(i) + 1;
  return -1;
}

// Runs find on the window's record when the index is valid, else -1. The
// index is checked here although callers resolve it just before: a stale
// index from a worker thread must not read past the list.
template <class Find>
int onWindow(int windowIndex, Find find) {
  return onUiThread([&]() -> int {
    SkinRegistry& registry = skinRegistry();
    if (!registry.contains(windowIndex)) return -1;
    return find(registry.at(windowIndex));
  });
}

bool nameTaken(const SkinWindow& window, const std::string& name) {
  const ControlLists& c = window.controls;
  return findByName(c.labels, name) != -1 || findByName(c.buttons, name) != -1 ||
         findByName(c.pictures, name) != -1 || findByName(c.edits, name) != -1 ||
         findByName(c.tabs, name) != -1 || findByName(c.tiles, name) != -1 ||
         findByName(window.shapes.frameRects, name) != -1;
}

// One generator for the process. Reseeding from a one-second clock before
// every letter would give every name made within the same second the same
// letters, and equal names would make later controls unreachable.
std::mt19937& nameRandom() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

char randomLetter(std::mt19937& random) {
  char letter = static_cast<char>('A' + std::uniform_int_distribution<int>(0, 25)(random));
  if (std::uniform_int_distribution<int>(0, 1)(random)) letter = static_cast<char>(letter - 'A' + 'a');
  return letter;
}

char randomDigit(std::mt19937& random) {
  return static_cast<char>('0' + std::uniform_int_distribution<int>(0, 9)(random));
}

std::string clockAndRandomName() {
  const WallTime now = nowWallTime();
  std::string name = integerToText(now.year) + integerToText(now.month) + integerToText(now.day) +
                     integerToText(now.hour) + integerToText(now.minute) + integerToText(now.second);
  std::mt19937& random = nameRandom();
  name += randomLetter(random);
  name += randomDigit(random);
  name += randomLetter(random);
  name += randomDigit(random);
  return name;
}

}  // namespace

int SkinLookup::findWindow(WindowHandle window) {
  return onUiThread([window]() -> int {
    SkinRegistry& registry = skinRegistry();
    for (int i = 1; i <= registry.size(); ++i)
      if (registry.at(i).hwnd == window) return i;
    return -1;
  });
}

int SkinLookup::findEditByHandle(int windowIndex, WindowHandle child) {
  return onWindow(windowIndex, [child](const SkinWindow& w) -> int {
    if (child == 0) return -1;  // an edit whose child was never created is not "handle 0"
    for (std::size_t i = 0; i < w.controls.edits.size(); ++i)
      if (w.controls.edits[i].child == child) return static_cast<int>(i) + 1;
    return -1;
  });
}

int SkinLookup::findEdit(int windowIndex, const std::string& name) {
  return onWindow(windowIndex, [&](const SkinWindow& w) { return findByName(w.controls.edits, name); });
}
int SkinLookup::findButton(int windowIndex, const std::string& name) {
  return onWindow(windowIndex, [&](const SkinWindow& w) { return findByName(w.controls.buttons, name); });
}
int SkinLookup::findLabel(int windowIndex, const std::string& name) {
  return onWindow(windowIndex, [&](const SkinWindow& w) { return findByName(w.controls.labels, name); });
}
int SkinLookup::findPicture(int windowIndex, const std::string& name) {
  return onWindow(windowIndex, [&](const SkinWindow& w) { return findByName(w.controls.pictures, name); });
}
int SkinLookup::findTabPage(int windowIndex, const std::string& name) {
  return onWindow(windowIndex, [&](const SkinWindow& w) { return findByName(w.controls.tabs, name); });
}
int SkinLookup::findTile(int windowIndex, const std::string& name) {
  return onWindow(windowIndex, [&](const SkinWindow& w) { return findByName(w.controls.tiles, name); });
}
int SkinLookup::findFrameRect(int windowIndex, const std::string& name) {
  return onWindow(windowIndex, [&](const SkinWindow& w) { return findByName(w.shapes.frameRects, name); });
}

bool SkinLookup::removeWindow(int windowIndex) {
  return onUiThread([windowIndex] { return skinRegistry().remove(windowIndex); });
}

std::string SkinLookup::generateControlName(int windowIndex) {
  return onUiThread([windowIndex] {
    std::string name = clockAndRandomName();
    SkinRegistry& registry = skinRegistry();
    if (!registry.contains(windowIndex)) return name;
    // 270,400 random tails per second: a clash is rare, a retry settles it.
    while (nameTaken(registry.at(windowIndex), name)) name = clockAndRandomName();
    return name;
  });
}

bool SkinLookup::removeFirstLabel(WindowHandle window) {
  return onUiThread([window] {
    const int index = findWindow(window);
    if (index == -1) return false;
    std::vector<Label>& labels = skinRegistry().at(index).controls.labels;
    if (labels.empty()) return false;
    labels.erase(labels.begin());
    skinRegistry().at(index).controlRemoved(FocusKind::Label, 1);
    return true;
  });
}

bool SkinLookup::clearLabelsAndPictures(WindowHandle window) {
  return onUiThread([window] {
    const int index = findWindow(window);
    if (index == -1) return false;
    ControlLists& controls = skinRegistry().at(index).controls;
    controls.labels.clear();
    controls.pictures.clear();
    FocusedControl& focused = skinRegistry().at(index).focusedControl;
    if (focused.kind == FocusKind::Label || focused.kind == FocusKind::Picture) focused = {};
    return true;
  });
}

}  // namespace gb
