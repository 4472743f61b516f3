#pragma once
// The real platform backend: GTK 3 on X11, over the shared window tree
// (window_tree.h), which keeps the records, the procedures, the surfaces and
// when Paint is due; this backend adds the widgets, the X events and the loop.
//
// Implemented:
//  [x] Event loop on GLib's main loop; quit before run() makes run() return at once.
//  [x] invokeOnUiThread (idle source + condition variable; direct on the UI thread),
//      postMessage from any thread (one ordered queue), wake, quit from any
//      thread, waitDispatching (the limit restarts after every dispatched
//      event; other threads only wait).
//  [x] Every other call made off the UI thread aborts with "platform: <operation>
//      called off the UI thread", as under headless; nothing hops on its own.
//  [x] Top-level windows: undecorated GtkWindow at the given screen rectangle,
//      caption in UTF-8, keep-above for topmost, iconify, present. Shown after
//      msg::Create; a creation handler answering -1 cancels the window.
//  [x] Child windows inside their parent's GtkOverlay at parent-relative
//      rectangles; setParent re-parents in every direction (a top-level window
//      becomes a child and back).
//  [x] Retained backing surface per window (ARGB32, white with the old picture
//      carried over on a resize); the draw signal only blits it; present()
//      queues a redraw of the area; msg::Paint once per invalidate burst, on
//      coming on screen and on every size change, only for mapped windows.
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
//      GBK text, selections as GBK byte offsets, change reports (typed keys
//      from an idle source); no Create, no Paint, no surface.
//  [x] Timers, clipboard (UTF-8 at the edge), the system message box,
//      openAddress (http/https only; $GAMEBOX_OPENER run directly or the desktop's
//      default handler; never a shell; children reaped).
//  [x] Browser controls, in the browser engine's library (web_engine.h),
//      loaded by the first browser: a WebKitWebView per browser, an overlay
//      child like an edit, on one WebKitWebContext per website-data folder
//      (its data and caches inside the folder) or an ephemeral one for browsers without a
//      folder; the browsers of one context share a web process, all of them
//      one network process; JavaScript per browser; only web addresses navigated to, GBK bytes
//      percent-encoded; decide-policy -> aboutToNavigate (cancel ignores it),
//      new-window decisions and `create` -> newWindow then openAddress (WebKit
//      never opens a window), load FINISHED -> downloadComplete once per
//      load of the program's under its number (no error page; a load that a
//      later one superseded is not answered), web-process-terminated ->
//      downloadComplete (ProcessEnded), is-web-process-responsive ->
//      processResponsive, context-menu -> the handler's answer.
//  [x] Flash movies (".swf") played by Ruffle in a wrapper page loaded under the
//      movie's own address; Ruffle's files served on a private scheme from
//      $GAMEBOX_RUFFLE_DIR, the source tree's copy, or "ruffle" beside the program;
//      a local copy of a movie served on the same scheme, only the files the
//      program asked to play.
//  [x] Accessibility through GTK's ATK layer: each ordinary window's canvas lists
//      the controls of its accessible source as AtkObject children (roles, UTF-8
//      names, states, extents, a "click" action run from the loop), kept up after
//      each present() once a tool has looked; an alert's GtkWindow takes its role
//      and text; a named browser is an embedded document of that name.
//  [x] captureBrowser (WebKit's snapshot, waited for at most 5 s; null for a view
//      not on screen), the modal save dialog (one filter matching any letter case,
//      the overwrite question, the default extension).
// Left out or stubbed:
//  [ ] Whether a navigation is a frame's: WebKit does not say when it asks, so a
//      navigation decided while the main document loads (after its commit) is
//      reported as a frame's, any other as the page's. A frame that a script
//      navigates after the page has loaded is reported as the main frame.
//  [ ] A browser with scripts off cannot play Flash (the wrapper page is a script).
//  [ ] The colour messages (CtlColourEdit, ...) are never sent: the skin sets an
//      edit's colours with setEditColours.
//  [ ] Child windows have no move or resize loop of their own; beginSystemDrag on
//      a child does nothing.
//  [x] Keys: a top-level window's key presses reach its procedure as
//      msg::KeyDown (the keys of messages.h, with Shift, Ctrl, Alt and the
//      repeat of a held key) before the focused widget; a result of 0 hands the
//      key on to the focused entry or web view. keyboardFocus reads GTK's focus
//      widget of the window.
//  [x] Full screen through the window manager (EWMH), or by hand over the
//      screen without one; back to the rectangle before.
//  [ ] The clipboard's text lives as long as the program (no hand-over to a
//      clipboard manager at exit).
//  [ ] A window's position follows the window manager only after the system's
//      move or resize loop; otherwise it is where the program put it.
//
// Where the rest lives: gtk_backend.cpp (loop, threads, shell services),
// window_placement.cpp (widgets, placement, top-level events),
// window_paint.cpp (backing surface on screen, Paint), pointer_input.cpp
// (mouse, cursors, the system's drag loops), key_input.cpp (keys, full
// screen), gtk_timers.cpp, edit_forwarding.cpp, save_dialog.cpp,
// window_accessibility.cpp (with accessible_canvas); the browsers in the browser engine's own library, loaded
// with the first browser (web_engine.h): web/browser_view.cpp,
// web/browser_events.cpp, web/browser_capture.cpp (with web_context,
// ruffle_scheme and flash_wrapper).
//
// No GTK header is included here, so the program's start-up can install the
// backend without seeing GTK.
#include <map>
#include <memory>
#include <set>

