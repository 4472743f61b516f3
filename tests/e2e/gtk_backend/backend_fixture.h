#pragma once
// A GTK backend on the test's Xvfb display, a procedure that records every
// message, and ways to look at the display from outside the backend: xdotool
// for input and window geometry, the root window's pixels for what is shown.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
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

// A stand-in for the desktop's browser: $GAMEBOX_OPENER points at a script
// that appends each address it is given to a file in a private folder.
struct RecordingOpener {
  std::filesystem::path folder, record;

  void install(const std::string& name) {
    folder = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    record = folder / "opened.txt";
    const std::filesystem::path opener = folder / "opener";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << record.string() << "'\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    setenv("GAMEBOX_OPENER", opener.c_str(), 1);
  }
  void remove() {
    unsetenv("GAMEBOX_OPENER");
    std::filesystem::remove_all(folder);
  }
  // Every address opened so far, one a line.
  std::string opened() const {
    std::ifstream in(record);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

}  // namespace gb::platform::test
