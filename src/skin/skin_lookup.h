#pragma once
// SkinLookup turns a window handle into a window index and a control name into
// a control index. Every find returns the 1-based position of the first match
// or -1; names are compared byte for byte, and an empty name never matches.
// The finds that take a window index do not check it: callers get it from
// findWindow just before and give up on -1.
//
// It also holds the few changes of the lists themselves that are not control
// construction: removing a window's record, generating control names, and the
// two list edits that pages make on their own windows.
#include <string>

#include "skin/skin_registry.h"

namespace gb {

class SkinLookup {
 public:
  // Window index of the first record of this handle (closed records count), or -1.
  static int findWindow(WindowHandle window);

  static int findEditByHandle(int windowIndex, WindowHandle child);
  static int findEdit(int windowIndex, const std::string& name);
  static int findButton(int windowIndex, const std::string& name);
  static int findLabel(int windowIndex, const std::string& name);
  static int findPicture(int windowIndex, const std::string& name);
  static int findTabPage(int windowIndex, const std::string& name);
  static int findTile(int windowIndex, const std::string& name);
  static int findFrameRect(int windowIndex, const std::string& name);

  // Takes the window's record out of the registry with all it owns; later
  // windows move down by one. False when the index is not valid.
  static bool removeWindow(int windowIndex);

  // A new control name: the local date and time as decimal numbers without
  // padding (year month day hour minute second), then letter, digit, letter,
  // digit (letters A-Z, each lower-cased with probability one half). When a
  // window index is given, the name is unique among that window's controls.
  static std::string generateControlName(int windowIndex = -1);

  // The newest-games page drops its progress line: the window's first label.
  static bool removeFirstLabel(WindowHandle window);
  // The hot-games page rebuilds its tiles: every label and picture box goes.
  static bool clearLabelsAndPictures(WindowHandle window);
};

}  // namespace gb