#include "platform/click_counter.h"
#include "platform/window_tree.h"

namespace gb::platform {

class MainLoop;

class GtkBackend final : public WindowTree {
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
  void postMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                   std::intptr_t lParam) override;

  void minimizeWindow(WindowHandle window) override;
  void focusWindow(WindowHandle window) override;
  WindowHandle keyboardFocus(WindowHandle window) const override;
  void setFullScreen(WindowHandle window, bool fullScreen) override;
  void present(WindowHandle window, const Rect& area) override;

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
  std::optional<std::filesystem::path> saveFileDialog(WindowHandle owner, const SaveDialogSpec& spec) override;
  std::filesystem::path picturesFolder() const override;
  std::optional<std::vector<std::filesystem::path>> openFilesDialog(WindowHandle owner,
                                                                   const OpenDialogSpec& spec) override;  // open_dialog.cpp
  // Through a hidden page of the origin in the browser engine (site_storage.cpp).
  std::optional<std::vector<StorageItem>> readSiteStorage(const std::filesystem::path& websiteData,
                                                          const std::string& origin,
                                                          const std::string& keyPrefix) override;
  StorageOutcome changeSiteStorage(const std::filesystem::path& websiteData, const std::string& origin,
                                   const std::vector<StorageItem>& set,
                                   const std::vector<std::string>& remove) override;

  // The browser calls hand over to the browser engine (web_engine.h),
  // loaded by the first browser made.
  WindowHandle createBrowser(const BrowserSpec& spec) override;
  bool navigate(WindowHandle browser, const std::string& address) override;
  bool navigateWithLocalMovie(WindowHandle browser, const std::string& address,
                              const std::filesystem::path& movieFile) override;
  std::string browserAddress(WindowHandle browser) const override;
  bool showFile(WindowHandle browser, const std::filesystem::path& file) override;
  void redrawBrowser(WindowHandle browser) override;
  void clearBrowser(WindowHandle browser) override;
  std::uint64_t browserLoad(WindowHandle browser) const override;
  void endBrowserProcess(WindowHandle browser) override;
  OwnedSurface captureBrowser(WindowHandle browser) override;
  void prepareFlashBrowser(const std::filesystem::path& websiteData, const std::string& origin) override;

  struct Web;  // the browser engine's signal handlers and its table (web/web_events.h)

 protected:
  void nativeCreate(WindowRecord& window) override;
  void nativeDestroy(WindowRecord& window) override;
  void nativeReparent(WindowRecord& window, WindowHandle oldParent) override;
  void nativeShow(WindowRecord& window) override;
  void nativePlace(WindowRecord& window) override;
  void nativeCaption(WindowRecord& window) override;
  void nativeTopmost(WindowRecord& window) override;
  void nativePaintDue(WindowRecord& window) override;
  void nativeAccessible(WindowRecord& window) override;

 private:
  struct Events;       // the GTK signal handlers (gtk_events.h)
  struct TimerSource;  // one running timer
  friend struct Events;

  GtkBackend();
  void attach(WindowRecord& window);
  void detach(WindowRecord& window);
  void makeToplevel(WindowRecord& window);
  void applyVisibility(WindowRecord& window);
  void applyCursor(WindowRecord& window, CursorShape shape);
  void killTimers(WindowHandle window);
  void forgetWidgets(WindowRecord& window);
  void forgetHeldKeys();
  // The browser calls as the browser engine's library has them
  // (web/browser_view.cpp, web/browser_capture.cpp); only its table names them.
  WindowHandle webCreateBrowser(const BrowserSpec& spec);
  bool webNavigate(WindowHandle browser, const std::string& address);
  bool webNavigateWithLocalMovie(WindowHandle browser, const std::string& address,
                                 const std::filesystem::path& movieFile);
  std::string webBrowserAddress(WindowHandle browser) const;
  bool webShowFile(WindowHandle browser, const std::filesystem::path& file);
  void webRedrawBrowser(WindowHandle browser);
  void webClearBrowser(WindowHandle browser);
  std::uint64_t webBrowserLoad(WindowHandle browser) const;
  void webEndBrowserProcess(WindowHandle browser);
  OwnedSurface webCaptureBrowser(WindowHandle browser);
  void webPrepareFlashBrowser(const std::filesystem::path& websiteData, const std::string& origin);
  // web/movie_start.cpp: a Flash movie (normalised address; source: the scheme's
  // address of a kept copy, or empty) started in the page the browser shows
  // when it may, else in the wrapper page loaded anew.
  void startFlashMovie(WindowRecord& browser, const std::string& movie, const std::string& source);
  void loadFlashPage(WindowRecord& browser, const std::string& movie, const std::string& source);

  std::unique_ptr<MainLoop> loop_;
  std::map<std::pair<WindowHandle, std::uintptr_t>, std::unique_ptr<TimerSource>> timers_;
  ClickCounter clicks_;
  bool cursorSetByProcedure_ = false;
  std::uint32_t lastPressTime_ = 0;
  std::set<std::uint16_t> heldKeys_;  // hardware key codes down now
};

}  // namespace gb::platform
