/*
 * Checks what the in-memory backend offers beyond the shared contract: hooks into the window tree,
 * a virtual clock, records of shell calls and pictures of windows. The fixture's windows write
 * each message to one log and then do the default; a test usually sets up its windows, clears the
 * log, acts and compares. Time moves through advanceTime, and queued work is handled by
 * dispatchPending or by run, which also makes its calling thread the UI thread.
 */
#include "platform/headless/headless_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

namespace gb::platform {
namespace {

// The defaulted comparison covers all four fields, so whole message sequences can be checked with
// one comparison.
struct Received {
  WindowHandle window;
  std::uint32_t message;
  std::uintptr_t wParam;
  std::intptr_t lParam;
  bool operator==(const Received&) const = default;
};

class HeadlessBackendTest : public ::testing::Test {
 protected:
  // A procedure that records every message and then does what the default does.
  WindowProc recorder() {
    return [this](WindowHandle w, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) {
      // Recording comes before the default handling, so messages sent from within the default
      // stand after the one that caused them.
      log.push_back({w, m, wp, lp});
      return backend.defaultWindowProc(w, m, wp, lp);
    };
  }
  WindowHandle makeWindow(Rect rect, WindowHandle parent = 0, bool visible = true) {
    WindowSpec spec;
    spec.caption = "w";
    spec.rect = rect;
    spec.parent = parent;
    spec.visible = visible;
    spec.proc = recorder();
    return backend.createWindow(spec);
  }
  std::vector<std::uint32_t> messagesOf(WindowHandle w) const {
    std::vector<std::uint32_t> result;
    for (const Received& r : log)
      if (r.window == w) result.push_back(r.message);
    return result;
  }

