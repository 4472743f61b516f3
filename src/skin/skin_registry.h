#pragma once
// The skin registry: everything the skin engine knows about skinned windows
// and their controls. Controls are not child windows (the edit box wraps a
// real edit child, nothing else does); they are plain records with a box in
// the window's client area that the engine hit-tests and paints itself.
//
// Conventions kept throughout:
// - Window and control indices are 1-based: window index = position in
//   SkinRegistry + 1, control index = position in its kind's list + 1; -1
//   means "not found". Indices are only valid until the next removal, so every
//   operation resolves the handle and the control name afresh.
// - Texts are GBK byte strings; a picture is PictureBytes, the bytes of an
//   encoded PNG or JPEG file (empty = no picture).
// - Colours are 0x00BBGGRR values (red in the low byte). A colour of 0 in a
//   control usually means "the window's default"; the label background uses -1
//   for "none" because 0 is a real (black) background.
// - Flags that pages set are stored as ints, since some fields carry -1 as a
//   state of their own (disabled, hidden, closed).
// - Records are plain values: copying one copies everything it owns.
// - Routine fields are never empty: they default to do-nothing routines.
//
// The registry belongs to the user-interface thread; see ui_thread.h for how
// other threads reach it.
#include "draw/surface.h"
#include "skin/skin_texts.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/picture_bytes.h"
#include "platform/platform.h"

namespace gb {

using platform::WindowHandle;

// A colour value 0x00BBGGRR, or -1 where a field allows "none".
using Colour = std::int32_t;

constexpr Colour rgb(int red, int green, int blue) { return red | (green << 8) | (blue << 16); }

// The keyboard focus is not one of the states below: a control in any state
// may also hold it (SkinWindow::focusedControl), and its painter then draws
// the focus ring over the state's look. Which controls take it:
//
// | Kind       | Takes the focus while            | Enter and Space do          |
// |------------|----------------------------------|-----------------------------|
// | TabPage    | not disabled                     | what a press does (select)  |
// | Button     | not disabled                     | what a release does (click) |
// | Tile       | its focusable flag is 1          | what a release does         |
// | PictureBox | its focusable flag is 1          | what a press does           |
// | Label      | its focusable flag is 1          | what a release does         |
// | EditBox    | not read-only (the child takes the keys) | -                   |
//
// Control states. Title buttons use Hidden, buttons and tabs Disabled (both -1);
// tabs and tiles call their pressed state "selected".
inline constexpr int kStateNormal = 0;
inline constexpr int kStateHover = 1;
inline constexpr int kStatePressed = 2;
inline constexpr int kStateSelected = 2;
inline constexpr int kStateDisabled = -1;
inline constexpr int kStateHidden = -1;

// Window size states.
inline constexpr int kSizeNormal = 0;
inline constexpr int kSizeMaximised = 3;
inline constexpr int kSizeFullScreen = 4;  // the window system shows it over the whole screen
inline constexpr int kSizeClosed = -1;  // the window procedure ignores a closed record

// Window kinds.
inline constexpr int kWindowTopLevel = 0;  // title area, title buttons, full look
inline constexpr int kWindowPage = 1;      // a tab's page: background only, fixed, no buttons

// Title button numbers (1-based, as the window routine receives them).
inline constexpr int kMinimizeButton = 1;
inline constexpr int kMaximizeButton = 2;
inline constexpr int kCloseButton = 3;

struct Box {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Box&) const = default;
  // Both edges count as inside, as the mouse hit-testing expects.
  bool contains(int x, int y) const { return x >= left && x <= left + width && y >= top && y <= top + height; }
};

struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// --- Event routines -----------------------------------------------------
// Control routines: (window index, control index, 0).
using ControlRoutine = std::function<void(int windowIndex, int controlIndex, int zero)>;
// The window's message routine, called for every message that reaches the
// common tail of the window procedure.
using MessageRoutine = std::function<void(WindowHandle, std::uint32_t message, std::uintptr_t wParam,
                                          std::intptr_t lParam)>;
// The window's paint routine: (window index, the background surface of the
// last composition), called after every full composition.
using PaintRoutine = std::function<void(int windowIndex, cairo_surface_t* background)>;
// The window routine: (window index, title button number 1-3, value), called
// before a title-button action is carried out.
using WindowRoutine = std::function<void(int windowIndex, int buttonNumber, int value)>;
// The key routine: (window index, key code, modifier bits) of a key typed in
// the window's top-level window (msg::KeyDown); true when it used the key.
using KeyRoutine = std::function<bool(int windowIndex, std::uintptr_t key, std::intptr_t modifiers)>;

