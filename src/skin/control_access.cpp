// ControlAccess: window actions, buttons, labels, pictures, tabs and tiles.
// The edit-box operations are in control_access_edit.cpp.
#include "skin/control_access.h"

#include "skin/control_resolve.h"
#include "skin/open_window.h"
#include "skin/skin_painter.h"
#include "skin/skin_window_proc.h"

namespace gb {

using namespace control_resolve;

namespace {

// Runs the title button's own action for the three functions below. The answer is 1 once the
// window is found, whatever the action did, and 0 for a window the registry does not know.
int windowAction(WindowHandle window, int buttonNumber) {
  return onUiThread([&] {
    const int windowIndex = SkinLookup::findWindow(window);
    if (windowIndex == -1) return 0;
    titleButtonAction(windowIndex, buttonNumber, 0);
    return 1;
  });
}

// These five give references into the registry's own lists, so writing through them changes the
// control itself. Positions count from 1. Take the reference anew after running a control's
// routine: the routine may change the lists and leave an old one dangling.
Button& buttonAt(int w, int c) { return element(controlsOf(w).buttons, c); }
Label& labelAt(int w, int c) { return element(controlsOf(w).labels, c); }
PictureBox& pictureAt(int w, int c) { return element(controlsOf(w).pictures, c); }
TabPage& tabAt(int w, int c) { return element(controlsOf(w).tabs, c); }
Tile& tileAt(int w, int c) { return element(controlsOf(w).tiles, c); }

}  // namespace

int ControlAccess::minimizeWindow(WindowHandle window) { return windowAction(window, kMinimizeButton); }
int ControlAccess::maximizeWindow(WindowHandle window) { return windowAction(window, kMaximizeButton); }
int ControlAccess::closeWindow(WindowHandle window) { return windowAction(window, kCloseButton); }

int ControlAccess::setFullScreen(WindowHandle window, int flag) {
  return onUiThread([&] {
    const int windowIndex = SkinLookup::findWindow(window);
    if (windowIndex == -1) return 0;
    // Only flag 1 enters full screen; 0 and every other value leave it.
    setWindowFullScreen(windowIndex, flag == 1);
    return 1;
  });
}

bool ControlAccess::isFullScreen(WindowHandle window) {
  return onUiThread([&] {
    const int windowIndex = SkinLookup::findWindow(window);
    return windowIndex != -1 && skinRegistry().at(windowIndex).sizeState == kSizeFullScreen;
  });
}

bool ControlAccess::isMaximised(WindowHandle window) {
  return onUiThread([&] {
    const int windowIndex = SkinLookup::findWindow(window);
    // sizeState holds one value at a time, so a full-screen window answers false here even if it
    // was maximised before.
    return windowIndex != -1 && skinRegistry().at(windowIndex).sizeState == kSizeMaximised;
  });
}

// --- Buttons -------------------------------------------------------------------

int ControlAccess::setButtonCaption(WindowHandle window, const std::string& name, const std::string& caption) {
  // withControl finds the window and then the control by name, and hands the lambda their indexes;
  // the 0 is the answer when either is missing. The other accessors by name follow the same
  // pattern, each with a fallback of its own type.
  return withControl(window, name, &SkinLookup::findButton, 0, [&](int w, int c) {
    buttonAt(w, c).caption = caption;
    SkinPainter::paintButton(w, c);
    return 1;
  });
}

std::string ControlAccess::getButtonCaption(WindowHandle window, const std::string& name) {
  return withControl(window, name, &SkinLookup::findButton, std::string(),
                     [&](int w, int c) { return buttonAt(w, c).caption; });
}

int ControlAccess::setButtonDisabled(WindowHandle window, const std::string& name, int flag) {
  return withControl(window, name, &SkinLookup::findButton, 0, [&](int w, int c) {
    // The state is a single value: any flag but 1 sets Normal, which also ends a hover or pressed
    // look.
    buttonAt(w, c).state = flag == 1 ? kStateDisabled : kStateNormal;
    SkinPainter::paintButton(w, c);
    return 1;
  });
}

bool ControlAccess::isButtonDisabled(WindowHandle window, const std::string& name) {
  return withControl(window, name, &SkinLookup::findButton, false,
                     [&](int w, int c) { return buttonAt(w, c).state == kStateDisabled; });
}

// --- Labels --------------------------------------------------------------------

int ControlAccess::setLabelCaption(WindowHandle window, const std::string& name, const std::string& caption) {
  return withControl(window, name, &SkinLookup::findLabel, 0, [&](int w, int c) {
    labelAt(w, c).caption = caption;
    SkinPainter::paintLabel(w, c);
    return 1;
  });
}

std::string ControlAccess::getLabelCaption(WindowHandle window, const std::string& name) {
  return withControl(window, name, &SkinLookup::findLabel, std::string(),
                     [&](int w, int c) { return labelAt(w, c).caption; });
}

int ControlAccess::setLabelNumber(WindowHandle window, const std::string& name, float number) {
  return withControl(window, name, &SkinLookup::findLabel, 0, [&](int w, int c) {
    // Only stored: unlike a new caption, a new number does not repaint the label.
    labelAt(w, c).number = number;
    return 1;
  });
}

float ControlAccess::getLabelNumber(WindowHandle window, const std::string& name) {
  // A missing label gives -1, which a stored -1 cannot be told from.
  return withControl(window, name, &SkinLookup::findLabel, -1.0f,
                     [&](int w, int c) { return labelAt(w, c).number; });
}

// --- Picture boxes -------------------------------------------------------------

int ControlAccess::setPicture(WindowHandle window, const std::string& name, const PictureBytes& picture) {
  return withControl(window, name, &SkinLookup::findPicture, 0, [&](int w, int c) {
    pictureAt(w, c).picture = picture;
    SkinPainter::paintPicture(w, c);
    return 1;
  });
}

PictureBytes ControlAccess::getPicture(WindowHandle window, const std::string& name) {
  // Empty bytes mean either no such picture box or one without a picture.
  return withControl(window, name, &SkinLookup::findPicture, PictureBytes(),
                     [&](int w, int c) { return pictureAt(w, c).picture; });
}

// --- Tab pages -----------------------------------------------------------------

int ControlAccess::getSelectedTab(WindowHandle window) {
  return onUiThread([&] {
    const int windowIndex = SkinLookup::findWindow(window);
    if (windowIndex == -1) return -1;
    const std::vector<TabPage>& tabs = controlsOf(windowIndex).tabs;
    // Positions are given from 1, so a selected third tab (i = 2) answers 3; -1 stands for no
    // selected tab as well as for an unknown window.
    for (std::size_t i = 0; i < tabs.size(); ++i)
      if (tabs[i].state == kStateSelected) return static_cast<int>(i) + 1;
    return -1;
  });
}

int ControlAccess::selectTabPage(WindowHandle window, const std::string& name) {
  return withControl(window, name, &SkinLookup::findTabPage, 0, [&](int w, int c) {
    const int count = static_cast<int>(controlsOf(w).tabs.size());
    // Every tab goes back to Normal, whatever state it had, before the chosen one is marked, so
    // just one ends up Selected.
    for (int i = 1; i <= count; ++i) {
      tabAt(w, i).state = kStateNormal;
      SkinPainter::paintTabPage(w, i);
    }
    tabAt(w, c).state = kStateSelected;
    SkinPainter::paintTabPage(w, c);
    // A copy, because the routine may close the window or change its tabs, and the one stored in
    // the registry could then be destroyed while it runs.
    const ControlRoutine onSelect = tabAt(w, c).onSelect;
    // It runs after the states are set, so a routine that calls getSelectedTab already gets this
    // tab.
    onSelect(w, c, 0);
    // The routine may have closed the window or changed its tabs.
    w = recheckWindow(window, w);
    // The page is shown only if the name still stands at the same position: a tab that was third
    // and is now second is skipped. The function answers 1 either way.
    if (w != -1 && SkinLookup::findTabPage(w, name) == c) showTabPage(w, c);
    return 1;
  });
}

int ControlAccess::setTabDisabled(WindowHandle window, const std::string& name, int flag) {
  return withControl(window, name, &SkinLookup::findTabPage, 0, [&](int w, int c) {
    // Disabled replaces Selected, so after the selected tab is disabled getSelectedTab answers -1
    // until another is selected.
    tabAt(w, c).state = flag == 1 ? kStateDisabled : kStateNormal;
    SkinPainter::paintTabPage(w, c);
    return 1;
  });
}

bool ControlAccess::isTabDisabled(WindowHandle window, const std::string& name) {
  return withControl(window, name, &SkinLookup::findTabPage, false,
                     [&](int w, int c) { return tabAt(w, c).state == kStateDisabled; });
}

// --- Tiles ---------------------------------------------------------------------

int ControlAccess::setTileTexts(WindowHandle window, const std::string& name, const std::string& first,
                                const std::string& second, const std::string& third) {
  return withControl(window, name, &SkinLookup::findTile, 0, [&](int w, int c) {
    // All three texts are stored before the one repaint. An empty string clears its text; a tile
    // with no texts and no picture drops out of describeSkinWindow's list.
    Tile& tile = tileAt(w, c);
    tile.firstText = first;
    tile.secondText = second;
    tile.thirdText = third;
    SkinPainter::paintTile(w, c);
    return 1;
  });
}

std::string ControlAccess::getTileTexts(WindowHandle window, const std::string& name, std::string* second,
                                        std::string* third) {
  return withControl(window, name, &SkinLookup::findTile, std::string(), [&](int w, int c) {
    const Tile& tile = tileAt(w, c);
    // Either pointer may be null when the caller does not want that text. When the tile is not
    // found neither is written, so the caller's strings keep their old contents.
    if (second) *second = tile.secondText;
    if (third) *third = tile.thirdText;
    return tile.firstText;
  });
}

int ControlAccess::setTileTag(WindowHandle window, const std::string& name, const std::string& tag) {
  return withControl(window, name, &SkinLookup::findTile, 0, [&](int w, int c) {
    // Stored without a repaint, as the label's number is.
    tileAt(w, c).tag = tag;
    return 1;
  });
}

std::string ControlAccess::getTileTag(WindowHandle window, const std::string& name) {
  return withControl(window, name, &SkinLookup::findTile, std::string(),
                     [&](int w, int c) { return tileAt(w, c).tag; });
}

int ControlAccess::setTilePicture(WindowHandle window, const std::string& name, const PictureBytes& picture) {
  return withControl(window, name, &SkinLookup::findTile, 0, [&](int w, int c) {
    tileAt(w, c).picture = picture;
    SkinPainter::paintTile(w, c);
    return 1;
  });
}

PictureBytes ControlAccess::getTilePicture(WindowHandle window, const std::string& name) {
  return withControl(window, name, &SkinLookup::findTile, PictureBytes(),
                     [&](int w, int c) { return tileAt(w, c).picture; });
}

}  // namespace gb
