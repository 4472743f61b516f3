/*
 * Runs the backend against a live display and drives the GLib main context by hand, so a test can
 * act, let events dispatch and then check the result. Windows made here carry a procedure that
 * appends each message to one shared list before the default handling, and the counting, mouse and
 * first-paint queries read that list. Waiting goes through one polling loop on the default
 * context. Input and geometry go through the xdotool program and shown pixels come from the root
 * window, so those checks don't rest on the backend's own answers.
 */
#include "backend_fixture.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <map>
#include <sstream>

namespace gb::platform::test {

void GtkBackendTest::SetUp() {
  backend = GtkBackend::create();
  ASSERT_TRUE(backend) << "no display; run under tests/e2e/with_xvfb.sh";
}

void GtkBackendTest::TearDown() {
  // Destroyed while the backend and the message list still exist, because the procedures capture
  // this fixture. The list holds what topLevel made; windows from child are not in it.
  for (WindowHandle window : created) backend->destroyWindow(window);
  pump(50);
  backend.reset();
}

WindowProc GtkBackendTest::recordingProc() {
  return [this](WindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    messages.push_back({window, message, wParam, lParam});
    return backend->defaultWindowProc(window, message, wParam, lParam);
  };
}

WindowHandle GtkBackendTest::topLevel(const Rect& rect, const std::string& caption) {
  WindowSpec spec;
  spec.caption = caption;
  spec.rect = rect;
  spec.proc = recordingProc();
  WindowHandle window = backend->createWindow(spec);
  created.push_back(window);
  return window;
}

WindowHandle GtkBackendTest::child(WindowHandle parent, const Rect& rect) {
  WindowSpec spec;
  spec.rect = rect;
  spec.parent = parent;
  spec.proc = recordingProc();
  return backend->createWindow(spec);
}

bool GtkBackendTest::waitFor(const std::function<bool()>& done, int timeoutMs) {
  // The monotonic clock counts microseconds, so 3000 ms becomes 3000000. The condition is tested
  // before the deadline, so one that already holds succeeds even with a timeout of 0.
  gint64 deadline = g_get_monotonic_time() + timeoutMs * 1000;
  while (!done()) {
    if (g_get_monotonic_time() > deadline) return false;
    // The iteration doesn't block, which keeps the deadline in force when no event comes; the 2 ms
    // sleep stops an idle wait from spinning.
    if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(2000);
  }
  return true;
}

void GtkBackendTest::pump(int ms) {
  waitFor([] { return false; }, ms);
}

bool GtkBackendTest::waitUntilShown(WindowHandle window) {
  if (!waitFor([&] { return count(window, msg::Paint) > 0; })) return false;
  pump(100);
  return true;
}

int GtkBackendTest::count(WindowHandle window, std::uint32_t message) const {
  int n = 0;
  for (const Message& m : messages)
    if (m.window == window && m.message == message) ++n;
  return n;
}

std::vector<Message> GtkBackendTest::mouse(WindowHandle window) const {
  std::vector<Message> found;
  for (const Message& m : messages)
    if (m.window == window && m.message >= msg::MouseMove && m.message <= msg::LeftButtonDoubleClick)
      found.push_back(m);
  return found;
}

void GtkBackendTest::paintWindow(WindowHandle window, std::uint32_t rgb) {
  cairo_surface_t* surface = backend->surface(window);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
  cairo_paint(cr);
  cairo_destroy(cr);
  backend->present(window, {0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)});
}

std::string xdotool(const std::string& arguments) {
  std::string command = "xdotool " + arguments;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  pclose(pipe);
  while (!output.empty() && output.back() == '\n') output.pop_back();
  return output;
}

std::uint32_t screenPixel(int x, int y) {
  GdkPixbuf* pixel = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), x, y, 1, 1);
  // Real results have a clear top byte, so this value can't be mistaken for white, 0x00FFFFFF.
  if (!pixel) return 0xFFFFFFFF;
  const guchar* p = gdk_pixbuf_get_pixels(pixel);
  std::uint32_t rgb = (static_cast<std::uint32_t>(p[0]) << 16) | (p[1] << 8) | p[2];
  g_object_unref(pixel);
  return rgb;
}

std::string windowGeometry(const std::string& name) {
  std::string id = xdotool("search --onlyvisible --name '^" + name + "$' | head -1");
  if (id.empty()) return "no window";
  // Lines of KEY=VALUE: WINDOW, X, Y, WIDTH, HEIGHT, SCREEN.
  std::map<std::string, std::string> values;
  std::istringstream lines(xdotool("getwindowgeometry --shell " + id));
  for (std::string line; std::getline(lines, line);)
    if (auto equals = line.find('='); equals != std::string::npos) values[line.substr(0, equals)] = line.substr(equals + 1);
  return values["X"] + " " + values["Y"] + " " + values["WIDTH"] + " " + values["HEIGHT"];
}

}  // namespace gb::platform::test
