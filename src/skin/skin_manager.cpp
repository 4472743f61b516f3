/*
 * Turns a platform window into a skinned one and gives it its controls, all kept as records in the
 * skin registry. skinWindow has to come first: it installs the skin procedure and appends the
 * window's record, and the add methods look that record up by handle, answering "-1" when there is
 * none. Their result is otherwise the generated name by which SkinLookup finds the control again.
 * Work on the registry runs inside onUiThread, and the steps call one another there. The add
 * methods call no painter; edits and tab pages are the two kinds that also involve a platform
 * window of their own.
 */
#include "skin/skin_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "skin/accessible_controls.h"
#include "skin/builtin_pictures.h"
#include "skin/skin_lookup.h"
#include "skin/skin_window_proc.h"
#include "skin/ui_thread.h"

namespace gb {

namespace {

// The zero value of the type stands for "not given", so a caller cannot ask for a real 0 through
// it: an alpha, width or colour of 0 comes back as the fallback.
template <class T>
T orDefault(T value, T fallback) {
  return value == T{} ? fallback : value;
}

// Works on a copy, so the caller's look keeps its gaps. The page flags are set last and override
// whatever the caller chose; skinWindow reads the three hidden flags from the result when it
// builds the title buttons.
WindowLook resolveLook(const WindowLook& given, int kind) {
  WindowLook look = given;
  if (look.titlePicture.empty()) look.titlePicture = builtinPicture(BuiltinPicture::TitleBanner);
  look.titleHeight = orDefault(look.titleHeight, kDefaultTitleHeight);
  look.titleColour = orDefault(look.titleColour, kDefaultTitleColour);
  look.backgroundColour = orDefault(look.backgroundColour, kDefaultBackgroundColour);
  if (kind == kWindowPage) {
    // A page lives inside its host's frame: no resizing, no buttons, no moving.
    look.fixedSize = look.minimizeHidden = look.maximizeHidden = look.closeHidden = look.fixedPosition = 1;
  }
  return look;
}

// Fills the gaps once, when the window is skinned, so that code reading the record later finds
// usable values. The font face is tested with empty() and the numbers through orDefault, so an
// opacity or alpha given as 0 turns into the default and not into full transparency.
WindowDefaults resolveDefaults(const WindowDefaults& given) {
  WindowDefaults d = given;
  d.fontSize = orDefault(d.fontSize, kDefaultFontSize);
  if (d.fontFace.empty()) d.fontFace = kDefaultFontFace;
  d.textColour = orDefault(d.textColour, kDefaultTextColour);
  d.textAlpha = orDefault(d.textAlpha, kDefaultTextAlpha);
  d.borderColour = orDefault(d.borderColour, kDefaultBorderColour);
  d.borderAlpha = orDefault(d.borderAlpha, kDefaultBorderAlpha);
  d.borderWidth = orDefault(d.borderWidth, kDefaultBorderWidth);
  d.fillAlpha = orDefault(d.fillAlpha, kDefaultFillAlpha);
  d.opacity = orDefault(d.opacity, kDefaultOpacity);
  return d;
}

// The three pictures of each title button, in state order normal, hover, pressed.
constexpr BuiltinPicture kTitleButtonPictures[3][3] = {
    {BuiltinPicture::MinimizeNormal, BuiltinPicture::MinimizeHover, BuiltinPicture::MinimizePressed},
    {BuiltinPicture::MaximizeNormal, BuiltinPicture::MaximizeHover, BuiltinPicture::MaximizePressed},
    {BuiltinPicture::CloseNormal, BuiltinPicture::CloseHover, BuiltinPicture::ClosePressed},
};

// Title-button geometry: the three buttons stand in a row at the window's top
// right corner, reaching one pixel above its top edge, at the size of their
// built-in pictures.
struct TitleButtonGeometry {
  int top = -1;
  int height = 20;
  int minimizeWidth = 28;
  int maximizeWidth = 28;
  int closeWidth = 39;
};
constexpr TitleButtonGeometry kTitleButtonGeometry;

// The number is 1-based and picks the row of the picture table, whose rows must stay in the order
// minimise, maximise, close. A hidden button gets its state and no pictures; the press and release
// handlers skip it by that state.
TitleButton makeTitleButton(int number, bool hidden) {
  TitleButton button;
  if (hidden) {
    button.state = kStateHidden;
    return button;
  }
  const BuiltinPicture* pictures = kTitleButtonPictures[number - 1];
  button.normal = builtinPicture(pictures[0]);
  button.hover = builtinPicture(pictures[1]);
  button.pressed = builtinPicture(pictures[2]);
  return button;
}

// Where a tab's page window sits in its host: below the title area, this far
// in from the host's border.
constexpr int kPageInset = 1;

// The rectangle is relative to the host, so the host's own position plays no part. For a host of
// 800 by 600 with a title of 30 it is left 1, top 31, width 798, height 568, which leaves one
// pixel free at the right and bottom. A host smaller than its title area gives a height of 0,
// never a negative one.
platform::Rect pageRect(const platform::Rect& host, int titleHeight) {
  const int inset = kPageInset;
  return {inset, titleHeight + inset, std::max(0, host.width - 2 * inset),
          std::max(0, host.height - titleHeight - 2 * inset)};
}

// Appends the record to the window's list when the window is registered;
// returns the record's name or "-1".
template <class Record, class ListOf>
std::string appendControl(WindowHandle window, Record record, ListOf listOf) {
  // The lookup and the append run in one go on the UI thread, as the callers wrap this in
  // onUiThread, so the index stays valid between them.
  const int index = SkinLookup::findWindow(window);
  if (index == -1) return "-1";
  record.name = SkinLookup::generateControlName(index);
  // Copied before the record is moved into the list, since the moved-from name can no longer be
  // relied on. A generated name contains letters, so it cannot be mistaken for "-1".
  std::string name = record.name;
  listOf(skinRegistry().at(index)).push_back(std::move(record));
  return name;
}

// Other types fall through to a single line; createEditChild has already turned away types outside
// the known range.
platform::EditKind editKind(int type) {
  if (type == kEditMultiLine) return platform::EditKind::MultiLine;
  if (type == kEditPassword) return platform::EditKind::Password;
  return platform::EditKind::SingleLine;
}

// The edit child's margin inside its box on the left and right (and, for a
// multi-line edit, at the top and bottom).
constexpr int kEditChildInset = 2;

// The child's rectangle inside the edit box. A single line sits vertically
// centred for its font size and reaches one pixel short of the box's bottom; a
// multi-line edit fills the box less the margin. A box too small for the
// margins gives an empty child, never a negative size.
platform::Rect editChildRect(const Box& box, int type, int fontSize) {
  const int inset = kEditChildInset;
  const int width = std::max(0, box.width - 2 * inset);
  if (type == kEditMultiLine) return {box.left + inset, box.top + inset, width, std::max(0, box.height - 2 * inset)};
  // Half the spare height goes above the text, with fractions dropped. A box 30 high with font
  // size 12 gives 15 - 6 = 9, so the child starts 9 down and is 30 - 9 - 1 = 20 high; a box 31
  // high gives 9.5, which also becomes 9.
  const int u = static_cast<int>(std::trunc(box.height / 2.0 - fontSize / 2.0));
  return {box.left + inset, box.top + u, width, std::max(0, box.height - u - 1)};
}

// Returns 0 without asking the platform when the type is outside the range from single line to
// password, a test that needs those two constants to stay the lowest and highest. The colours are
// read from the record, so addEdit must have resolved them before calling.
WindowHandle createEditChild(WindowHandle parent, const EditBox& edit, const std::string& text,
                             const EditOptions& options, const std::string& face, int size) {
  if (edit.type < kEditSingleLine || edit.type > kEditPassword) return 0;
  platform::EditSpec spec;
  spec.parent = parent;
  spec.rect = editChildRect(edit.box, edit.type, size);
  spec.text = text;
  spec.kind = editKind(edit.type);
  spec.readOnly = options.readOnly;
  spec.centred = options.centred;
  spec.fontFace = face;
  spec.fontSize = size;
  spec.textColour = static_cast<std::uint32_t>(edit.textColour);
  spec.backgroundColour = static_cast<std::uint32_t>(edit.fillColour);
  spec.changed = options.onTextChange;
  return platform::backend().createEdit(spec);
}

}  // namespace

// Returns the index of the new record. The look is resolved before the title buttons are made,
// because a page's look hides all three whatever the caller asked for.
int SkinManager::skinWindow(WindowHandle window, int kind, const WindowLook& look,
                            const WindowDefaults& defaults, const WindowRoutines& routines) {
  return onUiThread([&]() -> int {
    SkinWindow record;
    record.hwnd = window;
    record.kind = kind;
    // Skinning a window twice must not make the skin procedure its own
    // previous procedure: the second record keeps the first one's.
    const int earlier = SkinLookup::findWindow(window);
    platform::WindowProc previous = platform::backend().setWindowProc(
        window, [](WindowHandle h, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
          return skinWindowProc(h, message, wParam, lParam);
        });
    // findWindow gives the first record of the handle, so a third skinning also gets the procedure
    // from before the first one. Taking the value just returned by setWindowProc would make the
    // skin procedure pass messages on to itself without end.
    record.previousProc = earlier != -1 ? skinRegistry().at(earlier).previousProc : std::move(previous);
    record.look = resolveLook(look, kind);
    record.defaults = resolveDefaults(defaults);
    record.titleButtons = {makeTitleButton(kMinimizeButton, record.look.minimizeHidden == 1),
                           makeTitleButton(kMaximizeButton, record.look.maximizeHidden == 1),
                           makeTitleButton(kCloseButton, record.look.closeHidden == 1)};
    // Missing routines are replaced here so that later code can call them without testing first.
    record.events.onPaint = orDoNothing(routines.onPaint);
    record.events.onMessage = orDoNothing(routines.onMessage);
    record.events.onTitleButton = orDoNothing(routines.onTitleButton);
    record.events.onKey = orDoNothing(routines.onKey);
    const int index = skinRegistry().append(std::move(record));
    // Needs the record in the registry, as it finds the window by index and writes the button
    // boxes there.
    layoutTitleButtons(index);
    exposeSkinWindow(window);
    return index;
  });
}

// Places the title buttons from the window's present width and fits the tab pages to its present
// size, so it has to run again after a resize. An index that is no longer valid is ignored.
void SkinManager::layoutTitleButtons(int windowIndex) {
  onUiThread([windowIndex] {
    if (!skinRegistry().contains(windowIndex)) return;
    SkinWindow& w = skinRegistry().at(windowIndex);
    const platform::Rect rect = platform::backend().windowRect(w.hwnd);
    const TitleButtonGeometry& g = kTitleButtonGeometry;
    // Right to left; the buttons left of a hidden one move right by its width.
    const int closeLeft = rect.width - g.closeWidth;
    // For a width of 800 the lefts are 761 for close, 733 for maximise and 705 for minimise. With
    // close hidden the shift is 39, giving 772 and 744; with only maximise hidden it is 28, which
    // puts minimise at 733, directly beside close.
    const int shift =
        (w.look.closeHidden == 1 ? g.closeWidth : 0) + (w.look.maximizeHidden == 1 ? g.maximizeWidth : 0);
    const int maximizeLeft = closeLeft - g.maximizeWidth + shift;
    const int minimizeLeft = maximizeLeft - g.minimizeWidth;
    // Hidden buttons get a box too, and it may overlap a visible one; what keeps them from
    // reacting is their state, not their place.
    w.titleButton(kMinimizeButton).box = {minimizeLeft, g.top, g.minimizeWidth, g.height};
    w.titleButton(kMaximizeButton).box = {maximizeLeft, g.top, g.maximizeWidth, g.height};
    w.titleButton(kCloseButton).box = {closeLeft, g.top, g.closeWidth, g.height};
    const platform::Rect pages = pageRect(rect, w.look.titleHeight);
    // Moving a page sends it a size message; copy the handles first, since a
    // page's own routines may change this window's lists meanwhile.
    std::vector<WindowHandle> handles;
    for (const TabPage& tab : w.controls.tabs) handles.push_back(tab.page);
    // A tab may have no page, or one that has since been destroyed, hence the check just before
    // each move.
    for (WindowHandle page : handles)
      if (platform::backend().isWindow(page)) platform::backend().moveWindow(page, pages, false);
  });
}

// Does not go through appendControl because the window's defaults are needed while the record is
// being filled.
std::string SkinManager::addFrameRect(WindowHandle window, const Box& box, const FrameRectOptions& options) {
  return onUiThread([&]() -> std::string {
    const int index = SkinLookup::findWindow(window);
    if (index == -1) return "-1";
    const WindowDefaults& defaults = skinRegistry().at(index).defaults;
    FrameRect frame;
    frame.box = box;
    frame.filled = options.filled;
    // The colour is optional, so an explicit 0 is kept and only an absent one takes the border
    // colour. The width below has no such distinction: 0 means the window's border width.
    frame.outlineColour = options.outlineColour.value_or(defaults.borderColour);
    frame.outlineWidth = orDefault(options.outlineWidth, defaults.borderWidth);
    frame.fillColour = options.fillColour;
    frame.name = SkinLookup::generateControlName(index);
    skinRegistry().at(index).shapes.frameRects.push_back(frame);
    return frame.name;
  });
}

// The state is stored as given: adding a tile as selected neither runs its click routine nor
// deselects another tile. Since selectTile returns at once for a selected tile, a click on it does
// nothing until another has been selected.
std::string SkinManager::addTile(WindowHandle window, const Box& box, const PictureBytes& picture,
                                 const std::string& firstText, const std::string& secondText,
                                 const std::string& thirdText, const TileOptions& options) {
  return onUiThread([&] {
    Tile tile;
    tile.box = box;
    tile.picture = picture;
    tile.firstText = firstText;
    tile.secondText = secondText;
    tile.thirdText = thirdText;
    tile.style = options.style;
    tile.onClick = orDoNothing(options.onClick);
    tile.bordered = options.bordered ? 1 : 0;
    tile.borderColour = options.borderColour;
    tile.fillNormal = options.fillNormal;
    tile.fillHover = options.fillHover;
    tile.fillSelected = options.fillSelected;
    tile.state = options.state;
    tile.tag = options.tag;
    tile.focusable = options.focusable;
    // The lambda returns a reference so that the record lands in the window's own list; returning
    // by value would append to a temporary copy.
    return appendControl(window, std::move(tile), [](SkinWindow& w) -> auto& { return w.controls.tiles; });
  });
}

// The tab is recorded even when the page is not a window; the steps that adopt the page are then
// skipped and the name is still returned.
std::string SkinManager::addTabPage(WindowHandle host, const std::string& caption, const PictureBytes& icon,
                                    const TextStyle& style, WindowHandle page, ControlRoutine onSelect) {
  return onUiThread([&]() -> std::string {
    TabPage tab;
    tab.caption = caption;
    tab.icon = icon;
    tab.page = page;
    tab.onSelect = orDoNothing(std::move(onSelect));
    tab.style = style;
    const std::string name =
        appendControl(host, std::move(tab), [](SkinWindow& w) -> auto& { return w.controls.tabs; });
    if (name == "-1" || !platform::backend().isWindow(page)) return name;
    // The second lookup needs no check for -1, because a name other than "-1" means the host was
    // found a moment ago.
    const int titleHeight = skinRegistry().at(SkinLookup::findWindow(host)).look.titleHeight;
    // The page becomes a child of the host first, as the rectangle it is then moved to is measured
    // inside the host. It stays hidden until its tab is shown, which a press on the tab does
    // through showTabPage.
    platform::backend().setParent(page, host);
    platform::backend().moveWindow(page, pageRect(platform::backend().windowRect(host), titleHeight), false);
    platform::backend().showWindow(page, false);
    return name;
  });
}

// Builds the record locally and stores it last, because creating the platform child comes in
// between. Until then findEditByHandle does not find the new child.
std::string SkinManager::addEdit(WindowHandle window, const Box& box, const std::string& text,
                                 const EditOptions& options) {
  return onUiThread([&]() -> std::string {
    int index = SkinLookup::findWindow(window);
    if (index == -1) return "-1";
    // This reference is for use before the child is created only; after that the registry may have
    // changed and the reference may dangle.
    const SkinWindow& host = skinRegistry().at(index);
    EditBox edit;
    edit.name = SkinLookup::generateControlName(index);
    edit.box = box;
    edit.type = options.type;
    edit.dropSeparator = options.dropSeparator;
    edit.frameColour = options.frameColour;
    edit.framed = options.framed ? 1 : 0;
    // Resolved now and not at painting time, since the child is given its colours when it is
    // created.
    edit.fillColour = orDefault(options.background, host.look.backgroundColour);
    edit.textColour = orDefault(options.textColour, host.defaults.textColour);
    edit.routine = orDoNothing(options.routine);
    edit.readOnly = options.readOnly ? 1 : 0;
    const int size = orDefault(options.fontSize, host.defaults.fontSize);
    const std::string face = options.fontFace.empty() ? host.defaults.fontFace : options.fontFace;
    // A child of 0 does not stop the method: the edit is still recorded and named, and
    // findEditByHandle never matches a handle of 0.
    edit.child = createEditChild(window, edit, text, options, face, size);
    if (edit.child != 0) setEditFont(edit.child, {.face = face, .size = size});
    // Creating the child may have run other code; find the window afresh.
    index = SkinLookup::findWindow(window);
    if (index == -1) return "-1";
    std::string name = edit.name;
    skinRegistry().at(index).controls.edits.push_back(std::move(edit));
    return name;
  });
}

// Order of adding matters where pictures overlap: a press goes to the first one in the list that
// contains the point and is not mouse-transparent. A border colour of 0 is stored as it is and
// becomes the window's border colour when the frame is drawn.
std::string SkinManager::addPicture(WindowHandle window, const Box& box, const PictureBytes& picture,
                                    const PictureOptions& options) {
  return onUiThread([&] {
    PictureBox record;
    record.box = box;
    record.onPress = orDoNothing(options.onPress);
    record.framed = options.framed;
    record.background = options.background;
    record.borderColour = options.borderColour;
    record.picture = picture;
    record.mouseTransparent = options.mouseTransparent;
    record.draggable = options.draggable;
    record.focusable = options.focusable;
    return appendControl(window, std::move(record), [](SkinWindow& w) -> auto& { return w.controls.pictures; });
  });
}

// A button added as disabled still takes a press or release over it, so nothing beneath reacts,
// but its click routine does not run.
std::string SkinManager::addButton(WindowHandle window, const Box& box, const std::string& caption,
                                   const ButtonOptions& options) {
  return onUiThread([&] {
    Button button;
    button.box = box;
    button.caption = caption;
    button.style = options.style;
    button.images = options.images;
    button.onClick = orDoNothing(options.onClick);
    button.state = options.state;
    button.naturalSize = options.naturalSize;
    button.borderColour = options.borderColour;
    return appendControl(window, std::move(button), [](SkinWindow& w) -> auto& { return w.controls.buttons; });
  });
}

// With mouseTransparent at 1 the label lets presses and releases through, so a click routine given
// along with it is not reached by a mouse release. Among overlapping labels that take the mouse,
// the first one added gets the click.
std::string SkinManager::addLabel(WindowHandle window, const Box& box, const std::string& caption,
                                  const LabelOptions& options) {
  return onUiThread([&] {
    Label label;
    label.box = box;
    label.caption = caption;
    label.onClick = orDoNothing(options.onClick);
    label.style = options.style;
    label.bordered = options.bordered;
    label.borderColour = options.borderColour;
    label.background = options.background;
    label.centred = options.centred;
    label.number = options.number;
    label.onHover = orDoNothing(options.onHover);
    label.mouseTransparent = options.mouseTransparent;
    label.focusable = options.focusable;
    return appendControl(window, std::move(label), [](SkinWindow& w) -> auto& { return w.controls.labels; });
  });
}

// Only the edit's handle is known here, so a size of 0 or less takes the general edit default and
// not the window's font size; addEdit resolves the window's size before it calls. False means the
// handle is not a window.
bool SkinManager::setEditFont(WindowHandle edit, const EditFont& font) {
  return onUiThread([&] {
    if (!platform::backend().isWindow(edit)) return false;
    const int size = font.size > 0 ? font.size : kDefaultEditFontSize;
    platform::backend().setEditFont(edit, font.face, size, font.bold, font.italic, font.underline, font.strikeOut);
    return true;
  });
}

}  // namespace gb
