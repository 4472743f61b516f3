// A skinned window with two buttons on the real GTK backend, for the skin
// engine's end-to-end test. It prints one line per event it is asked to show:
//   ready             the window is skinned and shown
//   clicked           the "Go" button's click routine ran
//   answer N          the message box opened by "Box" answered N
// and ends with exit code 0 when its window is destroyed.
#include <cstdio>

#include "platform/gtk/gtk_backend.h"
#include "platform/messages.h"
#include "skin/message_box.h"
#include "skin/plain_window.h"
#include "skin/skin_manager.h"

namespace {

void say(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
}

}  // namespace

int main() {
  auto owned = gb::platform::GtkBackend::create();
  if (!owned) {
    std::fputs("gamebox-skin-demo: cannot open the display\n", stderr);
    return 1;
  }
  gb::platform::Backend& backend = *owned;
  gb::platform::installBackend(std::move(owned));

  const gb::WindowHandle window = gb::createPlainWindow("Skin demo", 100, 100, 400, 300);
  gb::WindowRoutines routines;
  routines.onMessage = [&backend](gb::WindowHandle, std::uint32_t message, std::uintptr_t, std::intptr_t) {
    if (message == gb::msg::Destroy) backend.quit(0);
  };
  gb::SkinManager::skinWindow(window, gb::kWindowTopLevel, {}, {}, routines);
  gb::SkinManager::addButton(window, {40, 120, 100, 40}, "Go", {.onClick = [](int, int, int) { say("clicked"); }});
  gb::SkinManager::addButton(window, {200, 120, 100, 40}, "Box", {.onClick = [](int, int, int) {
                               gb::showMessageBox("demo", gb::kButtonsOkCancel, {}, {}, [](int, int answer, int) {
                                 std::printf("answer %d\n", answer);
                                 std::fflush(stdout);
                               });
                             }});
  backend.invalidate(window);
  say("ready");
  return backend.run();
}