// Do-nothing routines of each shape; an omitted routine becomes one of these.
ControlRoutine doNothingControlRoutine();
MessageRoutine doNothingMessageRoutine();
PaintRoutine doNothingPaintRoutine();
WindowRoutine doNothingWindowRoutine();
KeyRoutine doNothingKeyRoutine();

// The routine itself, or a do-nothing routine when it is empty (WindowRoutine
// has the same shape as ControlRoutine and shares its overload).
ControlRoutine orDoNothing(ControlRoutine routine);
MessageRoutine orDoNothing(MessageRoutine routine);
PaintRoutine orDoNothing(PaintRoutine routine);
KeyRoutine orDoNothing(KeyRoutine routine);

// --- Shared parts of control records ------------------------------------

struct TextStyle {
  std::string face;          // empty: the window's default face
  int size = 0;              // pixels; 0: the window's default size
  int fontStyle = 0;         // draw::FontStyleBits, handed to the font as they are
  Point offset;              // added to the text position (tabs use only dx)
  Colour colourNormal = 0;   // 0: the window's default text colour
  Colour colourHover = 0;    // buttons only; 0: the painter's own colour for the state
  Colour colourPressed = 0;
  Colour colourDisabled = 0;
};

struct ImageSet {
  PictureBytes normal;       // an empty picture: the painter's built-in face for the state
  PictureBytes hover;
  PictureBytes pressed;
  PictureBytes disabled;
  int borderHidden = 0;      // 1: no border around the face
};

// --- Control records ----------------------------------------------------

struct Label {
  std::string name;
  Box box;
  std::string caption;
  ControlRoutine onClick = doNothingControlRoutine();  // left-button release inside
  TextStyle style;
  int bordered = 0;            // 1: draw a border
  Colour borderColour = 0;     // 0: the window's border colour
  Colour background = -1;      // -1: no background
  int centred = 0;             // 1: caption centred horizontally
  float number = 0.0f;         // kept for the owner, never drawn
  ControlRoutine onHover = doNothingControlRoutine();  // every mouse move over it
  int mouseTransparent = 0;    // 1: presses and releases pass through
  int focusable = 0;           // 1: takes the keyboard focus
};

struct Button {
  std::string name;
  Box box;
  std::string caption;
  TextStyle style;
  ImageSet images;
  ControlRoutine onClick = doNothingControlRoutine();
  int state = kStateNormal;    // 0 normal, 1 hover, 2 pressed, -1 disabled
  int naturalSize = 0;         // 1: picture at its own size top left, caption after it
  Colour borderColour = 0;
};

struct PictureBox {
  std::string name;
  Box box;
  ControlRoutine onPress = doNothingControlRoutine();  // left-button press inside
  int framed = 0;              // 1: picture inset by one pixel inside a border
  Colour background = 0;       // 0: none
  Colour borderColour = 0;
  PictureBytes picture;
  int mouseTransparent = 0;    // 1: takes no presses, starts no drag
  int draggable = 0;           // 1: follows the mouse while the left button is held
  int focusable = 0;           // 1: takes the keyboard focus
};

inline constexpr int kEditSingleLine = 0;
inline constexpr int kEditMultiLine = 1;
inline constexpr int kEditPassword = 2;

struct EditBox {
  std::string name;
  Box box;
  int type = kEditSingleLine;  // 0 single line, 1 multi-line, 2 password
  int dropSeparator = 0;       // 1: a vertical line 30 pixels from the right edge
  ControlRoutine routine = doNothingControlRoutine();  // stored for the owner, never called
  int framed = 1;              // 1: the painter draws frame and fill around the child
  Colour frameColour = 0;
  Colour fillColour = 0;       // fill and child background
  Colour textColour = 0;
  WindowHandle child = 0;      // the real edit child; 0 when it could not be created
  int readOnly = 0;            // 1: the child takes no typing (nor the keyboard focus)
  // The fill colour the window procedure last gave out for a colour request of
  // the child (see editColours in skin_window_proc.cpp); 0 before any.
  std::intptr_t lastColourAnswer = 0;
};

