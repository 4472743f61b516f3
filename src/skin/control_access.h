#pragma once
// ControlAccess: how the pages read and change their skinned controls after
// creating them. Every operation names the window by its handle and the
// control by the name its add operation returned, and resolves both afresh
// (an unknown window or name gives the operation's failure value and changes
// nothing). A change that shows is repainted at once with the control's own
// painter; values that are never drawn (a label's number, a tile's tag) repaint
// nothing.
//
// Failure values: setters and actions 0 (success 1), text getters the empty
// text, picture getters an empty picture, flag getters false, number getters
// -1.0, position getters -1.
//
// Edit boxes keep their text in the real edit child: their operations talk to
// the child. An edit box whose child could not be created acts on no window:
// its operations succeed and change nothing.
//
// Every operation may be called from worker threads: it runs on the UI thread.
#include <optional>
#include <string>

#include "skin/skin_manager.h"
#include "skin/skin_registry.h"

namespace gb {

class ControlAccess {
 public:
  // Title-bar actions, as if the button was clicked (the window routine is
  // called first). maximizeWindow maximises, or restores a maximised window.
  static int minimizeWindow(WindowHandle window);
  static int maximizeWindow(WindowHandle window);
  static int closeWindow(WindowHandle window);
  // Full screen through the window system when flag is 1, back to the size
  // state and place before for any other value; 1 when the window is
  // registered.
  static int setFullScreen(WindowHandle window, int flag);
  static bool isFullScreen(WindowHandle window);
  // Maximised by its title button (or maximizeWindow), not restored since.
  static bool isMaximised(WindowHandle window);

  // Edit boxes. Positions count GBK bytes; a position inside a two-byte
  // character splits it.
  static int insertEditText(WindowHandle window, const std::string& name, const std::string& text, int position);
  static int getEditCaret(WindowHandle window, const std::string& name);
  // Without a position the caret goes after the last byte.
  static int setEditCaret(WindowHandle window, const std::string& name, std::optional<int> position = {});
  static int focusEdit(WindowHandle window, const std::string& name);
  static std::string getEditText(WindowHandle window, const std::string& name);
  static int setEditText(WindowHandle window, const std::string& name, const std::string& text);
  // An empty face takes the window's default face; 1 when a font was made.
  static int changeEditFont(WindowHandle window, const std::string& name, const EditFont& font);
  static int setEditColours(WindowHandle window, const std::string& name, Colour textColour, Colour background);
  // Read-only when flag is 1.
  static int setEditReadOnly(WindowHandle window, const std::string& name, int flag);

  static int setButtonCaption(WindowHandle window, const std::string& name, const std::string& caption);
  static std::string getButtonCaption(WindowHandle window, const std::string& name);
  // Only flag 1 disables; any other value enables (state normal).
  static int setButtonDisabled(WindowHandle window, const std::string& name, int flag);
  static bool isButtonDisabled(WindowHandle window, const std::string& name);

  static int setLabelCaption(WindowHandle window, const std::string& name, const std::string& caption);
  static std::string getLabelCaption(WindowHandle window, const std::string& name);
  static int setLabelNumber(WindowHandle window, const std::string& name, float number);
  static float getLabelNumber(WindowHandle window, const std::string& name);

  static int setPicture(WindowHandle window, const std::string& name, const PictureBytes& picture);
  static PictureBytes getPicture(WindowHandle window, const std::string& name);

  // Index of the first selected tab, or -1.
  static int getSelectedTab(WindowHandle window);
  // Selects the tab from code: every tab goes to normal (disabled ones too),
  // this one to selected, its select routine runs, then its page is shown and
  // the other tabs' pages are hidden. 1 when the tab was found.
  static int selectTabPage(WindowHandle window, const std::string& name);
  static int setTabDisabled(WindowHandle window, const std::string& name, int flag);
  static bool isTabDisabled(WindowHandle window, const std::string& name);

  static int setTileTexts(WindowHandle window, const std::string& name, const std::string& first,
                          const std::string& second, const std::string& third);
  // Returns the first text; fills second and third when given.
  static std::string getTileTexts(WindowHandle window, const std::string& name, std::string* second = nullptr,
                                  std::string* third = nullptr);
  static int setTileTag(WindowHandle window, const std::string& name, const std::string& tag);
  static std::string getTileTag(WindowHandle window, const std::string& name);
  static int setTilePicture(WindowHandle window, const std::string& name, const PictureBytes& picture);
  static PictureBytes getTilePicture(WindowHandle window, const std::string& name);
};

}  // namespace gb
