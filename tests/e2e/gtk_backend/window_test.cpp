// Windows of the GTK backend on a real X server: placement, caption, paint
// messages, the retained surfaces as the screen shows them, re-parenting and
// destruction.
#include <cstdlib>


#include "backend_fixture.h"

namespace gb::platform::test {
namespace {

constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

TEST_F(GtkBackendTest, TopLevelWindowAppearsAtItsRectangleWithItsUtf8Caption) {
  WindowHandle window = topLevel({120, 90, 300, 200}, "gb-place \xD6\xD0\xCE\xC4");  // "中文" in GBK
  ASSERT_TRUE(waitFor([&] { return count(window, msg::Paint) > 0; }));
  // A window manager maps and frames it in its own time.
  const char* name = reinterpret_cast<const char*>(u8"gb-place 中文");
  EXPECT_TRUE(waitFor([&] { return windowGeometry(name) == "120 90 300 200"; })) << windowGeometry(name);
  EXPECT_EQ(backend->windowRect(window), (Rect{120, 90, 300, 200}));
  EXPECT_EQ(backend->caption(window), "gb-place \xD6\xD0\xCE\xC4");
}

TEST_F(GtkBackendTest, CreateComesFirstAndPaintOnceOnFirstShowAndPerInvalidateBurst) {
  WindowHandle window = topLevel({10, 10, 100, 80});
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.front().message, msg::Create);
  ASSERT_TRUE(waitFor([&] { return count(window, msg::Paint) == 1; }));
  pump(100);
  EXPECT_EQ(count(window, msg::Paint), 1);
  for (int i = 0; i < 3; ++i) backend->invalidate(window);
  pump(100);
  EXPECT_EQ(count(window, msg::Paint), 2);
}

TEST_F(GtkBackendTest, CreationHandlerAnsweringMinusOneCancelsTheWindow) {
  WindowSpec spec;
  spec.caption = "gb-cancelled";
  spec.rect = {10, 10, 100, 80};
  std::vector<std::uint32_t> seen;
  spec.proc = [&](WindowHandle w, std::uint32_t m, std::uintptr_t a, std::intptr_t b) -> std::intptr_t {
    seen.push_back(m);
    return m == msg::Create ? -1 : backend->defaultWindowProc(w, m, a, b);
  };
  EXPECT_EQ(backend->createWindow(spec), 0u);
  EXPECT_EQ(seen, (std::vector<std::uint32_t>{msg::Create, msg::Destroy, msg::NcDestroy}));
  pump(100);
  EXPECT_EQ(xdotool("search --name '^gb-cancelled$'"), "");
}

TEST_F(GtkBackendTest, HiddenWindowPaintsWhenShown) {
  WindowSpec spec;
  spec.rect = {10, 10, 100, 80};
  spec.visible = false;
  spec.proc = recordingProc();
  WindowHandle window = backend->createWindow(spec);
  created.push_back(window);
  backend->invalidate(window);
  pump(150);
  EXPECT_EQ(count(window, msg::Paint), 0);
  backend->showWindow(window, true);
  EXPECT_TRUE(backend->isVisible(window));
  EXPECT_TRUE(waitFor([&] { return count(window, msg::Paint) == 1; }));
}

TEST_F(GtkBackendTest, ScreenShowsTheBackingSurfacesWithChildrenOnTop) {
  WindowHandle parent = topLevel({100, 100, 200, 150});
  WindowHandle inner = child(parent, {20, 30, 50, 40});
  ASSERT_TRUE(waitFor([&] { return count(inner, msg::Paint) > 0 && count(parent, msg::Paint) > 0; }));
  paintWindow(parent, kRed);
  paintWindow(inner, kBlue);
  EXPECT_TRUE(waitFor([&] { return screenPixel(110, 110) == kRed && screenPixel(125, 135) == kBlue; }))
      << std::hex << screenPixel(110, 110) << " " << screenPixel(125, 135);
  EXPECT_EQ(screenPixel(169, 169), kBlue);  // the child's last pixel
  EXPECT_EQ(screenPixel(171, 171), kRed);
  EXPECT_EQ(backend->windowRect(inner), (Rect{120, 130, 50, 40}));

  // Moving the child uncovers the parent's retained picture without a paint
  // of the parent.
  int parentPaints = count(parent, msg::Paint);
  backend->moveWindow(inner, {120, 30, 50, 40}, false);
  EXPECT_TRUE(waitFor([&] { return screenPixel(125, 135) == kRed && screenPixel(225, 135) == kBlue; }));
  EXPECT_EQ(count(parent, msg::Paint), parentPaints);
  EXPECT_EQ(count(inner, msg::Size), 0);  // only moved
}

TEST_F(GtkBackendTest, ResizeSendsSizeThenPaintWithAFreshSurfaceOfTheNewSize) {
  WindowHandle window = topLevel({40, 40, 100, 80}, "gb-resize");
  ASSERT_TRUE(waitFor([&] { return count(window, msg::Paint) == 1; }));
  backend->moveWindow(window, {60, 50, 240, 120}, false);
  ASSERT_EQ(count(window, msg::Size), 1);
  const Message& size = messages.back();
  EXPECT_EQ(size.message, msg::Size);
  EXPECT_EQ(size.lParam, 240 | (120 << 16));
  EXPECT_EQ(cairo_image_surface_get_width(backend->surface(window)), 240);
  EXPECT_EQ(cairo_image_surface_get_height(backend->surface(window)), 120);
  EXPECT_TRUE(waitFor([&] { return count(window, msg::Paint) == 2; }));
  EXPECT_TRUE(waitFor([&] { return windowGeometry("gb-resize") == "60 50 240 120"; }))
      << windowGeometry("gb-resize");
  pump(100);
  EXPECT_EQ(count(window, msg::Size), 1);  // GTK catching up sends nothing more
}

TEST_F(GtkBackendTest, TopLevelWindowBecomesAChildAndATopLevelAgain) {
  WindowHandle host = topLevel({100, 100, 200, 150});
  WindowSpec spec;
  spec.caption = "gb-page";
  spec.rect = {500, 500, 60, 60};
  spec.proc = recordingProc();
  WindowHandle page = backend->createWindow(spec);
  ASSERT_TRUE(waitFor([&] { return windowGeometry("gb-page") == "500 500 60 60"; }));

  backend->setParent(page, host);
  backend->moveWindow(page, {10, 20, 60, 60}, false);
  EXPECT_EQ(backend->parent(page), host);
  EXPECT_EQ(backend->windowRect(page), (Rect{110, 120, 60, 60}));
  paintWindow(host, kRed);
  paintWindow(page, kGreen);
  EXPECT_TRUE(waitFor([&] { return screenPixel(115, 125) == kGreen && screenPixel(105, 105) == kRed; }))
      << std::hex << screenPixel(115, 125);
  EXPECT_EQ(xdotool("search --onlyvisible --name '^gb-page$'"), "");

  // Events reach it at its new place.
  xdotool("mousemove --sync 117 129");
  EXPECT_TRUE(waitFor([&] { return !mouse(page).empty(); }));
  EXPECT_EQ(msg::pointX(mouse(page).back().lParam), 7);
  EXPECT_EQ(msg::pointY(mouse(page).back().lParam), 9);

  backend->setParent(page, 0);
  backend->moveWindow(page, {400, 300, 60, 60}, false);
  EXPECT_TRUE(waitFor([&] { return windowGeometry("gb-page") == "400 300 60 60"; })) << windowGeometry("gb-page");
  backend->destroyWindow(page);
}

TEST_F(GtkBackendTest, DestroySendsDestroyThenDestroysChildrenThenNcDestroy) {
  WindowHandle parent = topLevel({10, 10, 100, 100});
  WindowHandle first = child(parent, {0, 0, 10, 10});
  WindowHandle grandchild = child(first, {0, 0, 5, 5});
  messages.clear();
  backend->destroyWindow(parent);
  std::vector<std::pair<WindowHandle, std::uint32_t>> order;
  for (const Message& m : messages) order.emplace_back(m.window, m.message);
  std::vector<std::pair<WindowHandle, std::uint32_t>> expected = {
      {parent, msg::Destroy},       {first, msg::Destroy},       {grandchild, msg::Destroy},
      {grandchild, msg::NcDestroy}, {first, msg::NcDestroy},     {parent, msg::NcDestroy}};
  EXPECT_EQ(order, expected);
  for (WindowHandle window : {parent, first, grandchild}) EXPECT_FALSE(backend->isWindow(window));
  backend->destroyWindow(parent);  // a dead handle is ignored
}

TEST_F(GtkBackendTest, CloseRequestReachesTheProcedureWhichDecides) {
  WindowHandle window = topLevel({30, 30, 120, 90}, "gb-close");
  ASSERT_TRUE(waitFor([&] { return count(window, msg::Paint) > 0; }));
  std::string id;
  ASSERT_TRUE(waitFor([&] { return !(id = xdotool("search --onlyvisible --name '^gb-close$'")).empty(); }));

  // A procedure that keeps the window refuses the request.
  WindowProc recording = backend->setWindowProc(window, [&](WindowHandle w, std::uint32_t m, std::uintptr_t a,
                                                            std::intptr_t b) -> std::intptr_t {
    messages.push_back({w, m, a, b});
    return 0;
  });
  ASSERT_EQ(std::system((std::string(GB_CLOSE_REQUEST) + " " + id).c_str()), 0);
  EXPECT_TRUE(waitFor([&] { return count(window, msg::Close) == 1; }));
  pump(50);
  EXPECT_TRUE(backend->isWindow(window));

  // The default procedure destroys it.
  backend->setWindowProc(window, recording);
  ASSERT_EQ(std::system((std::string(GB_CLOSE_REQUEST) + " " + id).c_str()), 0);
  EXPECT_TRUE(waitFor([&] { return !backend->isWindow(window); }));
  EXPECT_EQ(count(window, msg::NcDestroy), 1);
  EXPECT_TRUE(waitFor([] { return xdotool("search --onlyvisible --name '^gb-close$'").empty(); }));
}

TEST_F(GtkBackendTest, FocusMovesBetweenTopLevelWindowsWithSetFocusAndKillFocus) {
  WindowHandle first = topLevel({10, 10, 100, 100});
  WindowHandle second = topLevel({200, 10, 100, 100});
  ASSERT_TRUE(waitUntilShown(first) && waitUntilShown(second));
  backend->focusWindow(first);
  ASSERT_TRUE(waitFor([&] { return count(first, msg::SetFocus) > 0; }));
  int lost = count(first, msg::KillFocus);
  backend->focusWindow(second);
  EXPECT_TRUE(waitFor([&] { return count(first, msg::KillFocus) == lost + 1; }));
  EXPECT_TRUE(waitFor([&] { return count(second, msg::SetFocus) > 0; }));
}

TEST_F(GtkBackendTest, ProcedureThatDestroysItsWindowDuringAMessageIsSafe) {
  WindowHandle window = topLevel({30, 30, 120, 90});
  backend->setWindowProc(window, [&](WindowHandle w, std::uint32_t m, std::uintptr_t, std::intptr_t) -> std::intptr_t {
    if (m == msg::Paint) backend->destroyWindow(w);
    return 0;
  });
  backend->invalidate(window);
  EXPECT_TRUE(waitFor([&] { return !backend->isWindow(window); }));
}

}  // namespace
}  // namespace gb::platform::test
