#include "skin/accessible_controls.h"

#include <array>
#include <optional>

#include "platform/messages.h"
#include "skin/skin_lookup.h"
#include "skin/skin_texts.h"

namespace gb {
namespace {

using platform::AccessibleControl;
using platform::AccessibleRole;

// A control's id: its kind's letter and its name (names are unique within a
// window; title buttons go by number).
std::string idOf(char kind, const std::string& name) { return std::string(1, kind) + ':' + name; }

constexpr char kTitleKind = 't', kButtonKind = 'b', kPictureKind = 'p', kTabKind = 'g', kTileKind = 'i',
               kLabelKind = 'l';

// Whether a routine does something: the engine fills omitted routines with
// its do-nothing routine.
bool doesSomething(const ControlRoutine& routine) {
  return routine && routine.target_type() != doNothingControlRoutine().target_type();
}

platform::Rect rectOf(const Box& box) { return {box.left, box.top, box.width, box.height}; }

// The control holding the keyboard focus (the window's record holds it).
bool isFocused(const SkinWindow& window, FocusKind kind, std::size_t position) {
  return window.focusedControl == FocusedControl{kind, static_cast<int>(position) + 1};
}

std::string joined(const std::string& first, const std::string& second) {
  if (first.empty()) return second;
  if (second.empty()) return first;
  return first + "; " + second;
}

// The label whose box starts where the picture's ends, below it and within
// its width: the picture's caption.
std::optional<std::size_t> captionBelow(const std::vector<Label>& labels, const Box& picture) {
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const Box& box = labels[i].box;
    if (box.top == picture.top + picture.height && box.left >= picture.left &&
        box.left + box.width <= picture.left + picture.width)
      return i;
  }
  return std::nullopt;
}

void addTitleButtons(const SkinWindow& window, std::vector<AccessibleControl>& out) {
  if (window.kind != kWindowTopLevel) return;
  const std::array<const char*, 3> names{titleButtonNames.minimise, titleButtonNames.maximise, titleButtonNames.close};
  for (int number = kMinimizeButton; number <= kCloseButton; ++number) {
    const TitleButton& button = window.titleButton(number);
    if (button.state == kStateHidden) continue;
    const std::string id = idOf(kTitleKind, std::to_string(number));
    out.push_back({.id = id,
                   .role = AccessibleRole::PushButton,
                   .name = names[static_cast<std::size_t>(number - 1)],
                   .box = rectOf(button.box),
                   .actionable = true});
  }
}

void addControls(const SkinWindow& window, std::vector<AccessibleControl>& out) {
  const ControlLists& c = window.controls;
  for (std::size_t i = 0; i < c.tabs.size(); ++i) {
    const TabPage& tab = c.tabs[i];
    const std::string id = idOf(kTabKind, tab.name);
    out.push_back({.id = id,
                   .role = AccessibleRole::PageTab,
                   .name = tab.caption,
                   .box = rectOf(tab.box),
                   .enabled = tab.state != kStateDisabled,
                   .selected = tab.state == kStateSelected,
                   .focused = isFocused(window, FocusKind::Tab, i),
                   .actionable = true});
  }
  for (std::size_t i = 0; i < c.tiles.size(); ++i) {
    const Tile& tile = c.tiles[i];
    if (tile.firstText.empty() && tile.secondText.empty() && tile.thirdText.empty() && tile.picture.empty())
      continue;  // an empty slot shows nothing and plays nothing
    const std::string id = idOf(kTileKind, tile.name);
    out.push_back({.id = id,
                   .role = AccessibleRole::ListItem,
                   .name = tile.firstText,
                   .description = joined(tile.secondText, tile.thirdText),
                   .box = rectOf(tile.box),
                   .selected = tile.state == kStateSelected,
                   .focused = isFocused(window, FocusKind::Tile, i),
                   .actionable = true});
  }
  for (std::size_t i = 0; i < c.buttons.size(); ++i) {
    const Button& button = c.buttons[i];
    const std::string id = idOf(kButtonKind, button.name);
    out.push_back({.id = id,
                   .role = AccessibleRole::PushButton,
                   .name = button.caption,
                   .box = rectOf(button.box),
                   .enabled = button.state != kStateDisabled,
                   .focused = isFocused(window, FocusKind::Button, i),
                   .actionable = true});
  }
  // A picture that takes presses with a caption right below it is a tile of
  // a picture grid: one list item named by the caption, which is not listed
  // again on its own.
  std::vector<bool> captionOfPicture(c.labels.size(), false);
  for (std::size_t i = 0; i < c.pictures.size(); ++i) {
    const PictureBox& picture = c.pictures[i];
    if (picture.mouseTransparent == 1 || !doesSomething(picture.onPress)) continue;
    const std::optional<std::size_t> caption = captionBelow(c.labels, picture.box);
    if (caption) captionOfPicture[*caption] = true;
    const std::string name = caption ? c.labels[*caption].caption : std::string();
    if (picture.picture.empty() && name.empty()) continue;  // an empty slot of a grid
    const std::string id = idOf(kPictureKind, picture.name);
    out.push_back({.id = id,
                   .role = caption ? AccessibleRole::ListItem : AccessibleRole::Image,
                   .name = name,
                   .box = rectOf(picture.box),
                   .focused = isFocused(window, FocusKind::Picture, i),
                   .actionable = true});
  }
  for (std::size_t i = 0; i < c.labels.size(); ++i) {
    const Label& label = c.labels[i];
    if (label.caption.empty() || captionOfPicture[i]) continue;
    const std::string id = idOf(kLabelKind, label.name);
    const bool clickable = label.mouseTransparent != 1 && doesSomething(label.onClick);
    out.push_back({.id = id,
                   .role = clickable ? AccessibleRole::PushButton : AccessibleRole::Label,
                   .name = label.caption,
                   .box = rectOf(label.box),
                   .focused = isFocused(window, FocusKind::Label, i),
                   .actionable = clickable});
  }
}

// The id of the control that a press and release at the point reach first,
// in the order of the window procedure's stages; empty when none.
std::string takerAt(const SkinWindow& window, int x, int y) {
  for (int number = kMinimizeButton; number <= kCloseButton; ++number)
    if (window.titleButton(number).state != kStateHidden && window.titleButton(number).box.contains(x, y))
      return idOf(kTitleKind, std::to_string(number));
  const ControlLists& c = window.controls;
  for (const Button& button : c.buttons)
    if (button.box.contains(x, y)) return idOf(kButtonKind, button.name);
  for (const PictureBox& picture : c.pictures)
    if (picture.mouseTransparent != 1 && picture.box.contains(x, y)) return idOf(kPictureKind, picture.name);
  for (const TabPage& tab : c.tabs)
    if (tab.box.contains(x, y)) return idOf(kTabKind, tab.name);
  for (const Tile& tile : c.tiles)
    if (tile.box.contains(x, y)) return idOf(kTileKind, tile.name);
  for (const Label& label : c.labels)
    if (label.mouseTransparent != 1 && label.box.contains(x, y)) return idOf(kLabelKind, label.name);
  return {};
}

// A point of the control that the click reaches it at: its centre, else a
// point of a grid over it.
std::optional<std::pair<int, int>> clickPoint(const SkinWindow& window, const std::string& id, const Box& box) {
  const int cx = box.left + box.width / 2, cy = box.top + box.height / 2;
  if (takerAt(window, cx, cy) == id) return std::pair{cx, cy};
  for (int row = 1; row <= 4; ++row)
    for (int column = 1; column <= 4; ++column) {
      const int x = box.left + box.width * column / 5, y = box.top + box.height * row / 5;
      if (takerAt(window, x, y) == id) return std::pair{x, y};
    }
  return std::nullopt;
}

std::optional<Box> boxOf(const SkinWindow& window, const std::string& id) {
  for (const AccessibleControl& control : describeSkinWindow(window.hwnd, AccessibleRole::Window).controls)
    if (control.id == id && control.actionable && control.enabled)
      return Box{control.box.left, control.box.top, control.box.width, control.box.height};
  return std::nullopt;
}

bool onScreen(WindowHandle window) {
  platform::Backend& backend = platform::backend();
  for (; window != 0; window = backend.parent(window))
    if (!backend.isWindow(window) || !backend.isVisible(window)) return false;
  return true;
}

}  // namespace

