// The skin window procedure around the life of its windows: unknown and
// closed windows, routines that destroy windows while the procedure runs,
// edit colour requests and a long stream of mouse moves.
#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

#include "proc_fixture.h"
#include "skin/skin_painter.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// From the sanitizer runtime (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace gb::test {
namespace {

// Runs the skin window procedure while windows are closed, destroyed or unknown, and checks that
// it stops or carries on with the right record. Messages reach it directly or through the headless
// backend; the routines registered on controls and windows then destroy windows in the middle of
// the handling. Records are found by a position counted from 1 that moves down when an earlier
// record is removed, so the tests hold on to window handles and look the position up again. The
// last tests cover the colours an edit asks for and the heap use of a long run of mouse moves.
class WindowLifeTest : public ProcTest {
 protected:
  // Really ends the window, and its record is gone when the call returns. The BeingDestroyed
  // message on its own, as one test sends it, merely marks the record closed.
  void destroy(WindowHandle window) { platform::backend().destroyWindow(window); }
};

TEST_F(WindowLifeTest, MessagesForUnknownWindowsReturnZeroAndGoNowhere) {
  int plainCalls = 0;
  const WindowHandle plain = makePlainWindow(100, 100, [&](WindowHandle, std::uint32_t, std::uintptr_t, std::intptr_t) {
    ++plainCalls;
    return std::intptr_t{7};
  });
  // Making the window may already have sent messages to its procedure, so the count starts afresh.
  // The plain procedure answers 7, so a result of 0 with no call counted shows that the skin
  // procedure did not pass the message on.
  plainCalls = 0;
  EXPECT_EQ(skinWindowProc(plain, msg::MouseMove, 0, msg::pointParam(5, 5)), 0);
  EXPECT_EQ(skinWindowProc(plain, msg::Paint, 0, 0), 0);
  EXPECT_EQ(skinWindowProc(0x7777, msg::LeftButtonUp, 0, 0), 0);
  EXPECT_EQ(plainCalls, 0);
}

TEST_F(WindowLifeTest, AClosedWindowIsIgnoredButStillFoundUntilItIsDestroyed) {
  int previousCalls = 0;
  std::vector<std::uint32_t> routed;
  const WindowHandle window = makePlainWindow(300, 200, [&](WindowHandle, std::uint32_t m, std::uintptr_t, std::intptr_t) {
    ++previousCalls;
    return std::intptr_t{m == msg::BeingDestroyed ? 42 : 1};
  });
  SkinManager::skinWindow(window, kWindowTopLevel, {}, {},
                          {.onMessage = [&](WindowHandle, std::uint32_t m, std::uintptr_t, std::intptr_t) {
                            routed.push_back(m);
                          }});
  // Counting starts once the window is skinned, since creating and skinning it may send messages
  // of their own.
  previousCalls = 0;
  // The closing message goes to the previous procedure once and its answer, 42, comes back to the
  // sender. It also sets the record to closed but does not reach the window's message routine, as
  // routed stays empty.
  EXPECT_EQ(platform::backend().sendMessage(window, msg::BeingDestroyed, 0, 0), 42);
  EXPECT_EQ(previousCalls, 1);
  EXPECT_EQ(record(window).sizeState, kSizeClosed);

  // From here on the closed record answers 0 itself: the previous procedure's count stays at 1.
  // The record still holds position 1 until the handle is destroyed.
  EXPECT_EQ(headless->sendMouse(window, msg::LeftButtonUp, 10, 10), 0);
  EXPECT_EQ(platform::backend().sendMessage(window, msg::Size, 0, 0), 0);
  EXPECT_EQ(previousCalls, 1);
  EXPECT_TRUE(routed.empty());
  EXPECT_EQ(SkinLookup::findWindow(window), 1);

  destroy(window);
  EXPECT_EQ(skinRegistry().size(), 0) << "the dead handle leaves no record behind";
}

TEST_F(WindowLifeTest, DestroyingAWindowRemovesItsRecordAndLaterWindowsMoveDown) {
  const WindowHandle first = makeWindow(200, 200);
  const WindowHandle second = makeWindow(200, 200);
  std::vector<RoutineCall> calls;
  SkinManager::addButton(second, {10, 100, 50, 30}, "", {.onClick = recorder(calls)});
  destroy(first);
  // The second window was at position 2 and moves to 1 when the first record goes. The click
  // routine must receive the new position, so the expected call is window 1, control 1.
  EXPECT_EQ(SkinLookup::findWindow(second), 1);
  headless->click(second, 20, 110);
  EXPECT_EQ(calls, (std::vector<RoutineCall>{{1, 1, 0}}));
}

// Every place where the procedure runs a routine of the pages, with a routine
// that destroys the procedure's own window.
struct SelfCloseCase {
  const char* name;
  std::function<void(WindowHandle, ControlRoutine)> add;  // adds the control at (100, 100, 50, 50)
  std::function<void(platform::HeadlessBackend&, WindowHandle)> act;
  std::uint32_t trigger;  // the message whose handling runs the routine
};

// The point (110, 110) lies inside the box at (100, 100) of 50 x 50 that the cases below share.
void clickAt(platform::HeadlessBackend& h, WindowHandle w) { h.click(w, 110, 110); }

TEST_F(WindowLifeTest, ARoutineThatClosesItsOwnWindowEndsTheMessageSafely) {
  const Box box{100, 100, 50, 50};
  const SelfCloseCase cases[] = {
      {"button", [&](WindowHandle w, ControlRoutine r) { SkinManager::addButton(w, box, "", {.onClick = r}); },
       clickAt, msg::LeftButtonUp},
      {"tile", [&](WindowHandle w, ControlRoutine r) { SkinManager::addTile(w, box, "", "", "", "", {.onClick = r}); },
       clickAt, msg::LeftButtonUp},
      {"label click", [&](WindowHandle w, ControlRoutine r) { SkinManager::addLabel(w, box, "", {.onClick = r}); },
       clickAt, msg::LeftButtonUp},
      {"label hover", [&](WindowHandle w, ControlRoutine r) { SkinManager::addLabel(w, box, "", {.onHover = r}); },
       [](platform::HeadlessBackend& h, WindowHandle w) { h.sendMouse(w, msg::MouseMove, 110, 110); },
       msg::MouseMove},
      {"picture", [&](WindowHandle w, ControlRoutine r) { SkinManager::addPicture(w, box, "", {.onPress = r}); },
       clickAt, msg::LeftButtonDown},
      {"tab", [&](WindowHandle w, ControlRoutine r) { SkinManager::addTabPage(w, "", "", {}, 0, r); },
       [](platform::HeadlessBackend& h, WindowHandle w) { h.click(w, 30, 40); },
       msg::LeftButtonDown},
  };
  for (const SelfCloseCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<RoutineCall> later;
    makeWindow(400, 300);
    // Copied because the next round's makeWindow changes hwnd. The destroying routine also
    // captures this handle by value, so it stays tied to its own window.
    const WindowHandle doomed = hwnd;
    std::vector<std::uint32_t> routed;
    record(doomed).events.onMessage = [&](WindowHandle, std::uint32_t m, std::uintptr_t, std::intptr_t) {
      routed.push_back(m);
    };
    // The first control destroys the window from inside its routine. Anything the procedure does
    // afterwards with the record, such as running the second control's routine, would work on a
    // record that has been removed.
    c.add(doomed, [this, doomed](int, int, int) { destroy(doomed); });
    c.add(doomed, recorder(later));  // a second control under the same point
    // Tabs have no usable box until a composition lays them out; the tab case then clicks at (30,
    // 40), inside the first tab's 62 x 62 box at (5, 18).
    SkinPainter::composeWindow(index());
    routed.clear();
    c.act(*headless, doomed);
    EXPECT_FALSE(headless->isWindow(doomed));
    EXPECT_EQ(SkinLookup::findWindow(doomed), -1);
    EXPECT_TRUE(later.empty());
    // Looks for the trigger message alone instead of an empty list: a click that closes on the
    // release has already sent its press, and that one may have been routed while the window was
    // still alive.
    EXPECT_EQ(std::count(routed.begin(), routed.end(), c.trigger), 0) << "no message routine of a removed record";
  }
}

TEST_F(WindowLifeTest, TitleRoutinesAndPaintRoutinesMayCloseTheWindowToo) {
  makeWindow(400, 300);
  const WindowHandle viaTitle = hwnd;
  record(viaTitle).events.onTitleButton = [&](int, int, int) { destroy(viaTitle); };
  // The point (200, 40) is in the title band, where a double click runs the title routine. That
  // routine destroys the window before the procedure gets to act on the double click.
  doubleClick(200, 40);
  EXPECT_FALSE(headless->isWindow(viaTitle));

  makeWindow(400, 300);
  const WindowHandle viaPaint = hwnd;
  SkinManager::addPicture(viaPaint, {100, 100, 50, 50}, "", {.draggable = 1});
  press(110, 110);
  // Installed after the press, so that the press cannot set it off. Dragging the picture to (120,
  // 120) repaints the window, and the paint routine destroys it inside that move, which must still
  // return 0.
  record(viaPaint).events.onPaint = [&](int, cairo_surface_t*) { destroy(viaPaint); };
  EXPECT_EQ(move(120, 120), 0);
  EXPECT_FALSE(headless->isWindow(viaPaint));
}

// A routine that destroys an earlier window moves this window's record down
// by one; the rest of the message must go on with this window, not its old
// position.
TEST_F(WindowLifeTest, ARoutineThatDestroysAnEarlierWindowLeavesThisWindowInCharge) {
  const WindowHandle first = makeWindow(200, 200);
  const WindowHandle second = makeWindow(200, 200);
  std::vector<RoutineCall> calls;
  std::vector<std::uint32_t> routed;
  record(second).events.onMessage = [&](WindowHandle, std::uint32_t m, std::uintptr_t, std::intptr_t) {
    routed.push_back(m);
  };
  const Box box{10, 100, 50, 30};
  // The two buttons share one box, so a single release runs both routines. The first is told
  // window 2 and destroys the window before it; the second must then be told window 1, giving {2,
  // 1, 0} and {1, 2, 0}.
  SkinManager::addButton(second, box, "", {.onClick = [&](int w, int c, int z) {
                                             calls.push_back({w, c, z});
                                             destroy(first);
                                           }});
  SkinManager::addButton(second, box, "", {.onClick = recorder(calls)});
  headless->sendMouse(second, msg::LeftButtonUp, 20, 110);
  EXPECT_EQ(calls, (std::vector<RoutineCall>{{2, 1, 0}, {1, 2, 0}}));
  // The message routine still runs, once, for the release: the window handling the message is
  // alive, and only its position has changed.
  EXPECT_EQ(routed, std::vector<std::uint32_t>{msg::LeftButtonUp});
}

TEST_F(WindowLifeTest, AnEditAsksForItsColoursAndOtherWindowsEditsPassOn) {
  makeWindow(400, 300);
  const WindowHandle other = makeSkinned(200, 200);
  SkinManager::addEdit(hwnd, {10, 100, 200, 24}, "", {.background = 0x112233, .textColour = 0x445566});
  SkinManager::addEdit(other, {10, 100, 100, 24}, "");
  const WindowHandle child = window().controls.edits[0].child;
  const WindowHandle foreign = record(other).controls.edits[0].child;
  int routed = 0;
  window().events.onMessage = [&](WindowHandle, std::uint32_t, std::uintptr_t, std::intptr_t) { ++routed; };
  // Clears the child's colours, so that the values checked below must come from the answer to the
  // colour message.
  headless->setEditColours(child, 0, 0);

  // The last parameter carries the edit's handle. The procedure finds the edit by it, sets both
  // colours, answers with the background colour and keeps that answer in the record. The message
  // ends there, without reaching the message routine.
  EXPECT_EQ(platform::backend().sendMessage(hwnd, msg::CtlColourEdit, 0, static_cast<std::intptr_t>(child)),
            0x112233);
  EXPECT_EQ(headless->editInfo(child)->textColour, 0x445566u);
  EXPECT_EQ(headless->editInfo(child)->backgroundColour, 0x112233u);
  EXPECT_EQ(window().controls.edits[0].lastColourAnswer, 0x112233);
  EXPECT_EQ(routed, 0);

  // This child belongs to the other window. A search through this window's edits does not find it,
  // so the message runs on to the message routine.
  platform::backend().sendMessage(hwnd, msg::CtlColourStatic, 0, static_cast<std::intptr_t>(foreign));
  EXPECT_EQ(routed, 1) << "not one of this window's edits: the common tail";
}

// Live heap bytes: the sanitizers keep their own heap, glibc reports its own.
std::size_t liveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

TEST_F(WindowLifeTest, AFloodOfMouseMovesKeepsMemoryFlat) {
  makeWindow(600, 400);
  SkinManager::addButton(hwnd, {20, 100, 80, 30}, "");
  SkinManager::addTile(hwnd, {20, 200, 100, 60}, "", "", "", "");
  SkinManager::addLabel(hwnd, {300, 100, 80, 20}, "");
  // Over the button, over the tile, over the label, over nothing: two of
  // every four moves repaint a control.
  const int points[][2] = {{50, 110}, {50, 230}, {310, 110}, {300, 300}};
  auto flood = [&](int moves) {
    for (int i = 0; i < moves; ++i) {
      move(points[i % 4][0], points[i % 4][1]);
      // Clears after moves 1000, 2000 and so on. Both floods have a length that is a multiple of
      // 1000, so they end on a clear and no remembered presents are counted as growth.
      if (i % 1000 == 999) headless->clearRecords();  // the test backend remembers every present
    }
  };
  flood(2000);  // caches and pools settle first
  const std::size_t before = liveHeapBytes();
  flood(100000);
  const std::size_t after = liveHeapBytes();
  // The allowance is 262144 bytes for 100000 moves, under 3 bytes a move. Losing 16 bytes on one
  // move in four would already add 400000 and fail. Adding to before, instead of subtracting,
  // avoids unsigned wrap-around when the heap has shrunk.
  EXPECT_LT(after, before + 256 * 1024) << "before " << before << " after " << after;
}

}  // namespace
}  // namespace gb::test
