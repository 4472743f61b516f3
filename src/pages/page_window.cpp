/*
 * Makes, skins and destroys a page's window, whose procedure hands the creation message to the
 * caller's callback and every other message to the platform's default handling.
 */
#include "pages/page_window.h"

#include "skin/skin_manager.h"

namespace gb {

platform::WindowHandle createPageWindow(platform::WindowHandle host,
                                        std::function<void(platform::WindowHandle)> onCreated) {
  platform::WindowSpec spec;
  spec.rect = kPageWindowRect;
  spec.parent = host;
  spec.visible = false;
  spec.proc = [onCreated = std::move(onCreated)](platform::WindowHandle window, std::uint32_t message,
                                                 std::uintptr_t wParam, std::intptr_t lParam) -> std::intptr_t {
    if (message == msg::Create) {
      // createPageWindow has not returned yet, so the callback must use the handle passed here.
      onCreated(window);
      return 0;
    }
    return platform::backend().defaultWindowProc(window, message, wParam, lParam);
  };
  return platform::backend().createWindow(spec);
}

void skinAsPage(platform::WindowHandle window) {
  SkinManager::skinWindow(window, kWindowPage, WindowLook{}, WindowDefaults{});
}

void destroyPageWindow(platform::WindowHandle window) {
  // Zero stands for a window that was never made.
  if (window != 0 && platform::backend().isWindow(window)) platform::backend().destroyWindow(window);
}

}  // namespace gb
