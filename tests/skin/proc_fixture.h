#pragma once
// A skinned, composed window on the headless backend, driven by injected
// mouse messages, for the tests of the window procedure, the control access
// and the message box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/messages.h"
#include "skin/skin_window_proc.h"
#include "skin_fixture.h"

namespace gb::test {

// One routine call as a control routine receives it.
struct RoutineCall {
  int windowIndex = 0, controlIndex = 0, zero = 0;
  bool operator==(const RoutineCall&) const = default;
};

class ProcTest : public SkinTest {
 protected:
  void SetUp() override {
    SkinTest::SetUp();
    forgetRestoreRectangle();
  }
  // A skinned window of the size at (50, 40), composed once (as its first
  // paint would), so that the control painters have a background to draw on.
  WindowHandle makeWindow(int width, int height, const WindowLook& look = {}, int kind = kWindowTopLevel,
                          const WindowRoutines& routines = {}) {
    hwnd = makeSkinned(width, height, kind, look, {}, routines);
    headless->dispatchPending();
    return hwnd;
  }
  int index() const { return SkinLookup::findWindow(hwnd); }
  SkinWindow& window() { return record(hwnd); }
  Button& button(int i) { return window().controls.buttons.at(static_cast<std::size_t>(i - 1)); }
  Tile& tile(int i) { return window().controls.tiles.at(static_cast<std::size_t>(i - 1)); }
  TabPage& tab(int i) { return window().controls.tabs.at(static_cast<std::size_t>(i - 1)); }
  PictureBox& picture(int i) { return window().controls.pictures.at(static_cast<std::size_t>(i - 1)); }
  TitleButton& titleButton(int number) { return window().titleButton(number); }

  std::intptr_t move(int x, int y) { return headless->sendMouse(hwnd, msg::MouseMove, x, y); }
  std::intptr_t press(int x, int y) { return headless->sendMouse(hwnd, msg::LeftButtonDown, x, y); }
  std::intptr_t release(int x, int y) { return headless->sendMouse(hwnd, msg::LeftButtonUp, x, y); }
  std::intptr_t doubleClick(int x, int y) { return headless->sendMouse(hwnd, msg::LeftButtonDoubleClick, x, y); }
  void click(int x, int y) {
    press(x, y);
    release(x, y);
  }

  // A routine that records its calls into the vector.
  static ControlRoutine recorder(std::vector<RoutineCall>& calls) {
    return [&calls](int w, int c, int z) { calls.push_back({w, c, z}); };
  }

  WindowHandle hwnd = 0;
};

}  // namespace gb::test
