/*
 * Gives the contract cases their driver, their windows and a record of what those windows hear.
 * SetUp takes the driver from the binary, and every helper reaches the backend through it. Windows
 * made by topLevel and child get a procedure that appends to messages, which count and messagesOf
 * then search. Only topLevel notes its window in created, which TearDown destroys before it drops
 * the driver.
 */
#include "platform/contract/backend_contract.h"

namespace gb::platform::contract {

void BackendContract::SetUp() {
  driver = makeDriver();
  ASSERT_TRUE(driver) << "no backend to test (the GTK one needs a display: tests/e2e/with_xvfb.sh)";
}

void BackendContract::TearDown() {
  // TearDown also runs after the assertion in SetUp has failed, and then there is no driver to
  // use.
  if (!driver) return;
  // The recorders hold a pointer to this fixture, so their windows must go while it still exists.
  for (WindowHandle window : created) backend().destroyWindow(window);
  driver->settle();
  driver.reset();
}

WindowProc BackendContract::recorder() {
  return [this](WindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    messages.push_back({window, message, wParam, lParam});
    return backend().defaultWindowProc(window, message, wParam, lParam);
  };
}

WindowHandle BackendContract::topLevel(const Rect& rect, const std::string& caption, bool visible) {
  WindowSpec spec;
  spec.caption = caption;
  spec.rect = rect;
  spec.visible = visible;
  spec.proc = recorder();
  const WindowHandle window = backend().createWindow(spec);
  created.push_back(window);
  return window;
}

WindowHandle BackendContract::child(WindowHandle parent, const Rect& rect, bool visible) {
  WindowSpec spec;
  spec.rect = rect;
  spec.parent = parent;
  spec.visible = visible;
  spec.proc = recorder();
  return backend().createWindow(spec);
}

int BackendContract::count(WindowHandle window, std::uint32_t message) const {
  int n = 0;
  for (const Message& m : messages)
    if (m.window == window && m.message == message) ++n;
  return n;
}

std::vector<std::uint32_t> BackendContract::messagesOf(WindowHandle window) const {
  std::vector<std::uint32_t> found;
  for (const Message& m : messages)
    if (m.window == window) found.push_back(m.message);
  return found;
}

void BackendContract::paintWindow(WindowHandle window, std::uint32_t rgb) {
  cairo_surface_t* surface = backend().surface(window);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
  cairo_paint(cr);
  cairo_destroy(cr);
  backend().present(window, {0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)});
}

}  // namespace gb::platform::contract
