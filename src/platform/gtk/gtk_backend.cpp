#include "platform/gtk/gtk_backend.h"

#include <gtk/gtk.h>

#include "base/encoding.h"
#include "platform/gtk/address_opener.h"
#include "platform/gtk/desktop.h"
#include "platform/gtk/main_loop.h"
#include "platform/gtk/window_system.h"

namespace gb::platform {

std::unique_ptr<GtkBackend> GtkBackend::create() {
  // Windows are placed by screen position, which only X11 allows; on a
  // Wayland desktop the program runs through its X server.
  gdk_set_allowed_backends("x11");
  if (!gtk_init_check(nullptr, nullptr)) return nullptr;
  // Focusing an edit keeps its caret and selection, as the program sets them.
  g_object_set(gtk_settings_get_default(), "gtk-entry-select-on-focus", FALSE, nullptr);
  return std::unique_ptr<GtkBackend>(new GtkBackend());
}

GtkBackend::GtkBackend() : loop_(std::make_unique<MainLoop>()), windows_(std::make_unique<WindowSystem>()) {}

GtkBackend::~GtkBackend() = default;

// --- Event loop and threads ---------------------------------------------------

int GtkBackend::run() { return loop_->run(); }
void GtkBackend::quit(int exitCode) { loop_->quit(exitCode); }
bool GtkBackend::isUiThread() const { return loop_->isUiThread(); }
void GtkBackend::invokeOnUiThread(const std::function<void()>& call) { loop_->invoke(call); }
bool GtkBackend::waitDispatching(const std::function<bool()>& done, int idleLimitMs) {
  return loop_->waitDispatching(done, idleLimitMs);
}
void GtkBackend::wake() { loop_->wake(); }

// --- Windows and messages ---------------------------------------------------------

WindowHandle GtkBackend::createWindow(const WindowSpec& spec) { return windows_->createWindow(spec); }
void GtkBackend::destroyWindow(WindowHandle window) { windows_->destroyWindow(window); }
bool GtkBackend::isWindow(WindowHandle window) const { return windows_->isWindow(window); }
WindowProc GtkBackend::setWindowProc(WindowHandle window, WindowProc proc) {
  return windows_->setWindowProc(window, std::move(proc));
}

// From another thread the message is handed to the UI thread and the caller
// waits for the result, so procedures only ever run on the UI thread.
std::intptr_t GtkBackend::sendMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                      std::intptr_t lParam) {
  if (isUiThread()) return windows_->sendMessage(window, message, wParam, lParam);
  std::intptr_t result = 0;
  loop_->invoke([&] { result = windows_->sendMessage(window, message, wParam, lParam); });
  return result;
}

void GtkBackend::postMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam) {
  loop_->post([this, window, message, wParam, lParam] { windows_->sendMessage(window, message, wParam, lParam); });
}

std::intptr_t GtkBackend::defaultWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                            std::intptr_t lParam) {
  return windows_->defaultWindowProc(window, message, wParam, lParam);
}

void GtkBackend::setCaption(WindowHandle window, const std::string& caption) { windows_->setCaption(window, caption); }
std::string GtkBackend::caption(WindowHandle window) const { return windows_->caption(window); }
void GtkBackend::showWindow(WindowHandle window, bool visible) { windows_->showWindow(window, visible); }
bool GtkBackend::isVisible(WindowHandle window) const { return windows_->isVisible(window); }
void GtkBackend::moveWindow(WindowHandle window, const Rect& rect, bool repaint) {
  windows_->moveWindow(window, rect, repaint);
}
Rect GtkBackend::windowRect(WindowHandle window) const { return windows_->windowRect(window); }
void GtkBackend::setParent(WindowHandle child, WindowHandle parent) { windows_->setParent(child, parent); }
WindowHandle GtkBackend::parent(WindowHandle window) const { return windows_->parent(window); }
void GtkBackend::setTopmost(WindowHandle window, bool topmost) { windows_->setTopmost(window, topmost); }
void GtkBackend::minimizeWindow(WindowHandle window) { windows_->minimizeWindow(window); }
void GtkBackend::focusWindow(WindowHandle window) { windows_->focusWindow(window); }

// --- Painting, mouse, screen ---------------------------------------------------------

cairo_surface_t* GtkBackend::surface(WindowHandle window) { return windows_->surface(window); }
void GtkBackend::present(WindowHandle window, const Rect& area) { windows_->present(window, area); }
void GtkBackend::invalidate(WindowHandle window) { windows_->invalidate(window); }
void GtkBackend::setCursor(WindowHandle window, CursorShape shape) { windows_->setCursor(window, shape); }
void GtkBackend::beginSystemDrag(WindowHandle window, int hitTestCode) {
  windows_->beginSystemDrag(window, hitTestCode);
}
Rect GtkBackend::workArea() const { return monitorWorkArea(); }
Rect GtkBackend::screenRect() const { return monitorGeometry(); }

// --- Edit children ----------------------------------------------------------------------

WindowHandle GtkBackend::createEdit(const EditSpec& spec) { return windows_->createEdit(spec); }
std::string GtkBackend::editText(WindowHandle edit) const { return windows_->editText(edit); }
void GtkBackend::setEditText(WindowHandle edit, const std::string& text) { windows_->setEditText(edit, text); }
std::pair<int, int> GtkBackend::editSelection(WindowHandle edit) const { return windows_->editSelection(edit); }
void GtkBackend::setEditSelection(WindowHandle edit, int start, int end) {
  windows_->setEditSelection(edit, start, end);
}
void GtkBackend::setEditReadOnly(WindowHandle edit, bool readOnly) { windows_->setEditReadOnly(edit, readOnly); }
void GtkBackend::setEditFont(WindowHandle edit, const std::string& face, int size, bool bold, bool italic,
                             bool underline, bool strikeOut) {
  EditLook look;
  look.faceUtf8 = gbkToUtf8(face);
  look.size = size;
  look.bold = bold;
  look.italic = italic;
  look.underline = underline;
  look.strikeOut = strikeOut;
  windows_->setEditFont(edit, look);
}
void GtkBackend::setEditColours(WindowHandle edit, std::uint32_t textColour, std::uint32_t backgroundColour) {
  windows_->setEditColours(edit, textColour, backgroundColour);
}

// --- Timers, shell, clipboard, dialogs ---------------------------------------------------

void GtkBackend::setTimer(WindowHandle window, std::uintptr_t id, int periodMs) {
  windows_->setTimer(window, id, periodMs);
}
void GtkBackend::killTimer(WindowHandle window, std::uintptr_t id) { windows_->killTimer(window, id); }

bool GtkBackend::openAddress(const std::string& address) { return openWebAddress(address); }
void GtkBackend::setClipboardText(const std::string& text) { setClipboardUtf8(gbkToUtf8(text)); }
std::string GtkBackend::clipboardText() const { return utf8ToGbk(clipboardUtf8()); }
void GtkBackend::systemMessageBox(const std::string& text, const std::string& title) {
  runMessageDialog(gbkToUtf8(text), gbkToUtf8(title));
}

}  // namespace gb::platform
