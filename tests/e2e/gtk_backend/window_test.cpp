// Windows of the GTK backend that need the X server itself: pointer events
// reaching a re-parented window, and another client's close request. The
// cases both backends share are in tests/platform/contract.
#include <cstdlib>

#include "backend_fixture.h"

namespace gb::platform::test {
namespace {

constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00;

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

}  // namespace
}  // namespace gb::platform::test
