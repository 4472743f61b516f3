// Moving and sizing by the skin window procedure: border cursors and resizes,
// moves from empty space, the title-bar actions, double clicks in the title
// area and picture drags.
#include <optional>
#include <vector>

#include "proc_fixture.h"
#include "skin/builtin_pictures.h"

namespace gb::test {
namespace {

using platform::CursorShape;
using platform::Rect;

// The tests here make skinned windows through the fixture, feed them mouse input or call
// titleButtonAction() directly, and read the outcome back from the headless backend: the cursor,
// the window rectangle and the system drags it recorded. Drag records pile up until
// clearRecords(), so a check on one press needs the old records gone first. A window made with
// makeWindow(600, 400) is expected at kStartRect, which is why restores are compared with it.
constexpr Rect kStartRect{50, 40, 600, 400};
constexpr Rect kWorkArea = platform::HeadlessBackend::kWorkArea;

class WindowMovesTest : public ProcTest {
 protected:
  // Gives the code of the newest recorded drag, or 0 when there is none, so it compares directly
  // with the 0 that PressCase uses for "no loop started".
  int lastDrag() {
    const auto drags = headless->systemDrags();
    return drags.empty() ? 0 : drags.back().hitTestCode;
  }
  // Counts every drag since the records were last cleared, not just those of the latest press.
  int dragsStarted() { return static_cast<int>(headless->systemDrags().size()); }
};

struct CursorCase {
  int x, y;
  std::optional<CursorShape> cursor;  // nothing: the cursor is left alone
};

// A 600 x 400 window: the border is three pixels on the left and top (0-2),
// two on the right and bottom (598-599, 398-399).
TEST_F(WindowMovesTest, TheBorderShowsTheSizingCursorOfItsZone) {
  makeWindow(600, 400);
  const CursorCase cases[] = {
      {1, 1, CursorShape::SizeNWSE},   {598, 398, CursorShape::SizeNWSE}, {598, 1, CursorShape::SizeNESW},
      {1, 398, CursorShape::SizeNESW}, {0, 200, CursorShape::SizeWE},     {2, 200, CursorShape::SizeWE},
      {598, 200, CursorShape::SizeWE}, {300, 0, CursorShape::SizeNS},     {300, 2, CursorShape::SizeNS},
      {300, 398, CursorShape::SizeNS}, {3, 200, std::nullopt},            {597, 200, std::nullopt},
      {300, 3, std::nullopt},          {300, 397, std::nullopt},
  };
  for (const CursorCase& c : cases) {
    // The reset keeps rows independent: without it (3, 200) would still show the SizeNS left by
    // (300, 398), and a row with no cursor could not be told from one that set it.
    headless->setCursor(hwnd, CursorShape::Arrow);
    move(c.x, c.y);
    EXPECT_EQ(headless->cursor(hwnd), c.cursor.value_or(CursorShape::Arrow)) << c.x << "," << c.y;
  }
}

// The label covers x 0-49 and y 100-149, so (1, 120) lies both on the left border and on the
// label. The cursor and the hover count together show which of the two got the move.
TEST_F(WindowMovesTest, ABorderCursorSkipsHoverAndAFixedWindowHasNoSizingCursor) {
  WindowLook fixed;
  fixed.fixedSize = 1;
  makeWindow(600, 400, fixed);
  std::vector<RoutineCall> hovers;
  SkinManager::addLabel(hwnd, {0, 100, 50, 50}, "edge", {.onHover = recorder(hovers)});
  move(1, 120);
  EXPECT_EQ(headless->cursor(hwnd), CursorShape::Arrow);
  EXPECT_EQ(hovers.size(), 1u) << "a fixed window always goes to hover";

  makeWindow(600, 400);
  // Both labels record into the same vector, so a count that stays at 1 means the second window
  // added no hover.
  SkinManager::addLabel(hwnd, {0, 100, 50, 50}, "edge", {.onHover = recorder(hovers)});
  move(1, 120);
  EXPECT_EQ(headless->cursor(hwnd), CursorShape::SizeWE);
  EXPECT_EQ(hovers.size(), 1u) << "the border took the move";
}

struct PressCase {
  int x, y;
  int hitTestCode;  // 0: no loop started
};

// The rows at y 3, 79 and 80 bracket the title area: below the three border pixels it runs to row
// 79, and a press on row 80 starts nothing. (3, 200) is the first column inside the left border,
// below the title, so it starts nothing either.
TEST_F(WindowMovesTest, APressOnTheBorderStartsTheResizeOfItsZoneAndEmptyTitleSpaceMoves) {
  makeWindow(600, 400);
  const PressCase cases[] = {
      {598, 1, msg::HitTopRight},     {1, 398, msg::HitBottomLeft}, {1, 1, msg::HitTopLeft},
      {598, 398, msg::HitBottomRight}, {1, 200, msg::HitLeft},       {598, 200, msg::HitRight},
      {300, 1, msg::HitTop},          {300, 398, msg::HitBottom},   {300, 3, msg::HitCaption},
      {300, 79, msg::HitCaption},     {300, 80, 0},                 {3, 200, 0},
  };
  for (const PressCase& c : cases) {
    // lastDrag() would otherwise return the previous row's code for a press that starts no loop:
    // (300, 80) would read the HitCaption of (300, 79).
    headless->clearRecords();
    press(c.x, c.y);  // the window system's loop takes the release
    EXPECT_EQ(lastDrag(), c.hitTestCode) << c.x << "," << c.y;
  }
}

TEST_F(WindowMovesTest, WindowsThatMayNotMoveOrResizeStartNoLoop) {
  WindowLook fixed;
  fixed.fixedSize = 1;
  makeWindow(600, 400, fixed);
  press(1, 200);
  EXPECT_EQ(dragsStarted(), 0) << "a fixed window is not resized";
  // On a sizable window x 1 belongs to the left border. A fixed window has no sizing zones, so the
  // same point counts as title space.
  press(1, 40);
  EXPECT_EQ(lastDrag(), msg::HitCaption) << "but still moved from its title area";

  headless->clearRecords();
  WindowLook pinned;
  pinned.fixedPosition = 1;
  makeWindow(600, 400, pinned);
  press(300, 40);
  EXPECT_EQ(dragsStarted(), 0);

  // No clearing is needed here: the pinned window left the count at 0, and it has to stay there.
  makeWindow(600, 400, {}, kWindowPage);
  press(300, 40);
  press(1, 200);
  EXPECT_EQ(dragsStarted(), 0) << "page windows neither move nor resize";

  makeWindow(600, 400);
  titleButtonAction(index(), kMaximizeButton, 0);
  // Cleared after maximising, so that only the two presses below can add to the count.
  headless->clearRecords();
  press(1, 200);
  press(300, 40);
  EXPECT_EQ(dragsStarted(), 0) << "a maximised window neither moves nor resizes";
}

TEST_F(WindowMovesTest, MaximiseTwiceRestoresTheRectangleAndSwapsTheButtonPictures) {
  makeWindow(600, 400);
  // This copy of the box is good for the first click only. Maximising lays the buttons out again,
  // so the second click reads the box afresh.
  const Box maximise = titleButton(kMaximizeButton).box;
  click(maximise.left + 5, 5);
  EXPECT_EQ(headless->windowRect(hwnd), kWorkArea);
  EXPECT_EQ(window().sizeState, kSizeMaximised);
  EXPECT_EQ(titleButton(kMaximizeButton).normal, builtinPicture(BuiltinPicture::RestoreNormal));
  EXPECT_EQ(titleButton(kMaximizeButton).hover, builtinPicture(BuiltinPicture::RestoreHover));
  EXPECT_EQ(titleButton(kMaximizeButton).box.left, kWorkArea.width - 67) << "laid out for the new size";

  click(titleButton(kMaximizeButton).box.left + 5, 5);
  EXPECT_EQ(headless->windowRect(hwnd), kStartRect);
  EXPECT_EQ(window().sizeState, kSizeNormal);
  EXPECT_EQ(titleButton(kMaximizeButton).pressed, builtinPicture(BuiltinPicture::MaximizePressed));
}

TEST_F(WindowMovesTest, ADoubleClickInTheTitleAreaMaximisesAndRestores) {
  std::vector<RoutineCall> calls;
  makeWindow(600, 400, {}, kWindowTopLevel, {.onTitleButton = recorder(calls)});
  doubleClick(300, 100);
  EXPECT_EQ(headless->windowRect(hwnd), kStartRect) << "below the title area";
  doubleClick(300, 40);
  EXPECT_EQ(headless->windowRect(hwnd), kWorkArea);
  doubleClick(300, 40);
  EXPECT_EQ(headless->windowRect(hwnd), kStartRect);
  // Three double clicks give two calls: the one at y 100 is below the 80-pixel title area and
  // reaches neither the routine nor the window size.
  EXPECT_EQ(calls, (std::vector<RoutineCall>{{1, 2, 0}, {1, 2, 0}}));
}

// Hiding the button stops the size change but not the notice: the routine gets the same {1, 2, 0}
// as with a visible button.
TEST_F(WindowMovesTest, ADoubleClickWithTheMaximiseButtonHiddenOnlyTellsTheWindowRoutine) {
  std::vector<RoutineCall> calls;
  WindowLook look;
  look.maximizeHidden = 1;
  makeWindow(600, 400, look, kWindowTopLevel, {.onTitleButton = recorder(calls)});
  doubleClick(300, 40);
  EXPECT_EQ(headless->windowRect(hwnd), kStartRect);
  EXPECT_EQ(window().sizeState, kSizeNormal);
  EXPECT_EQ(calls, (std::vector<RoutineCall>{{1, 2, 0}}));

  titleButtonAction(index(), kMaximizeButton, kForceTitleAction);
  EXPECT_EQ(headless->windowRect(hwnd), kWorkArea) << "-99 forces the action";
  EXPECT_TRUE(titleButton(kMaximizeButton).normal.empty()) << "a hidden button keeps no pictures";
}

// Maximising the first window stores its own rectangle, and maximising the second overwrites that
// with {200, 100, 300, 200}. Restoring the first then gives it the second window's place and size.
TEST_F(WindowMovesTest, TheRestoreRectangleIsSharedByAllWindows) {
  const WindowHandle first = makeWindow(600, 400);
  const WindowHandle second = makeWindow(300, 200);
  // The two windows need different positions as well as sizes, so that the final check shows whose
  // rectangle was used.
  headless->moveWindow(second, {200, 100, 300, 200}, false);
  titleButtonAction(SkinLookup::findWindow(first), kMaximizeButton, 0);
  titleButtonAction(SkinLookup::findWindow(second), kMaximizeButton, 0);
  titleButtonAction(SkinLookup::findWindow(first), kMaximizeButton, 0);
  EXPECT_EQ(headless->windowRect(first), (Rect{200, 100, 300, 200}));
}

// The window already has the work area's size although nothing maximised it. The action must leave
// its width alone and its state normal.
TEST_F(WindowMovesTest, AWindowMadeAtTheWorkAreaSizeIsNotShrunkToNothing) {
  makeWindow(kWorkArea.width, kWorkArea.height);
  titleButtonAction(index(), kMaximizeButton, 0);
  EXPECT_EQ(headless->windowRect(hwnd).width, kWorkArea.width);
  EXPECT_EQ(window().sizeState, kSizeNormal);
}

TEST_F(WindowMovesTest, MinimiseAndCloseFollowTheirButtonsUnlessHiddenOrForced) {
  WindowLook look;
  look.minimizeHidden = look.closeHidden = 1;
  makeWindow(600, 400, look);
  titleButtonAction(index(), kMinimizeButton, 0);
  titleButtonAction(index(), kCloseButton, 0);
  EXPECT_FALSE(headless->isMinimized(hwnd));
  EXPECT_TRUE(headless->isWindow(hwnd));
  titleButtonAction(index(), kMinimizeButton, kForceTitleAction);
  EXPECT_TRUE(headless->isMinimized(hwnd));
  // Close comes last because it destroys the window, after which hwnd can no longer be used for
  // the other checks.
  titleButtonAction(index(), kCloseButton, kForceTitleAction);
  EXPECT_FALSE(headless->isWindow(hwnd));
}

TEST_F(WindowMovesTest, ADraggablePictureFollowsTheMouseUntilReleasedOverAPicture) {
  int compositions = 0;
  makeWindow(600, 400, {}, kWindowTopLevel, {.onPaint = [&](int, cairo_surface_t*) { ++compositions; }});
  std::vector<RoutineCall> presses;
  SkinManager::addPicture(hwnd, {100, 150, 50, 50}, "", {.onPress = recorder(presses), .draggable = 1});
  press(110, 160);
  EXPECT_EQ(presses, (std::vector<RoutineCall>{{1, 1, 0}}));
  // Setting up and pressing may already have painted, so counting starts again here to tie one
  // composition to one move.
  compositions = 0;
  // The mouse goes from (110, 160) to (120, 165), a step of 10 and 5, which takes the box from
  // (100, 150) to (110, 155).
  move(120, 165);
  EXPECT_EQ(picture(1).box, (Box{110, 155, 50, 50}));
  EXPECT_EQ(compositions, 1);
  move(120, 165);
  EXPECT_EQ(picture(1).box, (Box{110, 155, 50, 50})) << "no way, no move";

  release(300, 300);
  EXPECT_EQ(window().drag.dragging, 1) << "a release outside every picture leaves the drag on";
  // The box now covers x 110-159 and y 155-204, so (121, 166) is over the picture and ends the
  // drag. The last move must then shift nothing.
  release(121, 166);
  EXPECT_EQ(window().drag.dragging, 0);
  move(140, 180);
  EXPECT_EQ(picture(1).box, (Box{110, 155, 50, 50}));
}

// Both pictures share one box; the second is draggable but mouse-transparent, the first is
// neither. The press goes to the first, so the move shifts neither of them.
TEST_F(WindowMovesTest, AFixedPictureTakesThePressButStaysWhereItIs) {
  makeWindow(600, 400);
  SkinManager::addPicture(hwnd, {100, 150, 50, 50}, "");
  SkinManager::addPicture(hwnd, {100, 150, 50, 50}, "", {.mouseTransparent = 1, .draggable = 1});
  press(110, 160);
  move(120, 165);
  EXPECT_EQ(picture(1).box, (Box{100, 150, 50, 50}));
  EXPECT_EQ(picture(2).box, (Box{100, 150, 50, 50})) << "the first picture under the mouse is the one dragged";
}

}  // namespace
}  // namespace gb::test