  HeadlessBackend backend;
  std::vector<Received> log;
};

// The test hooks see the tree as stored; the behaviour itself is in the
// contract suite (tests/platform/contract), which runs on both backends.
TEST_F(HeadlessBackendTest, TestHooksSeeTheTreeAsStored) {
  WindowHandle top = makeWindow({50, 60, 800, 550});
  WindowHandle page = makeWindow({1, 81, 798, 468}, top);
  WindowHandle inner = makeWindow({10, 20, 100, 24}, page);
  EXPECT_EQ(backend.localRect(inner), (Rect{10, 20, 100, 24}));
  EXPECT_EQ(backend.children(top), std::vector<WindowHandle>{page});
  // The page leaves top's children and joins the top-level list, while inner stays under the page
  // and so appears only in the full list.
  backend.setParent(page, 0);
  EXPECT_TRUE(backend.children(top).empty());
  EXPECT_EQ(backend.topLevelWindows(), (std::vector<WindowHandle>{top, page}));
  EXPECT_EQ(backend.windows(), (std::vector<WindowHandle>{top, page, inner}));
  backend.dispatchPending();
  EXPECT_FALSE(backend.paintPending(top));
  EXPECT_EQ(backend.paintCount(top), 1);
  // The size changes from 800 by 550 to 30 by 20, so a paint becomes due although the last
  // argument is false.
  backend.moveWindow(top, {5, 5, 30, 20}, false);
  EXPECT_TRUE(backend.paintPending(top));
  // Only the paint of top is waiting. The page was detached above, so it is not painted along with
  // top.
  EXPECT_EQ(backend.dispatchPending(), 1);
  EXPECT_EQ(backend.paintCount(top), 2);
}
TEST_F(HeadlessBackendTest, RunDispatchesUntilQuitAndReturnsTheCode) {
  WindowHandle w = makeWindow({0, 0, 10, 10});
  backend.setWindowProc(w, [&](WindowHandle, std::uint32_t m, std::uintptr_t wp, std::intptr_t) -> std::intptr_t {
    if (m == msg::User) backend.quit(static_cast<int>(wp));
    return 0;
  });
  // The result is the same whether the message is posted before or after the loop starts: run
  // waits for it, and its wParam 7 becomes the exit code.
  std::thread worker([&] { backend.postMessage(w, msg::User, 7, 0); });
  EXPECT_EQ(backend.run(), 7);
  worker.join();
  backend.quit(3);  // a quit before the loop starts ends it at once
  // The code is held until a run takes it, so the loop returns 3 without waiting and nothing is
  // pending afterwards.
  EXPECT_EQ(backend.pendingQuit(), 3);
  EXPECT_EQ(backend.run(), 3);
  EXPECT_FALSE(backend.pendingQuit());
}

TEST_F(HeadlessBackendTest, RunOnAnotherThreadMakesItTheUiThread) {
  std::atomic<bool> ran = false;
  std::thread loop([&] { EXPECT_EQ(backend.run(), 0); });
  // The caller is no longer the UI thread once run() started elsewhere.
  while (backend.isUiThread()) std::this_thread::yield();
  // The callback asks isUiThread where it runs, so ran becomes true only if it was carried out on
  // the loop's thread.
  backend.invokeOnUiThread([&] { ran = backend.isUiThread(); });
  backend.quit(0);
  // The join comes before ran is read, so the loop has finished with it; the final check also
  // shows that the callback was not dropped when quit followed it.
  loop.join();
  EXPECT_TRUE(ran);
}

TEST_F(HeadlessBackendTest, TimersTickOnTheVirtualClockInTimeOrder) {
  WindowHandle w = makeWindow({0, 0, 10, 10});
  backend.setTimer(w, 1, 1000);
  backend.setTimer(w, 2, 300);
  // The loop below takes every logged wParam as a timer id, so the messages of creation must be
  // gone first.
  log.clear();
  // Timer 2 falls due at 300, 600 and 900, and timer 1 at 1000, one millisecond past this point.
  backend.advanceTime(999);
  std::vector<std::uintptr_t> ids;
  for (const Received& r : log) ids.push_back(r.wParam);
  EXPECT_EQ(ids, (std::vector<std::uintptr_t>{2, 2, 2}));
  backend.advanceTime(1);
  EXPECT_EQ(log.back().wParam, 1u);
  EXPECT_EQ(backend.nowMs(), 1000);
}

TEST_F(HeadlessBackendTest, KillingATimerInsideItsTickStopsIt) {
  WindowHandle w = makeWindow({0, 0, 10, 10});
  int ticks = 0;
  backend.setWindowProc(w, [&](WindowHandle h, std::uint32_t m, std::uintptr_t id, std::intptr_t) -> std::intptr_t {
    // The timer would tick ten times in the 10000 ms below; killed during its third tick, it must
    // not be scheduled again.
    if (m == msg::Timer && ++ticks == 3) backend.killTimer(h, id);
    return 0;
  });
  backend.setTimer(w, 9, 1000);
  backend.advanceTime(10000);
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(backend.hasTimer(w, 9));
  backend.setTimer(w, 5, 10);
  // Destroying a window takes its timers with it, without a killTimer call.
  backend.destroyWindow(w);
  EXPECT_FALSE(backend.hasTimer(w, 5));
}

TEST_F(HeadlessBackendTest, EditKeepsGbkTextSelectionAndLook) {
  WindowHandle w = makeWindow({0, 0, 200, 100});
  EditSpec spec;
  spec.parent = w;
  spec.rect = {10, 10, 100, 20};
  spec.text = "游戏";  // four GBK bytes
  spec.fontFace = "宋体";
  WindowHandle edit = backend.createEdit(spec);
  ASSERT_TRUE(backend.isEdit(edit));
  EXPECT_EQ(backend.parent(edit), w);
  EXPECT_EQ(backend.editText(edit), "游戏");
  // An end of -1 stands for the end of the text, and positions count bytes, so two Chinese
  // characters give 0 to 4.
  backend.setEditSelection(edit, 0, -1);
  EXPECT_EQ(backend.editSelection(edit), (std::pair<int, int>{0, 4}));
  // Typing replaces the whole selection and leaves an empty one behind the new text, at 2, 2.
  EXPECT_TRUE(backend.typeIntoEdit(edit, "ab"));
  EXPECT_EQ(backend.editText(edit), "ab");
  EXPECT_EQ(backend.editSelection(edit), (std::pair<int, int>{2, 2}));
  backend.setEditReadOnly(edit, true);
  EXPECT_FALSE(backend.typeIntoEdit(edit, "x"));
  backend.setEditFont(edit, "黑体", 14, true, false, true, false);
  backend.setEditColours(edit, 0x112233, 0x445566);
  auto info = backend.editInfo(edit);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->fontFace, "黑体");
  EXPECT_EQ(info->fontSize, 14);
  EXPECT_TRUE(info->bold && info->underline && info->readOnly);
  EXPECT_EQ(info->backgroundColour, 0x445566u);
  EXPECT_EQ(backend.createEdit(EditSpec{}), 0u);  // an edit needs a parent
  EXPECT_FALSE(backend.isEdit(w));
}

TEST_F(HeadlessBackendTest, ShellServicesAreRecordedAndOnlyWebAddressesOpen) {
  EXPECT_TRUE(backend.openAddress("https://127.0.0.1/a"));
  EXPECT_FALSE(backend.openAddress("file:///etc/passwd"));
  // The scheme is accepted but no host follows it, so this address is refused too; with the file
  // address above that makes two refusals on record.
  EXPECT_FALSE(backend.openAddress("http://"));
  EXPECT_EQ(backend.openedAddresses(), (std::vector<std::string>{"https://127.0.0.1/a"}));
  EXPECT_EQ(backend.refusedAddresses().size(), 2u);
  // The text comes first and the title second, as the check of the title shows.
  backend.systemMessageBox("提示", "更新提示");
  ASSERT_EQ(backend.messageBoxes().size(), 1u);
  EXPECT_EQ(backend.messageBoxes()[0].title, "更新提示");
  backend.setClipboardText("分享");
  EXPECT_EQ(backend.clipboardText(), "分享");
  WindowHandle w = makeWindow({0, 0, 10, 10});
  backend.setCursor(w, CursorShape::SizeNWSE);
  EXPECT_EQ(backend.cursor(w), CursorShape::SizeNWSE);
  backend.beginSystemDrag(w, msg::HitCaption);
  ASSERT_EQ(backend.systemDrags().size(), 1u);
  EXPECT_EQ(backend.systemDrags()[0].hitTestCode, msg::HitCaption);
  backend.minimizeWindow(w);
  EXPECT_TRUE(backend.isMinimized(w));
  backend.clearRecords();
  EXPECT_TRUE(backend.openedAddresses().empty());
  EXPECT_EQ(backend.workArea(), (Rect{0, 0, 1280, 984}));
}

TEST_F(HeadlessBackendTest, FocusMovesWithKillFocusAndSetFocus) {
  WindowHandle a = makeWindow({0, 0, 10, 10});
  WindowHandle b = makeWindow({0, 0, 10, 10});
  backend.focusWindow(a);
  log.clear();
  backend.focusWindow(b);
  // Each message names the other window in wParam: the loser hears who gains the focus, and the
  // winner then hears who had it.
  std::vector<Received> expected = {{a, msg::KillFocus, b, 0}, {b, msg::SetFocus, a, 0}};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(backend.focusedWindow(), b);
}

TEST_F(HeadlessBackendTest, MouseMessagesCarryTheClientPoint) {
  WindowHandle w = makeWindow({0, 0, 100, 100});
  log.clear();
  // Both button messages are delivered before click returns, with the point packed into lParam.
  backend.click(w, 12, 34);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].message, msg::LeftButtonDown);
  EXPECT_EQ(log[1].message, msg::LeftButtonUp);
  EXPECT_EQ(msg::pointX(log[1].lParam), 12);
  EXPECT_EQ(msg::pointY(log[1].lParam), 34);
}

