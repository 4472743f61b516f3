// The GTK backend's start, its loop and threads, and the desktop services
// outside the window tree.
#include "platform/gtk/gtk_backend.h"

#include <gtk/gtk.h>

#include <filesystem>

#include "base/encoding.h"
#include "platform/gtk/address_opener.h"
#include "platform/gtk/desktop.h"
#include "platform/gtk/gtk_events.h"
#include "platform/gtk/main_loop.h"

namespace gb::platform {
namespace {
ClickCounter desktopClickCounter() {
  gint time = 400, distance = 5;
  if (GtkSettings* settings = gtk_settings_get_default())
    g_object_get(settings, "gtk-double-click-time", &time, "gtk-double-click-distance", &distance, nullptr);
  return ClickCounter(static_cast<std::uint32_t>(time), distance);
}

// The web processes take these settings from the environment they inherit;
// set at the start, before any other thread runs (setenv is not safe beside
// threads that read the environment).
// Without WebAssembly SIMD, Ruffle picks its plain WebAssembly build, which
// JavaScriptCore starts and runs faster than the build with the extensions:
// a one-frame movie under Xvfb showed its first frame after 4.4-4.6 s
// against 5.4-7.0 s, playing at 22 % of a core against 24-25 %. A value
// the user set stays.
void prepareWebProcessEnvironment() { g_setenv("JSC_useWasmSIMD", "0", FALSE); }

bool hasRenderNode() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
    if (entry.path().filename().string().starts_with("renderD")) return true;
  return false;
}

// Without a GPU, GL is Mesa's software rasteriser. GTK would load it (and
// LLVM under it) at start only to pick its visuals: about 34 MB that nothing
// uses, since the windows are drawn with cairo and the browsers paint in
// software (newBrowserView). WebGL still runs, through WebKit's own GL.
// GTK reads the setting once, so it is gone again before any program is
// started from here; a GDK_GL the user set stays.
bool initGtkWithoutSoftwareGl() {
  const bool keepGlOut = !g_getenv("GDK_GL") && !hasRenderNode();
  if (keepGlOut) g_setenv("GDK_GL", "disable", TRUE);
  const bool opened = gtk_init_check(nullptr, nullptr);
  if (keepGlOut) g_unsetenv("GDK_GL");
  return opened;
}
}  // namespace

std::unique_ptr<GtkBackend> GtkBackend::create() {
  // Windows are placed by screen position, which only X11 allows; on a
  // Wayland desktop the program runs through its X server.
  gdk_set_allowed_backends("x11");
  prepareWebProcessEnvironment();
  if (!initGtkWithoutSoftwareGl()) return nullptr;
  // Focusing an edit keeps its caret and selection, as the program sets them.
  g_object_set(gtk_settings_get_default(), "gtk-entry-select-on-focus", FALSE, nullptr);
  return std::unique_ptr<GtkBackend>(new GtkBackend());
}

GtkBackend::GtkBackend() : loop_(std::make_unique<MainLoop>()), clicks_(desktopClickCounter()) {}

// Nobody hears from the windows any more: the sources go, the widgets go,
// the procedures are not called.
GtkBackend::~GtkBackend() {
  for (auto& [key, timer] : timers_) g_source_remove(timer->source);
  std::vector<GtkWidget*> toplevels;
  for (const auto& [handle, window] : records()) {
    WindowWidgets& widgets = widgetsOf(*window);
    if (widgets.toplevel) toplevels.push_back(widgets.toplevel);
    forgetWidgets(*window);
  }
  for (GtkWidget* toplevel : toplevels) gtk_widget_destroy(toplevel);
  dropAllRecords();
}

// --- Event loop and threads ---------------------------------------------------

int GtkBackend::run() { return loop_->run(); }

// From another thread the quit is handed to the loop, which owns its state.
void GtkBackend::quit(int exitCode) {
  if (isUiThread()) return loop_->quit(exitCode);
  loop_->post([this, exitCode] { loop_->quit(exitCode); });
}

bool GtkBackend::isUiThread() const { return loop_->isUiThread(); }

void GtkBackend::invokeOnUiThread(const std::function<void()>& call) { loop_->invoke(call); }

bool GtkBackend::waitDispatching(const std::function<bool()>& done, int idleLimitMs) {
  return loop_->waitDispatching(done, idleLimitMs);
}

void GtkBackend::wake() { loop_->wake(); }

void GtkBackend::postMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam) {
  loop_->post([this, window, message, wParam, lParam] { sendMessage(window, message, wParam, lParam); });
}

// --- Desktop services ------------------------------------------------------------

Rect GtkBackend::workArea() const {
  requireUi("workArea");
  return monitorWorkArea();
}

Rect GtkBackend::screenRect() const {
  requireUi("screenRect");
  return monitorGeometry();
}

bool GtkBackend::openAddress(const std::string& address) {
  requireUi("openAddress");
  return openWebAddress(address);
}

void GtkBackend::setClipboardText(const std::string& text) {
  requireUi("setClipboardText");
  setClipboardUtf8(gbkToUtf8(text));
}

std::string GtkBackend::clipboardText() const {
  requireUi("clipboardText");
  return utf8ToGbk(clipboardUtf8());
}

void GtkBackend::systemMessageBox(const std::string& text, const std::string& title) {
  requireUi("systemMessageBox");
  runMessageDialog(gbkToUtf8(text), gbkToUtf8(title));
}

}  // namespace gb::platform