struct TabPage {
  std::string name;
  std::string caption;
  PictureBytes icon;
  Box box{0, 0, 32, 32};       // rewritten by the tab painter on every paint
  WindowHandle page = 0;       // the page window shown while this tab is selected
  ControlRoutine onSelect = doNothingControlRoutine();
  int state = kStateNormal;    // 0 normal, 1 hover, 2 selected, -1 disabled
  TextStyle style;
};

inline constexpr Colour kTileFillNormal = 0xFFFFFF;
inline constexpr Colour kTileFillHover = 0xECECEC;
inline constexpr Colour kTileFillSelected = rgb(215, 215, 215);

struct Tile {
  std::string name;
  Box box;
  PictureBytes picture;
  std::string firstText;       // top line
  std::string secondText;      // middle line
  std::string thirdText;       // bottom line
  TextStyle style;
  ControlRoutine onClick = doNothingControlRoutine();
  int bordered = 1;            // 1: outer border and picture frame drawn
  Colour borderColour = 0;
  Colour fillNormal = kTileFillNormal;      // state 0
  Colour fillHover = kTileFillHover;        // state 1
  Colour fillSelected = kTileFillSelected;  // any other state
  int state = kStateNormal;    // 0 normal, 1 hover, 2 selected
  std::string tag;             // kept for the owner (the game's key), never drawn
  int focusable = 1;           // 0: takes no keyboard focus (an empty slot)
};

struct FrameRect {
  std::string name;
  Box box;
  int filled = 0;              // 1: filled with fillColour
  Colour outlineColour = 0;    // resolved at creation (the window's border colour by default)
  int outlineWidth = 1;        // resolved at creation (the window's border width by default)
  Colour fillColour = 0;
};

// --- Window records ----------------------------------------------------

// How the window looks. The caller of skinWindow passes one of these; its zero
// fields take the defaults (kDefault... below). A ...Hidden flag of 1 leaves
// its part of the full look out; fixedSize and fixedPosition of 1 keep the
// user from resizing or moving the window.
struct WindowLook {
  PictureBytes titlePicture;   // stretched over the title area; empty: the built-in banner
  PictureBytes clientPicture;  // stretched below the title area when not empty
  int titleHeight = 0;         // tab strip and title buttons lie in it
  Colour titleColour = 0;
  Colour backgroundColour = 0; // also the default fill of edit boxes
  int fixedSize = 0;           // 1: no resizing from the border
  int minimizeHidden = 0;
  int maximizeHidden = 0;
  int closeHidden = 0;
  int fixedPosition = 0;       // 1: pressing on empty space does not move the window
  int captionHidden = 0;
  int borderHidden = 0;        // also hides the title separator line
  int separatorHidden = 0;
  int fillsHidden = 0;         // the background and title fills
  int titlePictureHidden = 0;  // also hides the title separator line
  int ownerValue = 0;          // free for the window's owner; the engine never touches it
};

inline constexpr int kDefaultTitleHeight = 80;
inline constexpr Colour kDefaultTitleColour = 0xEFEFEC;
inline constexpr Colour kDefaultBackgroundColour = 0xEFEFEC;

// Defaults of the window's controls; zero fields of the caller's record take
// the kDefault... values below.
struct WindowDefaults {
  int fontSize = 0;            // pixels
  std::string fontFace;
  Colour textColour = 0;
  int textAlpha = 0;
  Colour borderColour = 0;
  int borderAlpha = 0;
  int borderWidth = 0;
  int fillAlpha = 0;
  int opacity = 0;             // constant alpha of every control blend
};

inline constexpr int kDefaultFontSize = 12;
inline constexpr Colour kDefaultTextColour = 0x606060;
inline constexpr int kDefaultTextAlpha = 250;
inline constexpr Colour kDefaultBorderColour = rgb(168, 168, 168);
inline constexpr int kDefaultBorderAlpha = 155;
inline constexpr int kDefaultBorderWidth = 1;
inline constexpr int kDefaultFillAlpha = 250;
inline constexpr int kDefaultOpacity = 255;

struct TitleButton {
  Box box;                     // laid out by layoutTitleButtons
  int state = kStateNormal;    // 0 normal, 1 hover, 2 pressed, -1 hidden
  PictureBytes normal;         // a hidden button keeps its pictures empty
  PictureBytes hover;
  PictureBytes pressed;
};

