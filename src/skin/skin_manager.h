#pragma once
// SkinManager turns a page's window into a skinned window and places controls
// on it. Skinning registers the window, takes over its window procedure and
// sets up its look, title buttons and routines; each add operation builds one
// control record, appends a deep copy to the window's list of that kind and
// returns the new control's name, the only handle the pages keep. Nothing is
// drawn here: the window composes itself on its next paint.
//
// Every add operation returns "-1" (and creates nothing) for a window that was
// never skinned. Optional arguments travel in small option structs whose
// defaults are the engine's own, e.g.
//   SkinManager::addLabel(window, {10, 40, 300, 30}, "caption", {.centred = 1});
//
// All operations may be called from worker threads: they run on the UI thread.
#include <functional>
#include <optional>
#include <string>

#include "skin/skin_registry.h"

namespace gb {

// Routines of a skinned window; empty ones become do-nothing routines.
struct WindowRoutines {
  PaintRoutine onPaint{};
  MessageRoutine onMessage{};
  WindowRoutine onTitleButton{};
  KeyRoutine onKey{};
};

struct LabelOptions {
  ControlRoutine onClick{};
  TextStyle style{};
  int bordered = 0;
  Colour background = -1;  // -1: no background
  Colour borderColour = 0;
  int centred = 0;
  ControlRoutine onHover{};
  int mouseTransparent = 0;
  float number = 0.0f;
  int focusable = 0;
};

struct ButtonOptions {
  ControlRoutine onClick{};
  int state = kStateNormal;
  ImageSet images{};
  TextStyle style{};
  Colour borderColour = 0;
  int naturalSize = 0;
};

struct PictureOptions {
  ControlRoutine onPress{};
  int framed = 0;
  Colour background = 0;
  Colour borderColour = 0;
  int mouseTransparent = 0;
  int draggable = 0;
  int focusable = 0;
};

struct TileOptions {
  ControlRoutine onClick{};
  TextStyle style{};
  Colour fillNormal = kTileFillNormal;
  Colour fillHover = kTileFillHover;
  Colour fillSelected = kTileFillSelected;
  bool bordered = true;  // false: no outer border and no picture frame
  Colour borderColour = 0;
  int state = kStateNormal;
  std::string tag{};
  int focusable = 1;
};

struct EditOptions {
  int type = kEditSingleLine;  // 0 single line, 1 multi-line, 2 password; others make no child
  bool readOnly = false;
  bool centred = false;
  int dropSeparator = 0;
  ControlRoutine routine{};
  bool framed = true;          // false: the painter draws no frame and fill
  Colour frameColour = 0;
  Colour background = 0;       // 0: the window's background colour
  Colour textColour = 0;       // 0: the window's default text colour
  int fontSize = 0;            // 0: the window's default size
  std::string fontFace{};        // empty: the window's default face
  // After each change of the child's text (typed or set), on the UI thread.
  std::function<void()> onTextChange{};
};

struct FrameRectOptions {
  int filled = 0;
  std::optional<Colour> outlineColour{};  // omitted: the window's border colour
  int outlineWidth = 0;                 // 0: the window's border width
  Colour fillColour = 0;
};

inline constexpr int kDefaultEditFontSize = 20;

// A font for an edit child.
struct EditFont {
  std::string face{};
  int size = kDefaultEditFontSize;  // pixels; 0 or less also means the default
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
};

class SkinManager {
 public:
  // Skins the window (kind kWindowTopLevel or kWindowPage); zero fields of look
  // and defaults take the engine's defaults. Returns the new window index.
  static int skinWindow(WindowHandle window, int kind, const WindowLook& look, const WindowDefaults& defaults,
                        const WindowRoutines& routines = {});

  static std::string addFrameRect(WindowHandle window, const Box& box, const FrameRectOptions& options = {});
  static std::string addTile(WindowHandle window, const Box& box, const PictureBytes& picture,
                             const std::string& firstText, const std::string& secondText,
                             const std::string& thirdText, const TileOptions& options = {});
  // Attaches page as a tab: the page becomes a hidden child of host, placed
  // below the title area with a one-pixel margin.
  static std::string addTabPage(WindowHandle host, const std::string& caption, const PictureBytes& icon,
                                const TextStyle& style, WindowHandle page, ControlRoutine onSelect = {});
  // Creates a real edit child over the box (two pixels in from either side).
  static std::string addEdit(WindowHandle window, const Box& box, const std::string& text,
                             const EditOptions& options = {});
  static std::string addPicture(WindowHandle window, const Box& box, const PictureBytes& picture,
                                const PictureOptions& options = {});
  static std::string addButton(WindowHandle window, const Box& box, const std::string& caption,
                               const ButtonOptions& options = {});
  static std::string addLabel(WindowHandle window, const Box& box, const std::string& caption,
                              const LabelOptions& options = {});

  // Places the title buttons at the top right corner (right to left: close,
  // maximise, minimise; hidden ones leave no gap) and the tabs' page windows
  // below the title area. Run at skinning and on every size change.
  static void layoutTitleButtons(int windowIndex);

  // Gives the edit child a new font; false when it is not a window.
  static bool setEditFont(WindowHandle edit, const EditFont& font);
};

}  // namespace gb
