#include "pages/page_controls.h"

#include "skin/skin_lookup.h"
#include "skin/skin_painter.h"
#include "skin/ui_thread.h"

namespace gb {
namespace {

// Runs change on the named control of the window; false when either is unknown.
template <class Record, class Change>
bool changeControl(WindowHandle window, const std::string& name, int (*find)(int, const std::string&),
                   std::vector<Record> ControlLists::*list, Change change) {
  return onUiThread([&] {
    const int windowIndex = SkinLookup::findWindow(window);
    if (windowIndex == -1) return false;
    const int index = find(windowIndex, name);
    if (index == -1) return false;
    change((skinRegistry().at(windowIndex).controls.*list)[static_cast<std::size_t>(index - 1)]);
    return true;
  });
}

}  // namespace

bool setPictureFramed(WindowHandle window, const std::string& name, int framed) {
  return changeControl(window, name, &SkinLookup::findPicture, &ControlLists::pictures,
                       [framed](PictureBox& box) { box.framed = framed; });
}

bool setButtonTextColour(WindowHandle window, const std::string& name, Colour colour) {
  return changeControl(window, name, &SkinLookup::findButton, &ControlLists::buttons,
                       [colour](Button& button) { button.style.colourNormal = colour; });
}

void paintLabelNow(WindowHandle window, const std::string& name) {
  onUiThread([&] {
    const int windowIndex = SkinLookup::findWindow(window);
    if (windowIndex != -1) SkinPainter::paintLabel(windowIndex, SkinLookup::findLabel(windowIndex, name));
  });
}

void paintButtonNow(WindowHandle window, const std::string& name) {
  onUiThread([&] {
    const int windowIndex = SkinLookup::findWindow(window);
    if (windowIndex != -1) SkinPainter::paintButton(windowIndex, SkinLookup::findButton(windowIndex, name));
  });
}

bool isPictureFramed(int windowIndex, int position) {
  if (!skinRegistry().contains(windowIndex)) return false;
  const std::vector<PictureBox>& pictures = skinRegistry().at(windowIndex).controls.pictures;
  if (position < 1 || position > static_cast<int>(pictures.size())) return false;
  return pictures[static_cast<std::size_t>(position - 1)].framed == 1;
}

}  // namespace gb