struct WindowEvents {
  MessageRoutine onMessage = doNothingMessageRoutine();
  PaintRoutine onPaint = doNothingPaintRoutine();
  WindowRoutine onTitleButton = doNothingWindowRoutine();
  // A free slot for the window's owner (the message box keeps its answer
  // routine here); the engine never sets or calls it.
  std::function<void(int, int, int)> ownerRoutine;
  KeyRoutine onKey = doNothingKeyRoutine();
};

// The control kinds that can hold the keyboard focus.
enum class FocusKind { None, Tab, Button, Tile, Picture, Label, Edit };

// A control of one window by kind and 1-based index in its kind's list.
struct FocusedControl {
  FocusKind kind = FocusKind::None;
  int index = 0;
  bool operator==(const FocusedControl&) const = default;
  bool empty() const { return kind == FocusKind::None; }
};

struct DragState {
  int dragging = 0;            // 1 from a press on a picture box until a release over one
  Point lastPoint;             // (0, 0): no point recorded yet
};

// What the last full composition left behind. A window is drawn on its
// backing surface (platform::Backend::surface), so the one thing kept here is the off-screen image surface that holds the
// window background without any control; every control painter copies its
// rectangle from it. Copies share the surface (it is never drawn on after the
// composition that made it).
struct DrawContext {
  draw::SharedSurface background;
  void release() { background.reset(); }
  bool empty() const { return !background; }
};

// One list per kind that this system creates. Kinds that the system never
// creates have no list at all: nothing reads or writes them.
struct ControlLists {
  std::vector<Label> labels;
  std::vector<Button> buttons;
  std::vector<PictureBox> pictures;
  std::vector<EditBox> edits;
  std::vector<TabPage> tabs;
  std::vector<Tile> tiles;
};

// Shapes: frame rectangles are the only shape this system draws.
struct ShapeLists {
  std::vector<FrameRect> frameRects;
};

struct SkinWindow {
  WindowHandle hwnd = 0;
  platform::WindowProc previousProc;  // all messages finally go to it
  int sizeState = kSizeNormal;        // 0 normal, 3 maximised, -1 closed
  int kind = kWindowTopLevel;         // 0 top-level, 1 page window
  DrawContext draw;
  WindowLook look;
  std::array<TitleButton, 3> titleButtons;  // minimise, maximise, close
  ControlLists controls;
  ShapeLists shapes;
  WindowDefaults defaults;
  WindowEvents events;
  DragState drag;
  // The control holding the keyboard focus, when this window holds it: of a
  // top-level window and the skinned windows inside it, at most one holds a
  // focused control at a time (keyboard_focus.h). Removing a control of the
  // kind moves the index with the list.
  FocusedControl focusedControl;
  int sizeStateBeforeFullScreen = kSizeNormal;  // what leaving full screen goes back to

  // A control of the kind at index left its list: the focus moves with the
  // list, or goes when it was that control's.
  void controlRemoved(FocusKind kind, int index) {
    if (focusedControl.kind != kind || index > focusedControl.index) return;
    if (index == focusedControl.index) focusedControl = {};
    else --focusedControl.index;
  }

  // Title button by its number 1-3.
  TitleButton& titleButton(int number) { return titleButtons.at(number - 1); }
  const TitleButton& titleButton(int number) const { return titleButtons.at(number - 1); }
};

// The global list of skinned windows, owned by the user-interface thread.
// References into it are invalidated by any append or removal; a routine of
// the pages may add or remove windows, so re-resolve after calling one.
class SkinRegistry {
 public:
  int size() const { return static_cast<int>(windows_.size()); }
  bool contains(int windowIndex) const { return windowIndex >= 1 && windowIndex <= size(); }
  // The record at a 1-based window index (which must be valid).
  SkinWindow& at(int windowIndex) { return windows_.at(static_cast<std::size_t>(windowIndex - 1)); }
  const SkinWindow& at(int windowIndex) const { return windows_.at(static_cast<std::size_t>(windowIndex - 1)); }
  // Appends a complete record; returns its window index (the new size).
  int append(SkinWindow window);
  // Takes the record out; later windows move down by one. False when the
  // index is not valid.
  bool remove(int windowIndex);
  void clear() { windows_.clear(); }

 private:
  std::vector<SkinWindow> windows_;
};

// The one registry of the process.
SkinRegistry& skinRegistry();

}  // namespace gb
