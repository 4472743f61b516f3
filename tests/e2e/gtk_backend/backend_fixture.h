#pragma once
// A GTK backend on the test's Xvfb display, a procedure that records every
// message, and ways to look at the display from outside the backend: xdotool
// for input and window geometry, the root window's pixels for what is shown.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gtk/gtk_backend.h"

namespace gb::platform::test {

struct Message {
  WindowHandle window;
  std::uint32_t message;
  std::uintptr_t wParam;
  std::intptr_t lParam;
};

class GtkBackendTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A procedure that records each message, then passes it to the default one.
  WindowProc recordingProc();
  // A visible top-level window with the recording procedure.
  WindowHandle topLevel(const Rect& rect, const std::string& caption = "gb-test");
  WindowHandle child(WindowHandle parent, const Rect& rect);

  // Dispatches events until done() holds or timeoutMs passed; false on time-out.
  bool waitFor(const std::function<bool()>& done, int timeoutMs = 3000);
  void pump(int ms);
  // Waits for the window's first paint and the frame after it, when its
  // children are laid out and input finds them.
  bool waitUntilShown(WindowHandle window);

  int count(WindowHandle window, std::uint32_t message) const;
  // The mouse messages the window got, in order.
  std::vector<Message> mouse(WindowHandle window) const;

  // Fills the whole backing surface with one colour (0xRRGGBB) and presents it.
  void paintWindow(WindowHandle window, std::uint32_t rgb);

  std::unique_ptr<GtkBackend> backend;
  std::vector<Message> messages;
  std::vector<WindowHandle> created;
};

// Runs xdotool with the arguments; its standard output without the last line break.
std::string xdotool(const std::string& arguments);
// The colour the X server shows at the screen point, 0xRRGGBB.
std::uint32_t screenPixel(int x, int y);
// "X Y WIDTH HEIGHT" of the visible window named exactly name.
std::string windowGeometry(const std::string& name);

}  // namespace gb::platform::test
