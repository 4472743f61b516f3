#pragma once
// The real platform backend: GTK 3 on X11.
//
// Implemented:
//  [x] Event loop on GLib's main loop; quit before run() makes run() return at once.
//  [x] invokeOnUiThread (idle source + condition variable; direct on the UI thread),
//      postMessage from any thread (one ordered queue), wake, waitDispatching
//      (the limit restarts after every dispatched event; other threads only wait).
//  [x] Top-level windows: undecorated GtkWindow at the given screen rectangle,
//      caption in UTF-8, keep-above for topmost, iconify, present. Shown after
//      msg::Create; a creation handler answering -1 cancels the window.
//  [x] Child windows inside their parent's GtkOverlay at parent-relative
//      rectangles; setParent re-parents in every direction (a top-level window
//      becomes a child and back).
//  [x] Retained backing surface per window (ARGB32); the draw signal only blits it;
//      present() queues a redraw of the area; msg::Paint once per invalidate burst,
//      on first show and on every size change.
//  [x] Mouse: MouseMove, LeftButtonDown / Up / DoubleClick (press, release, double
//      click, release) in the client coordinates of the window under the pointer,
//      without capture, like the window procedures expect.
//  [x] Close request -> msg::Close (the default procedure destroys), focus in/out ->
//      SetFocus / KillFocus on the top-level window, system size changes -> Size.
//  [x] Cursors by name (arrow, the four sizing shapes), reset to the arrow on every
//      move unless the procedure chose one.
//  [x] The window system's move and resize loops (GDK emulates them without a
//      window manager), work area and screen geometry of the primary monitor.
//  [x] Edit children: GtkEntry (single line, password) and GtkTextView in a
//      GtkScrolledWindow (multi-line), read-only, centred, font and colours by CSS,
//      GBK text, selections as GBK byte offsets.
//  [x] Timers, clipboard (UTF-8 at the edge), the system message box,
//      openAddress (http/https only; $GAMEBOX_OPENER run directly or the desktop's
//      default handler; never a shell; children reaped).
// Left out or stubbed:
//  [ ] FIXME: Browser controls (WebKitGTK) are not part of this backend yet.
//  [ ] The colour messages (CtlColorEdit, ...) are never sent: the skin sets an
//      edit's colours with setEditColours.
//  [ ] Child windows have no move or resize loop of their own; beginSystemDrag on
//      a child does nothing.
//  [ ] No keyboard messages; only edit children take keys (GTK handles them).
//  [ ] Italic, underline and strike-out reach the edit fonts, width and escapement
//      do not exist here.
//  [ ] The clipboard's text lives as long as the program (no hand-over to a
//      clipboard manager at exit).
//  [ ] A window's position follows the window manager only after the system's
//      move or resize loop; otherwise it is where the program put it.
//
// No GTK header is included here, so the program's start-up can install the
// backend without seeing GTK.
#include <memory>

#include "platform/platform.h"

namespace gb::platform {

class MainLoop;
class WindowSystem;

class GtkBackend final : public Backend {
 public:
  // Initialises GTK on the calling thread, which becomes the UI thread.
  // Null when there is no display to open.
  static std::unique_ptr<GtkBackend> create();
  ~GtkBackend() override;

  int run() override;
  void quit(int exitCode) override;
  bool isUiThread() const override;
  void invokeOnUiThread(const std::function<void()>& call) override;
  bool waitDispatching(const std::function<bool()>& done, int idleLimitMs) override;
  void wake() override;

  WindowHandle createWindow(const WindowSpec& spec) override;
  void destroyWindow(WindowHandle window) override;
  bool isWindow(WindowHandle window) const override;
  WindowProc setWindowProc(WindowHandle window, WindowProc proc) override;
  std::intptr_t sendMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                            std::intptr_t lParam) override;
  void postMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                   std::intptr_t lParam) override;
  std::intptr_t defaultWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                  std::intptr_t lParam) override;

  void setCaption(WindowHandle window, const std::string& caption) override;
  std::string caption(WindowHandle window) const override;
  void showWindow(WindowHandle window, bool visible) override;
  bool isVisible(WindowHandle window) const override;
  void moveWindow(WindowHandle window, const Rect& rect, bool repaint) override;
  Rect windowRect(WindowHandle window) const override;
  void setParent(WindowHandle child, WindowHandle parent) override;
  WindowHandle parent(WindowHandle window) const override;
  void setTopmost(WindowHandle window, bool topmost) override;
  void minimizeWindow(WindowHandle window) override;
  void focusWindow(WindowHandle window) override;

  cairo_surface_t* surface(WindowHandle window) override;
  void present(WindowHandle window, const Rect& area) override;
  void invalidate(WindowHandle window) override;

  void setCursor(WindowHandle window, CursorShape shape) override;
  void beginSystemDrag(WindowHandle window, int hitTestCode) override;
  Rect workArea() const override;
  Rect screenRect() const override;

  WindowHandle createEdit(const EditSpec& spec) override;
  std::string editText(WindowHandle edit) const override;
  void setEditText(WindowHandle edit, const std::string& text) override;
  std::pair<int, int> editSelection(WindowHandle edit) const override;
  void setEditSelection(WindowHandle edit, int start, int end) override;
  void setEditReadOnly(WindowHandle edit, bool readOnly) override;
  void setEditFont(WindowHandle edit, const std::string& face, int size, bool bold, bool italic, bool underline,
                   bool strikeOut) override;
  void setEditColours(WindowHandle edit, std::uint32_t textColour, std::uint32_t backgroundColour) override;

  void setTimer(WindowHandle window, std::uintptr_t id, int periodMs) override;
  void killTimer(WindowHandle window, std::uintptr_t id) override;

  bool openAddress(const std::string& address) override;
  void setClipboardText(const std::string& text) override;
  std::string clipboardText() const override;
  void systemMessageBox(const std::string& text, const std::string& title) override;

 private:
  GtkBackend();

  std::unique_ptr<MainLoop> loop_;
  std::unique_ptr<WindowSystem> windows_;
};

}  // namespace gb::platform
