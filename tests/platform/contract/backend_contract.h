#pragma once
// The contract both platform backends keep. The same cases run twice: as unit
// tests on the headless backend (tests/platform, so the sanitizer builds see
// them) and under Xvfb on the GTK backend (tests/e2e/gtk_backend). Each binary
// supplies a Driver: what a user, the clock and the screen do for the test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace gb::platform::contract {

// "中文ab" in GBK: two two-byte characters, then two ASCII letters.
inline const std::string kMixedGbk = "\xD6\xD0\xCE\xC4" "ab";

// An edit child in the skin's default face ("宋体").
inline EditSpec editSpec(WindowHandle parent, EditKind kind, const Rect& rect, const std::string& text) {
  EditSpec spec;
  spec.parent = parent;
  spec.rect = rect;
  spec.text = text;
  spec.kind = kind;
  spec.fontFace = "\xCB\xCE\xCC\xE5";
  return spec;
}

class Driver {
 public:
  virtual ~Driver() = default;
  virtual Backend& backend() = 0;
  // Lets the loop run on this (the UI) thread until done() holds; false when
  // it did not within timeoutMs of real time.
  virtual bool waitFor(const std::function<bool()>& done, int timeoutMs = 3000) = 0;
  // Lets the loop run until what is due now has been dispatched.
  virtual void settle() = 0;
  // Lets ms milliseconds of timer time pass, dispatching on the way.
  virtual void letTimePass(int ms) = 0;
  // The colour the screen shows at a screen point, 0xRRGGBB.
  virtual std::uint32_t screenPixel(int x, int y) = 0;
  // "X Y WIDTH HEIGHT" of the shown top-level window with the GBK caption,
  // or "no window".
  virtual std::string shownGeometry(const std::string& caption) = 0;
};

// Defined once in each binary.
std::unique_ptr<Driver> makeDriver();

struct Message {
  WindowHandle window;
  std::uint32_t message;
  std::uintptr_t wParam;
  std::intptr_t lParam;
  bool operator==(const Message&) const = default;
};

class BackendContract : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  Backend& backend() { return driver->backend(); }
  // A procedure that records each message, then passes it to the default one.
  WindowProc recorder();
  WindowHandle topLevel(const Rect& rect, const std::string& caption = "gb-contract", bool visible = true);
  WindowHandle child(WindowHandle parent, const Rect& rect, bool visible = true);
  int count(WindowHandle window, std::uint32_t message) const;
  std::vector<std::uint32_t> messagesOf(WindowHandle window) const;
  // Fills the whole backing surface with one colour (0xRRGGBB) and presents it.
  void paintWindow(WindowHandle window, std::uint32_t rgb);

  std::unique_ptr<Driver> driver;
  std::vector<Message> messages;
  std::vector<WindowHandle> created;
};

}  // namespace gb::platform::contract
