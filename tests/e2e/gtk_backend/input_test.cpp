// Mouse input through the X server (xdotool): the messages, their client
// coordinates, double clicks, the missing capture, and the system's move and
// resize loops.
#include "backend_fixture.h"

namespace gb::platform::test {
namespace {

// Drops the moves and keeps the order of the rest. How many moves a pointer jump yields is not
// fixed, so tests compare button messages exactly and leave moves aside.
std::vector<std::uint32_t> kinds(const std::vector<Message>& found) {
  std::vector<std::uint32_t> result;
  for (const Message& m : found)
    if (m.message != msg::MouseMove) result.push_back(m.message);
  return result;
}

class InputTest : public GtkBackendTest {
 protected:
  void SetUp() override {
    GtkBackendTest::SetUp();
    // Pointer and button state live in the X server and outlast a test. Each test therefore starts
    // with the button up and the pointer parked at 1,1, away from the windows opened below.
    xdotool("mouseup 1 mousemove --sync 1 1");
    pump(20);
  }
  void TearDown() override {
    // A failed ASSERT can leave a test between mousedown and mouseup, so the button is released
    // here, while the fixture is still up.
    xdotool("mouseup 1");
    GtkBackendTest::TearDown();
  }
};

TEST_F(InputTest, MouseMessagesCarryClientCoordinatesOfTheWindowUnderThePointer) {
  WindowHandle parent = topLevel({200, 200, 300, 200});
  WindowHandle inner = child(parent, {100, 50, 80, 60});
  ASSERT_TRUE(waitUntilShown(inner));
  // The client origin is the window's 200,200, so screen 210,220 must arrive as 10,20.
  xdotool("mousemove --sync 210 220");
  ASSERT_TRUE(waitFor([&] { return !mouse(parent).empty(); }));
  EXPECT_EQ(mouse(parent).back().message, msg::MouseMove);
  EXPECT_EQ(mouse(parent).back().lParam, msg::pointParam(10, 20));

  // The child sits at 100,50 in a parent at 200,200, so its origin on screen is 300,250 and this
  // point is 5,6 inside it.
  xdotool("mousemove --sync 305 256 click 1");
  ASSERT_TRUE(waitFor([&] { return kinds(mouse(inner)).size() == 2; }));
  EXPECT_EQ(kinds(mouse(inner)), (std::vector<std::uint32_t>{msg::LeftButtonDown, msg::LeftButtonUp}));
  // Moves are checked here too. The pointer jumps straight to the point, so they carry the same
  // coordinates as the click.
  for (const Message& m : mouse(inner)) EXPECT_EQ(m.lParam, msg::pointParam(5, 6));
  // The parent may have seen moves, but the child's click must not reach it as well.
  EXPECT_TRUE(kinds(mouse(parent)).empty());
}

TEST_F(InputTest, ReleaseGoesToTheWindowUnderThePointerNotToThePressedOne) {
  WindowHandle parent = topLevel({200, 200, 300, 200});
  WindowHandle inner = child(parent, {100, 50, 80, 60});
  ASSERT_TRUE(waitUntilShown(inner));
  xdotool("mousemove --sync 305 256 mousedown 1");
  ASSERT_TRUE(waitFor([&] { return kinds(mouse(inner)).size() == 1; }));
  // Still inside the parent but left of and above the child, whose area starts at 300,250. In the
  // parent's coordinates this is 20,30.
  xdotool("mousemove --sync 220 230");
  xdotool("mouseup 1");
  ASSERT_TRUE(waitFor([&] { return kinds(mouse(parent)).size() == 1; }));
  EXPECT_EQ(mouse(parent).back().message, msg::LeftButtonUp);
  EXPECT_EQ(mouse(parent).back().lParam, msg::pointParam(20, 30));
  // The move while the button was down went to the parent as well.
  EXPECT_GE(count(parent, msg::MouseMove), 1);
  EXPECT_EQ(kinds(mouse(inner)), (std::vector<std::uint32_t>{msg::LeftButtonDown}));
}

TEST_F(InputTest, ReleaseOutsideEveryWindowReachesNone) {
  WindowHandle window = topLevel({200, 200, 100, 100});
  ASSERT_TRUE(waitUntilShown(window));
  xdotool("mousemove --sync 250 250 mousedown 1");
  ASSERT_TRUE(waitFor([&] { return kinds(mouse(window)).size() == 1; }));
  xdotool("mousemove --sync 600 600 mouseup 1");
  // That something does not arrive cannot be waited for, so the loop runs for a fixed time before
  // the list is checked.
  pump(150);
  EXPECT_EQ(kinds(mouse(window)), (std::vector<std::uint32_t>{msg::LeftButtonDown}));
}

// Three quick clicks give six button messages. The second press pairs with the first and comes as
// a double click; the third starts a new pair and is a plain press again.
TEST_F(InputTest, DoubleClickArrivesAsDownUpDoubleClickUp) {
  WindowHandle window = topLevel({200, 200, 100, 100});
  ASSERT_TRUE(waitUntilShown(window));
  xdotool("mousemove --sync 250 250 click --repeat 3 --delay 60 1");
  ASSERT_TRUE(waitFor([&] { return kinds(mouse(window)).size() == 6; }));
  // Gives a surplus seventh message time to show up before the exact comparison.
  pump(100);
  EXPECT_EQ(kinds(mouse(window)),
            (std::vector<std::uint32_t>{msg::LeftButtonDown, msg::LeftButtonUp, msg::LeftButtonDoubleClick,
                                        msg::LeftButtonUp, msg::LeftButtonDown, msg::LeftButtonUp}));
}

TEST_F(InputTest, SystemMoveLoopFollowsThePointerFromAPress) {
  WindowHandle window = topLevel({200, 200, 150, 100}, "gb-move");
  // This procedure replaces the window's earlier one, so it records the messages itself. The drag
  // starts from inside the handling of the press, while the button is still down.
  backend->setWindowProc(window, [&](WindowHandle w, std::uint32_t m, std::uintptr_t a, std::intptr_t b) {
    messages.push_back({w, m, a, b});
    if (m == msg::LeftButtonDown) backend->beginSystemDrag(w, msg::HitCaption);
    return backend->defaultWindowProc(w, m, a, b);
  });
  ASSERT_TRUE(waitUntilShown(window));
  xdotool("mousemove --sync 210 210 mousedown 1");
  ASSERT_TRUE(waitFor([&] { return count(window, msg::LeftButtonDown) == 1; }));
  pump(50);
  xdotool("mousemove --sync 250 230");
  pump(50);
  // Pressed at 210,210 and released at 270,260, the pointer has gone 60 right and 50 down, so the
  // window ends at 260,250. The stop at 250,230 must not add to that.
  xdotool("mousemove --sync 270 260 mouseup 1");
  EXPECT_TRUE(waitFor([&] { return backend->windowRect(window) == Rect{260, 250, 150, 100}; }))
      << backend->windowRect(window).left << "," << backend->windowRect(window).top;
  // The backend's own rectangle and the geometry the X server reports are separate records, and
  // both must follow the move.
  EXPECT_TRUE(waitFor([] { return windowGeometry("gb-move") == "260 250 150 100"; })) << windowGeometry("gb-move");
  // A move keeps the width and height, so no Size message may come from it.
  EXPECT_EQ(count(window, msg::Size), 0);
}

TEST_F(InputTest, SystemResizeLoopSendsSizeAndPaint) {
  WindowHandle window = topLevel({200, 200, 150, 100}, "gb-size");
  backend->setWindowProc(window, [&](WindowHandle w, std::uint32_t m, std::uintptr_t a, std::intptr_t b) {
    messages.push_back({w, m, a, b});
    if (m == msg::LeftButtonDown) backend->beginSystemDrag(w, msg::HitBottomRight);
    return backend->defaultWindowProc(w, m, a, b);
  });
  ASSERT_TRUE(waitUntilShown(window));
  // Showing the window can paint it too, so the count is taken now and only a later increase is
  // credited to the resize.
  int paints = count(window, msg::Paint);
  // Two pixels inside the bottom right corner at 350,300. The release at 398,338 is 50 right and
  // 40 down of it, so 150x100 grows to 200x140 with the top left corner fixed.
  xdotool("mousemove --sync 348 298 mousedown 1");
  ASSERT_TRUE(waitFor([&] { return count(window, msg::LeftButtonDown) == 1; }));
  pump(50);
  xdotool("mousemove --sync 380 320");
  pump(50);
  xdotool("mousemove --sync 398 338 mouseup 1");
  EXPECT_TRUE(waitFor([&] { return backend->windowRect(window) == Rect{200, 200, 200, 140}; }))
      << backend->windowRect(window).width << "x" << backend->windowRect(window).height;
  EXPECT_TRUE(waitFor([&] { return count(window, msg::Paint) > paints; }));
  ASSERT_GE(count(window, msg::Size), 1);
  std::intptr_t last = 0;
  // Steps on the way may send Size messages of their own, so just the last one is held to the
  // final size.
  for (const Message& m : messages)
    if (m.message == msg::Size) last = m.lParam;
  // Width is in the low 16 bits and height in the next 16.
  EXPECT_EQ(last, 200 | (140 << 16));
  // The drawing surface must be resized along with the window.
  EXPECT_EQ(cairo_image_surface_get_width(backend->surface(window)), 200);
  EXPECT_TRUE(waitFor([] { return windowGeometry("gb-size") == "200 200 200 140"; })) << windowGeometry("gb-size");
}

}  // namespace
}  // namespace gb::platform::test
