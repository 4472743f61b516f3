// Windows under either backend: creation and its cancelling, destruction
// order, placement and re-parenting, when Paint comes, the backing surfaces.
#include "platform/contract/backend_contract.h"

namespace gb::platform::contract {
namespace {

// Each test acts on a backend through the fixture's topLevel and child helpers, then compares
// three views of the result: the recorded messages, the backend's own answers and what the driver
// reports from the screen. Create, Size and the destruction messages are sent inside the call that
// causes them, so they are checked as soon as it returns. Paints and the window system's reactions
// come later, so those checks go through waitFor. A call to settle comes before checks that
// nothing further arrived, since waitFor stops at the first moment its condition holds.
constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

// The surface's own pixel as 0xAARRGGBB.
std::uint32_t surfacePixel(cairo_surface_t* surface, int x, int y) {
  // Cairo may still hold drawing back, so the flush has to come before the pixel memory is read.
  cairo_surface_flush(surface);
  // The stride counts bytes and may be larger than width times four, so the row is found on the
  // byte pointer and only then read as 32-bit pixels.
  const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
  return reinterpret_cast<const std::uint32_t*>(row)[x];
}

TEST_F(BackendContract, CreateComesFirstAndTheWindowIsShownOnlyAfterIt) {
  // Starts as true so that the later check fails unless the Create handler ran and found the
  // window still hidden.
  bool visibleDuringCreate = true;
  WindowSpec spec;
  spec.rect = {50, 50, 300, 200};
  spec.proc = [&](WindowHandle w, std::uint32_t m, std::uintptr_t a, std::intptr_t b) {
    messages.push_back({w, m, a, b});
    if (m == msg::Create) visibleDuringCreate = backend().isVisible(w);
    return backend().defaultWindowProc(w, m, a, b);
  };
  const WindowHandle window = backend().createWindow(spec);
  created.push_back(window);
  ASSERT_NE(window, 0u);
  // Calling front() on an empty vector is undefined, so the test has to stop here if no message
  // was recorded.
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.front().message, msg::Create);
  EXPECT_FALSE(visibleDuringCreate);
  EXPECT_TRUE(backend().isVisible(window));
  cairo_surface_t* surface = backend().surface(window);
  ASSERT_NE(surface, nullptr);
  // The surface takes only the size of the rectangle, 300 by 200; the position 50, 50 plays no
  // part in it.
  EXPECT_EQ(cairo_image_surface_get_width(surface), 300);
  EXPECT_EQ(cairo_image_surface_get_height(surface), 200);
  EXPECT_EQ(surfacePixel(surface, 0, 0), 0xFFFFFFFFu);  // a new surface starts white
}

TEST_F(BackendContract, TopLevelWindowAppearsAtItsRectangleWithItsCaption) {
  const std::string caption = "gb-place \xD6\xD0\xCE\xC4";  // "中文" in GBK
  const WindowHandle window = topLevel({120, 90, 300, 200}, caption);
  ASSERT_TRUE(driver->waitFor([&] { return count(window, msg::Paint) > 0; }));
  // A window manager maps and frames it in its own time.
  EXPECT_TRUE(driver->waitFor([&] { return driver->shownGeometry(caption) == "120 90 300 200"; }))
      << driver->shownGeometry(caption);
  EXPECT_EQ(backend().windowRect(window), (Rect{120, 90, 300, 200}));
  EXPECT_EQ(backend().caption(window), caption);
}

TEST_F(BackendContract, CreationHandlerAnsweringMinusOneCancelsTheWindow) {
  WindowSpec spec;
  spec.caption = "gb-cancelled";
  spec.rect = {10, 10, 100, 80};
  std::vector<std::uint32_t> seen;
  spec.proc = [&](WindowHandle w, std::uint32_t m, std::uintptr_t a, std::intptr_t b) -> std::intptr_t {
    seen.push_back(m);
    // Create is answered here without reaching the default procedure; the messages that follow
    // still go through it.
    return m == msg::Create ? -1 : backend().defaultWindowProc(w, m, a, b);
  };
  EXPECT_EQ(backend().createWindow(spec), 0u);
  // A cancelled window goes through the ordinary teardown before createWindow returns 0, so a
  // procedure can release in NcDestroy whatever it set up in Create.
  EXPECT_EQ(seen, (std::vector<std::uint32_t>{msg::Create, msg::Destroy, msg::NcDestroy}));
  // Without this pause a window that was mapped late could be missed, and the "no window" answer
  // would prove nothing.
  driver->settle();
  EXPECT_EQ(driver->shownGeometry("gb-cancelled"), "no window");
}

TEST_F(BackendContract, DestroySendsDestroyThenDestroysChildrenThenNcDestroy) {
  const WindowHandle parent = topLevel({10, 10, 100, 100});
  const WindowHandle first = child(parent, {0, 0, 10, 10});
  const WindowHandle grandchild = child(first, {0, 0, 5, 5});
  // Drops the messages of creation, so that the log can be compared as a whole with the expected
  // sequence.
  messages.clear();
  backend().destroyWindow(parent);
  // Destroy travels down the tree and NcDestroy comes back up: parent, first, grandchild, then
  // grandchild, first, parent. A window hearing Destroy still has its children, and one hearing
  // NcDestroy has already lost them.
  const std::vector<Message> expected = {{parent, msg::Destroy, 0, 0},       {first, msg::Destroy, 0, 0},
                                         {grandchild, msg::Destroy, 0, 0},   {grandchild, msg::NcDestroy, 0, 0},
                                         {first, msg::NcDestroy, 0, 0},      {parent, msg::NcDestroy, 0, 0}};
  EXPECT_EQ(messages, expected);
  for (WindowHandle window : {parent, first, grandchild}) EXPECT_FALSE(backend().isWindow(window));
  // A message sent to a dead handle is answered with 0 and reaches no procedure; the size check
  // below, still six messages, covers this call as well as the second destroyWindow.
  EXPECT_EQ(backend().sendMessage(parent, msg::User, 0, 0), 0);
  backend().destroyWindow(parent);  // a dead handle is ignored
  EXPECT_EQ(messages.size(), expected.size());
}

TEST_F(BackendContract, DefaultProcedureDestroysOnCloseAndDestroyInsideDestroyIsHarmless) {
  const WindowHandle window = topLevel({0, 0, 10, 10});
  backend().setWindowProc(window, [&](WindowHandle h, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) {
    messages.push_back({h, m, wp, lp});
    // The window is already being destroyed when this nested call comes. It has to return without
    // sending Destroy again, or the handler would call itself without end.
    if (m == msg::Destroy) backend().destroyWindow(h);
    return backend().defaultWindowProc(h, m, wp, lp);
  });
  messages.clear();
  // Everything happens inside this call: Close reaches the default procedure, which destroys the
  // window, which sends Destroy and then NcDestroy. That is why the checks need no waiting.
  backend().sendMessage(window, msg::Close, 0, 0);
  EXPECT_FALSE(backend().isWindow(window));
  EXPECT_EQ(messagesOf(window), (std::vector<std::uint32_t>{msg::Close, msg::Destroy, msg::NcDestroy}));
}

TEST_F(BackendContract, ProcedureThatDestroysItsWindowDuringPaintIsSafe) {
  const WindowHandle window = topLevel({30, 30, 120, 90});
  backend().setWindowProc(window, [&](WindowHandle w, std::uint32_t m, std::uintptr_t, std::intptr_t) -> std::intptr_t {
    // The handle dies while its own Paint is being delivered, so a backend may not rely on the
    // window still existing once the procedure returns.
    if (m == msg::Paint) backend().destroyWindow(w);
    return 0;
  });
  backend().invalidate(window);
  EXPECT_TRUE(driver->waitFor([&] { return !backend().isWindow(window); }));
}

TEST_F(BackendContract, WindowRectIsInScreenCoordinatesThroughEveryParent) {
  const WindowHandle top = topLevel({50, 60, 800, 550});
  const WindowHandle page = child(top, {1, 81, 798, 468});
  const WindowHandle inner = child(page, {10, 20, 100, 24});
  // Each parent's offset is added: 50 + 1 + 10 = 61 across and 60 + 81 + 20 = 161 down.
  EXPECT_EQ(backend().windowRect(inner), (Rect{61, 161, 100, 24}));
  EXPECT_EQ(backend().parent(inner), page);
  backend().setParent(page, 0);
  // The page no longer hangs under top, so destroying top would not take it along; it is listed as
  // a window of its own.
  created.push_back(page);
  EXPECT_EQ(backend().parent(page), 0u);
  // The page keeps its numbers 1, 81 but they now count from the screen's corner, so inner lies at
  // 1 + 10 = 11 and 81 + 20 = 101.
  EXPECT_EQ(backend().windowRect(inner), (Rect{11, 101, 100, 24}));
  backend().setParent(page, inner);  // a window cannot become its own descendant
  EXPECT_EQ(backend().parent(page), 0u);
  // The shortest possible cycle is refused like the longer one above, and the old parent stays.
  // With either in place, a walk up the parents would never reach a top-level window.
  backend().setParent(page, page);
  EXPECT_EQ(backend().parent(page), 0u);
}

TEST_F(BackendContract, InvalidateGivesOnePaintPerBurstAndOnlyWhileVisible) {
  const WindowHandle window = topLevel({10, 10, 100, 80}, "gb-contract", false);
  backend().invalidate(window);
  backend().invalidate(window);
  driver->settle();
  EXPECT_EQ(count(window, msg::Paint), 0);
  backend().showWindow(window, true);
  EXPECT_TRUE(backend().isVisible(window));
  // Two invalidations were made while the window was hidden, yet showing it brings a single paint.
  ASSERT_TRUE(driver->waitFor([&] { return count(window, msg::Paint) == 1; }));
  driver->settle();
  EXPECT_EQ(count(window, msg::Paint), 1);
  // The three calls are made before any paint can be delivered between them, so they merge and the
  // count goes from 1 to 2, not to 4.
  for (int i = 0; i < 3; ++i) backend().invalidate(window);
  driver->settle();
  EXPECT_EQ(count(window, msg::Paint), 2);
  backend().showWindow(window, true);  // already visible: nothing to paint
  driver->settle();
  EXPECT_EQ(count(window, msg::Paint), 2);
}

// A window is painted only when the screen can show it: it and every
// ancestor visible. Coming on screen paints it with its visible descendants.
TEST_F(BackendContract, WindowsUnderAHiddenAncestorPaintWhenItIsShown) {
  const WindowHandle top = topLevel({10, 10, 200, 150}, "gb-contract", false);
  const WindowHandle page = child(top, {10, 10, 100, 100});
  const WindowHandle hidden = child(page, {5, 5, 20, 20}, false);
  // The page's own visible flag is set, but top is hidden, so this must not lead to a paint yet.
  backend().invalidate(page);
  backend().invalidate(hidden);
  driver->settle();
  EXPECT_EQ(count(page, msg::Paint), 0);
  EXPECT_EQ(count(hidden, msg::Paint), 0);
  backend().showWindow(top, true);
  ASSERT_TRUE(driver->waitFor([&] { return count(top, msg::Paint) == 1 && count(page, msg::Paint) == 1; }));
  driver->settle();
  EXPECT_EQ(count(page, msg::Paint), 1);
  // Its ancestors are on screen now, but its own flag is still off, so the earlier invalidation
  // gives it no paint.
  EXPECT_EQ(count(hidden, msg::Paint), 0);
  backend().showWindow(hidden, true);
  EXPECT_TRUE(driver->waitFor([&] { return count(hidden, msg::Paint) == 1; }));
}

TEST_F(BackendContract, ResizeSendsSizeAtOnceThenOnePaintOfTheNewSurface) {
  const WindowHandle window = topLevel({40, 40, 100, 80}, "gb-resize");
  ASSERT_TRUE(driver->waitFor([&] { return count(window, msg::Paint) == 1; }));
  driver->settle();
  // The size stays 100 by 80, so neither Size nor Paint may follow: the picture already drawn is
  // still good at the new place.
  backend().moveWindow(window, {60, 50, 100, 80}, false);  // only moved
  driver->settle();
  EXPECT_EQ(count(window, msg::Size), 0);
  EXPECT_EQ(count(window, msg::Paint), 1);

  backend().moveWindow(window, {60, 50, 240, 120}, false);
  // There is no wait before this check: Size must have been sent, and the surface replaced, by the
  // time moveWindow returns. Its lParam packs the new width and height, here 240 and 120.
  ASSERT_EQ(count(window, msg::Size), 1);
  EXPECT_EQ(messages.back().message, msg::Size);
  EXPECT_EQ(messages.back().lParam, msg::pointParam(240, 120));
  EXPECT_EQ(cairo_image_surface_get_width(backend().surface(window)), 240);
  EXPECT_EQ(cairo_image_surface_get_height(backend().surface(window)), 120);
  EXPECT_TRUE(driver->waitFor([&] { return count(window, msg::Paint) == 2; }));
  EXPECT_TRUE(driver->waitFor([&] { return driver->shownGeometry("gb-resize") == "60 50 240 120"; }))
      << driver->shownGeometry("gb-resize");
  driver->settle();
  EXPECT_EQ(count(window, msg::Size), 1);  // the window system catching up sends nothing more

  // Nothing about the rectangle changes, so the paint that follows is owed to the last argument
  // alone.
  backend().moveWindow(window, {60, 50, 240, 120}, true);
  EXPECT_TRUE(driver->waitFor([&] { return count(window, msg::Paint) == 3; }));
}

// Between a size change and the paint after it the screen shows the new
// surface: white, with the old picture where it still fits.
TEST_F(BackendContract, AResizedSurfaceStartsWhiteAndKeepsTheOldPicture) {
  const WindowHandle window = topLevel({40, 40, 100, 80});
  paintWindow(window, kRed);
  backend().moveWindow(window, {40, 40, 150, 100}, false);
  cairo_surface_t* surface = backend().surface(window);
  // The old picture covered x 0 to 99 and y 0 to 79. So 50, 40 and the corner pixel 99, 79 stay
  // red, while 100, 10 lies one column past it and must be white.
  EXPECT_EQ(surfacePixel(surface, 50, 40), 0xFFFF0000u);
  EXPECT_EQ(surfacePixel(surface, 99, 79), 0xFFFF0000u);
  EXPECT_EQ(surfacePixel(surface, 120, 90), 0xFFFFFFFFu);
  EXPECT_EQ(surfacePixel(surface, 100, 10), 0xFFFFFFFFu);
}

TEST_F(BackendContract, ScreenShowsTheBackingSurfacesWithChildrenOnTop) {
  const WindowHandle parent = topLevel({100, 100, 200, 150});
  const WindowHandle inner = child(parent, {20, 30, 50, 40});
  ASSERT_TRUE(driver->waitFor([&] { return count(inner, msg::Paint) > 0 && count(parent, msg::Paint) > 0; }));
  paintWindow(parent, kRed);
  paintWindow(inner, kBlue);
  // The parent starts at 100, 100 on the screen and the child at 120, 130, so 110, 110 is bare
  // parent and 125, 135 lies five pixels inside the child.
  EXPECT_TRUE(driver->waitFor([&] { return driver->screenPixel(110, 110) == kRed && driver->screenPixel(125, 135) == kBlue; }))
      << std::hex << driver->screenPixel(110, 110) << " " << driver->screenPixel(125, 135);
  EXPECT_EQ(driver->screenPixel(169, 169), kBlue);  // the child's last pixel
  EXPECT_EQ(driver->screenPixel(171, 171), kRed);
  EXPECT_EQ(backend().windowRect(inner), (Rect{120, 130, 50, 40}));

  // Moving the child uncovers the parent's retained picture without a paint
  // of the parent.
  const int parentPaints = count(parent, msg::Paint);
  // The child now covers screen x 220 to 269, so 125, 135 shows the parent again and 225, 135
  // shows the child.
  backend().moveWindow(inner, {120, 30, 50, 40}, false);
  EXPECT_TRUE(driver->waitFor([&] { return driver->screenPixel(125, 135) == kRed && driver->screenPixel(225, 135) == kBlue; }));
  EXPECT_EQ(count(parent, msg::Paint), parentPaints);
  EXPECT_EQ(count(inner, msg::Size), 0);  // only moved
}

TEST_F(BackendContract, ATopLevelWindowBecomesAChildAndIsPaintedThere) {
  const WindowHandle host = topLevel({100, 100, 200, 150});
  const WindowHandle page = topLevel({500, 500, 60, 60}, "gb-page");
  ASSERT_TRUE(driver->waitFor([&] { return driver->shownGeometry("gb-page") == "500 500 60 60"; }));
  // The number of paints so far is not fixed, so the check below asks only for more than this.
  const int paints = count(page, msg::Paint);
  backend().setParent(page, host);
  // Once the page has a parent its position counts from the host's corner: 100 + 10 = 110 and 100
  // + 20 = 120.
  backend().moveWindow(page, {10, 20, 60, 60}, false);
  EXPECT_EQ(backend().parent(page), host);
  EXPECT_EQ(backend().windowRect(page), (Rect{110, 120, 60, 60}));
  EXPECT_TRUE(driver->waitFor([&] { return count(page, msg::Paint) > paints; }));
  paintWindow(host, kRed);
  paintWindow(page, kGreen);
  EXPECT_TRUE(driver->waitFor([&] { return driver->screenPixel(115, 125) == kGreen && driver->screenPixel(105, 105) == kRed; }))
      << std::hex << driver->screenPixel(115, 125);
  driver->settle();
  // The page is still alive, but as a child it may no longer appear on the screen as a window of
  // its own.
  EXPECT_EQ(driver->shownGeometry("gb-page"), "no window");
}

// The keyboard focus belongs to top-level windows: they hear SetFocus and
// KillFocus; focusing a child moves the focus inside its window quietly.
TEST_F(BackendContract, FocusMessagesReachTopLevelWindowsOnly) {
  const WindowHandle first = topLevel({10, 10, 100, 100});
  const WindowHandle second = topLevel({200, 10, 100, 100});
  const WindowHandle inner = child(second, {10, 10, 30, 30});
  ASSERT_TRUE(driver->waitFor([&] { return count(first, msg::Paint) > 0 && count(second, msg::Paint) > 0; }));
  driver->settle();
  backend().focusWindow(first);
  ASSERT_TRUE(driver->waitFor([&] { return count(first, msg::SetFocus) > 0; }));
  // The window may have lost the focus before this point, so the check compares with this count
  // and not with zero.
  const int lost = count(first, msg::KillFocus);
  backend().focusWindow(second);
  EXPECT_TRUE(driver->waitFor([&] { return count(first, msg::KillFocus) == lost + 1; }));
  EXPECT_TRUE(driver->waitFor([&] { return count(second, msg::SetFocus) > 0; }));
  backend().focusWindow(inner);
  driver->settle();
  EXPECT_EQ(count(inner, msg::SetFocus), 0);
  EXPECT_EQ(count(inner, msg::KillFocus), 0);
  // A window manager may take the focus away and give it back on the way, so
  // what counts is that the top-level window still holds it.
  std::uint32_t last = 0;
  // The log is in order of arrival, so the last match is the newest; if second had heard neither
  // message, last would stay 0 and the check would fail.
  for (const Message& m : messages)
    if (m.window == second && (m.message == msg::SetFocus || m.message == msg::KillFocus)) last = m.message;
  EXPECT_EQ(last, msg::SetFocus);
}

}  // namespace
}  // namespace gb::platform::contract
