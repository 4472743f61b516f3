/*
 * Changes fields of named skin controls in the shared skin registry, and repaints or removes
 * controls by name. A window handle and a name are resolved to registry indices inside one
 * UI-thread step, and the field is then written or the painter called. The setters only store
 * values, so a change shows once something paints the control; the two pager routines therefore
 * pair each colour change with a paint. Window or control lookups that fail give -1, which the
 * setters and the removal answer with false.
 */
#include "pages/page_controls.h"

#include "base/numbers.h"
#include "skin/control_access.h"
#include "skin/skin_lookup.h"
#include "skin/skin_painter.h"
#include "skin/ui_thread.h"

namespace gb {
namespace {

// Runs change on the named control of the window; false when either is unknown.
template <class Record, class Change>
bool changeControl(WindowHandle window, const std::string& name, int (*find)(int, const std::string&),
                   std::vector<Record> ControlLists::*list, Change change) {
  // Lookup and change share one UI-thread step, so no other UI-thread work can shift the index
  // between them. The captures by reference hold because the call waits for the result.
  return onUiThread([&] {
    const int windowIndex = SkinLookup::findWindow(window);
    if (windowIndex == -1) return false;
    const int index = find(windowIndex, name);
    if (index == -1) return false;
    // Control indices are 1-based while the vectors start at 0: index 3 is element 2.
    change((skinRegistry().at(windowIndex).controls.*list)[static_cast<std::size_t>(index - 1)]);
    return true;
  });
}

// The button's normal text colour; nothing for a name that names nothing.
std::optional<Colour> buttonTextColour(WindowHandle window, const std::string& name) {
  std::optional<Colour> colour;
  // Uses the shared lookup just to read. Its result can be dropped, since a failed lookup leaves
  // the optional empty.
  changeControl(window, name, &SkinLookup::findButton, &ControlLists::buttons,
                [&colour](const Button& button) { colour = button.style.colourNormal; });
  return colour;
}

// Paints the control that find finds by name with paint.
void paintNow(WindowHandle window, const std::string& name, int (*find)(int, const std::string&),
              void (*paint)(int windowIndex, int index)) {
  onUiThread([&] {
    const int windowIndex = SkinLookup::findWindow(window);
    if (windowIndex != -1) paint(windowIndex, find(windowIndex, name));
  });
}

}  // namespace

bool setPictureFramed(WindowHandle window, const std::string& name, int framed) {
  return changeControl(window, name, &SkinLookup::findPicture, &ControlLists::pictures,
                       [framed](PictureBox& box) { box.framed = framed; });
}

bool setPictureFocusable(WindowHandle window, const std::string& name, int focusable) {
  return changeControl(window, name, &SkinLookup::findPicture, &ControlLists::pictures,
                       [focusable](PictureBox& box) { box.focusable = focusable; });
}

bool setButtonTextColour(WindowHandle window, const std::string& name, Colour colour) {
  return changeControl(window, name, &SkinLookup::findButton, &ControlLists::buttons,
                       [colour](Button& button) { button.style.colourNormal = colour; });
}

bool setTileLook(WindowHandle window, const std::string& name, const TileLook& look) {
  return changeControl(window, name, &SkinLookup::findTile, &ControlLists::tiles, [&look](Tile& tile) {
    tile.bordered = look.bordered;
    tile.fillNormal = look.fillNormal;
    tile.fillHover = look.fillHover;
    tile.fillSelected = look.fillSelected;
    tile.focusable = look.focusable;
    // Without a given state the tile keeps the one it has, while the fields above are overwritten
    // each time.
    if (look.state) tile.state = *look.state;
  });
}

void paintLabelNow(WindowHandle window, const std::string& name) {
  paintNow(window, name, &SkinLookup::findLabel, [](int w, int i) { SkinPainter::paintLabel(w, i); });
}

void paintButtonNow(WindowHandle window, const std::string& name) {
  paintNow(window, name, &SkinLookup::findButton, [](int w, int i) { SkinPainter::paintButton(w, i); });
}

void paintTileNow(WindowHandle window, const std::string& name) {
  paintNow(window, name, &SkinLookup::findTile, [](int w, int i) { SkinPainter::paintTile(w, i); });
}

void highlightButtonAt(WindowHandle window, const std::vector<std::string>& buttons, int position) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // Position 3 matches i = 2; position 0 matches no button.
    const bool highlighted = static_cast<int>(i) + 1 == position;
    setButtonTextColour(window, buttons[i], highlighted ? kHighlightTextColour : kPlainTextColour);
    paintButtonNow(window, buttons[i]);
  }
}

// Matches by caption, so the number buttons must carry their new captions before this runs. Going
// from page 3 to 4 with captions 1 to 9 turns "4" orange and "3" grey, and leaves the other grey
// buttons unpainted.
void markPageNumber(WindowHandle window, const std::vector<std::string>& buttons, int page) {
  const std::string current = integerToText(page);
  for (const std::string& button : buttons) {
    if (ControlAccess::getButtonCaption(window, button) == current) {
      setButtonTextColour(window, button, kHighlightTextColour);
      // Painted even if it was orange already, as when a sliding pager keeps the current page on
      // the same button.
      paintButtonNow(window, button);
    } else if (buttonTextColour(window, button) == kHighlightTextColour) {
      // An unknown button has no colour, which never equals the highlight, so it is skipped here.
      setButtonTextColour(window, button, kPlainTextColour);
      paintButtonNow(window, button);
    }
  }
}

bool removeControl(WindowHandle window, const std::string& name) {
  return onUiThread([&] {
    const int windowIndex = SkinLookup::findWindow(window);
    if (windowIndex == -1) return false;
    ControlLists& controls = skinRegistry().at(windowIndex).controls;
    // Labels are searched first: a name shared by a label and a picture box removes just the
    // label.
    if (const int label = SkinLookup::findLabel(windowIndex, name); label != -1) {
      controls.labels.erase(controls.labels.begin() + (label - 1));
      // Passes the index the label had before the erase, which moved later labels down by one:
      // with label 2 of 3 gone, the old third is now 2.
      skinRegistry().at(windowIndex).controlRemoved(FocusKind::Label, label);
      return true;
    }
    if (const int picture = SkinLookup::findPicture(windowIndex, name); picture != -1) {
      controls.pictures.erase(controls.pictures.begin() + (picture - 1));
      skinRegistry().at(windowIndex).controlRemoved(FocusKind::Picture, picture);
      return true;
    }
    return false;
  });
}

}  // namespace gb
