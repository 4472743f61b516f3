// Keys and full screen under either backend: which window holds the keyboard
// focus inside a top-level window, and full screen through the window system.
// (The keys themselves come from the user: the headless tests inject them,
// the end-to-end tests type them.)
#include "platform/contract/backend_contract.h"

namespace gb::platform::contract {
namespace {

TEST_F(BackendContract, KeyboardFocusNamesTheFocusedChildUntilTheTopLevelWindowTakesItBack) {
  const WindowHandle top = topLevel({60, 60, 300, 200});
  const WindowHandle inner = child(top, {10, 10, 100, 100});
  const WindowHandle edit = backend().createEdit(editSpec(top, EditKind::SingleLine, {120, 10, 150, 24}, kMixedGbk));
  ASSERT_NE(edit, 0u);
  driver->settle();
  backend().focusWindow(edit);
  driver->settle();
  EXPECT_EQ(backend().keyboardFocus(top), edit);
  EXPECT_EQ(backend().keyboardFocus(inner), edit) << "any window of the tree answers for it";
  backend().focusWindow(top);
  driver->settle();
  EXPECT_EQ(backend().keyboardFocus(top), top);
  backend().focusWindow(edit);
  driver->settle();
  backend().showWindow(edit, false);
  driver->settle();
  EXPECT_EQ(backend().keyboardFocus(top), top) << "a hidden child holds no keys";
  EXPECT_EQ(backend().keyboardFocus(0), 0u);
}

TEST_F(BackendContract, FullScreenCoversTheScreenAndComesBackToTheWindowsPlace) {
  const Rect place{60, 70, 320, 240};
  const WindowHandle top = topLevel(place);
  ASSERT_TRUE(driver->waitFor([&] { return count(top, msg::Paint) > 0; }));
  const int sizes = count(top, msg::Size);
  backend().setFullScreen(top, true);
  EXPECT_TRUE(driver->waitFor([&] { return backend().windowRect(top) == backend().screenRect(); }))
      << backend().windowRect(top).width << "x" << backend().windowRect(top).height;
  EXPECT_TRUE(driver->waitFor([&] { return count(top, msg::Size) > sizes; }));
  backend().setFullScreen(top, true);  // asked twice: still full screen, and back in one step
  backend().setFullScreen(top, false);
  EXPECT_TRUE(driver->waitFor([&] { return backend().windowRect(top) == place; }))
      << backend().windowRect(top).left << "," << backend().windowRect(top).top << " "
      << backend().windowRect(top).width << "x" << backend().windowRect(top).height;
  const WindowHandle inner = child(top, {10, 10, 50, 50});
  backend().setFullScreen(inner, true);
  driver->settle();
  EXPECT_EQ(backend().windowRect(inner).width, 50) << "a child is never full screen";
}

}  // namespace
}  // namespace gb::platform::contract