TEST_F(HeadlessBackendTest, SnapshotDrawsVisibleChildrenOverTheParent) {
  WindowHandle top = makeWindow({0, 0, 40, 30});
  WindowHandle child = makeWindow({10, 10, 5, 5}, top);
  WindowHandle hidden = makeWindow({20, 20, 5, 5}, top, false);
  // Draws straight into the backing surface, with no Paint message involved. The hidden window is
  // filled as well, so that its green would show up if the snapshot drew it.
  auto fill = [&](WindowHandle w, double r, double g, double b) {
    cairo_t* cr = cairo_create(backend.surface(w));
    cairo_set_source_rgb(cr, r, g, b);
    cairo_paint(cr);
    cairo_destroy(cr);
  };
  fill(top, 1, 0, 0);
  fill(child, 0, 0, 1);
  fill(hidden, 0, 1, 0);
  // The area is cut to the window: x from -5 to 95 becomes 0 to 40, and y from -5 to 5 becomes 0
  // to 5.
  backend.present(top, {-5, -5, 100, 10});
  ASSERT_EQ(backend.presented().size(), 1u);
  EXPECT_EQ(backend.presented()[0].area, (Rect{0, 0, 40, 5}));
  EXPECT_EQ(backend.pixel(top, 0, 0), 0xFFFF0000u);
  // The surface is 40 pixels wide, so column 40 is the first one outside, and it reads as 0.
  EXPECT_EQ(backend.pixel(top, 40, 0), 0u);
  cairo_surface_t* image = backend.snapshot(top);
  ASSERT_NE(image, nullptr);
  auto at = [&](int x, int y) {
    const unsigned char* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
    return reinterpret_cast<const std::uint32_t*>(row)[x];
  };
  // The child covers 10 to 14 both ways, so 12, 12 is blue; 22, 22 lies inside the hidden window
  // and must show the parent's red.
  EXPECT_EQ(at(12, 12), 0xFF0000FFu);
  EXPECT_EQ(at(22, 22), 0xFFFF0000u);
  // The snapshot belongs to the caller, unlike the surfaces used in fill, and is released once its
  // pixels have been read.
  cairo_surface_destroy(image);
  auto file = std::filesystem::path(GB_TEST_ARTEFACTS) / "platform" / "snapshot.png";
  EXPECT_TRUE(backend.savePng(top, file));
  EXPECT_GT(std::filesystem::file_size(file), 0u);
}

}  // namespace
}  // namespace gb::platform