platform::AccessibleDescription describeSkinWindow(WindowHandle hwnd, AccessibleRole role) {
  platform::AccessibleDescription description;
  description.role = role;
  const int index = SkinLookup::findWindow(hwnd);
  if (index == -1 || skinRegistry().at(index).sizeState == kSizeClosed) return description;
  const SkinWindow& window = skinRegistry().at(index);
  addTitleButtons(window, description.controls);
  addControls(window, description.controls);
  // A message's text is in its edit box.
  if (role == AccessibleRole::Alert && !window.controls.edits.empty() && window.controls.edits[0].child != 0)
    description.description = platform::backend().editText(window.controls.edits[0].child);
  return description;
}

bool activateSkinControl(WindowHandle hwnd, const std::string& id) {
  const int index = SkinLookup::findWindow(hwnd);
  if (index == -1 || !onScreen(hwnd)) return false;
  const SkinWindow& window = skinRegistry().at(index);
  if (window.sizeState == kSizeClosed) return false;
  const std::optional<Box> box = boxOf(window, id);
  if (!box) return false;
  const std::optional<std::pair<int, int>> point = clickPoint(window, id, *box);
  if (!point) return false;
  // The press may close the window (a title button acts on the release,
  // a tab on the press): the release goes only to a window still there.
  platform::Backend& backend = platform::backend();
  const std::intptr_t at = msg::pointParam(point->first, point->second);
  backend.sendMessage(hwnd, msg::LeftButtonDown, 0, at);
  if (backend.isWindow(hwnd)) backend.sendMessage(hwnd, msg::LeftButtonUp, 0, at);
  return true;
}

void exposeSkinWindow(WindowHandle hwnd, AccessibleRole role) {
  platform::backend().setAccessibleSource(
      hwnd, {.describe = [hwnd, role] { return describeSkinWindow(hwnd, role); },
             .activate = [hwnd](const std::string& id) { static_cast<void>(activateSkinControl(hwnd, id)); }});
}

}  // namespace gb
