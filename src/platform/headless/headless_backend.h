#pragma once
// The headless backend: a real platform backend without a display, for tests.
// Windows are in-memory records with real cairo image surfaces, messages are
// dispatched for real, and the test drives what a user and a clock would do.
//
// Implemented:
//  [X] windows: the shared window tree (window_tree.h) with in-memory records;
//      Create inside createWindow, Destroy / children / NcDestroy, Close destroys
//  [X] a retained ARGB32 backing surface per window; a new or resized one
//      starts white with the old picture carried over, as under GTK
//  [X] message queue (postMessage and invokeOnUiThread from any thread), run /
//      quit, waitDispatching / wake with a real-time idle limit; off the UI
//      thread waitDispatching only waits for wake(), as under GTK
//  [X] Paint from the loop, once per invalidate burst, only while the window
//      and all its ancestors are visible (as GTK paints only mapped windows);
//      coming on screen and a size change invalidate too
//  [X] focus: focusWindow on a top-level window moves the keyboard focus with
//      KillFocus / SetFocus; on a child it only moves the focus inside its
//      top-level window, without messages, as GTK reports focus per top-level
//  [X] keys: msg::KeyDown is injected by the test (pressKey) at the top-level
//      window; keyboardFocus follows focusWindow per top-level window, as GTK
//      remembers the focused widget of each window
//  [X] full screen: the window is moved over the whole screen and back
//  [X] edit children: records holding the GBK text, selection, read-only flag,
//      font and colours, reporting each change at once; like GTK's native
//      entries they get no Create, no Paint and no backing surface
//  [X] browser controls: records of what they were told (addresses, files,
//      local movies, redraws, the script switch, the website-data folder); tests
//      fire their four events and choose what a capture returns
//  [X] timers on a virtual clock that only moves through advanceTime()
//  [X] clipboard in memory
//  [X] accessible sources and names kept; a test reads what a tool would see
//      and carries out a tool's default action
//  [X] fixed 1280 x 1024 screen with a 40-pixel panel at the bottom
//  [X] a call from the wrong thread aborts (see platform.h), as under GTK
// Recorded, not performed:
//  [ ] openAddress (web addresses only, refused ones recorded apart)
//  [ ] systemMessageBox (returns at once, as if OK was pressed)
//  [ ] the save dialog (answers what the test chose) and the pictures folder
//      (the test's)
//  [ ] cursor shapes, system move / resize loops, minimising, present()
// Left out:
//  [ ] edits draw nothing and take no keyboard input (typeIntoEdit stands in)
//  [ ] no real mouse: tests inject mouse messages at client points
//
// Threads: the calls platform.h allows on any thread may come from any thread
// (one mutex guards the queue and the loop state; it is never held while a
// window procedure runs). Everything else, the test hooks included, belongs
// to the UI thread: the thread that created the backend, or the last one
// that called run(). Join every worker that may still invoke or post before
// destroying the backend.
//
// The tests that include this header spell GBK bytes as Chinese literals and
// are built with GCC's GBK execution character set, under which <chrono> does
// not compile (it holds a micro sign GBK lacks): <condition_variable> brings
// the clocks.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/window_tree.h"

namespace gb::platform {

class HeadlessBackend final : public WindowTree {
 public:
  // What a test can read back about an edit child.
  struct EditInfo {
    EditKind kind = EditKind::SingleLine;
    bool readOnly = false;
    bool centred = false;
    std::string fontFace;
    int fontSize = 12;
    bool bold = false, italic = false, underline = false, strikeOut = false;
    std::uint32_t textColour = 0;
    std::uint32_t backgroundColour = 0;
  };
  // What a test can read back about a browser control.
  struct BrowserInfo {
    bool scripts = true;
    std::filesystem::path websiteData;     // as createBrowser was given it; empty: kept for no longer than the run
    std::vector<std::string> navigations;  // addresses, and "file://" + path for shown files
    // The file the last navigation took its movie from; none when the movie,
    // if any, was to be fetched from its address.
    std::optional<std::filesystem::path> localMovie;
    int redraws = 0;
    bool takePrepared = false;  // as createBrowser was given it
    int processesEnded = 0;     // endBrowserProcess calls
  };
  struct MessageBoxRecord {
    std::string text, title;  // GBK
    int visibleTopLevels = 0;  // top-level windows on screen when it was shown
  };
  struct DragRecord {
    WindowHandle window = 0;
    int hitTestCode = 0;
  };
  struct PresentRecord {
    WindowHandle window = 0;
    Rect area;
  };

  static constexpr Rect kScreen{0, 0, 1280, 1024};
  static constexpr Rect kWorkArea{0, 0, 1280, 1024 - 40};

  HeadlessBackend();
  ~HeadlessBackend() override;
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  // --- Backend ---------------------------------------------------------------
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
  void setEditFont(WindowHandle edit, const std::string& face, int size, bool bold, bool italic,
                   bool underline, bool strikeOut) override;
  void setEditColours(WindowHandle edit, std::uint32_t textColour, std::uint32_t backgroundColour) override;

  void setTimer(WindowHandle window, std::uintptr_t id, int periodMs) override;
  void killTimer(WindowHandle window, std::uintptr_t id) override;

  bool openAddress(const std::string& address) override;
  void setClipboardText(const std::string& text) override;
  std::string clipboardText() const override;
  void systemMessageBox(const std::string& text, const std::string& title) override;
  std::optional<std::filesystem::path> saveFileDialog(WindowHandle owner, const SaveDialogSpec& spec) override;
  std::filesystem::path picturesFolder() const override { return picturesFolder_; }
  std::optional<std::vector<std::filesystem::path>> openFilesDialog(WindowHandle owner,
                                                                   const OpenDialogSpec& spec) override;

  // Site storage in memory (headless_storage.cpp), one map per folder and
  // origin, that lives as long as the backend.
  std::optional<std::vector<StorageItem>> readSiteStorage(const std::filesystem::path& websiteData,
                                                          const std::string& origin,
                                                          const std::string& keyPrefix) override;
  StorageOutcome changeSiteStorage(const std::filesystem::path& websiteData, const std::string& origin,
                                   const std::vector<StorageItem>& set,
                                   const std::vector<std::string>& remove) override;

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
  // Only recorded: the headless browsers have no Flash player to start.
  void prepareFlashBrowser(const std::filesystem::path& websiteData, const std::string& origin) override;
  struct Preparation {
    std::filesystem::path websiteData;
    std::string origin;
  };
  const std::vector<Preparation>& preparations() const { return preparations_; }

  // --- Test hooks (call them on the UI thread unless said otherwise) ----------
  // Sends a mouse message (msg::MouseMove, msg::LeftButtonDown, ...) at a
  // client point of the window; returns the procedure's result.
  std::intptr_t sendMouse(WindowHandle window, std::uint32_t message, int x, int y);
  // A key typed while window's top-level window has the focus: msg::KeyDown
  // to that window's procedure; returns its result (0: left to the child
  // holding the focus, which takes nothing here).
  std::intptr_t pressKey(WindowHandle window, std::uintptr_t key, std::intptr_t modifiers = 0);
  bool isFullScreen(WindowHandle window) const;
  // Press and release at one point.
  void click(WindowHandle window, int x, int y);
  // Dispatches queued messages, invocations and due paints until none is
  // left; returns how many were dispatched.
  int dispatchPending();
  // Moves the virtual clock on, sending msg::Timer for every tick that falls
  // due on the way, in time order.
  void advanceTime(int ms);
  std::int64_t nowMs() const;
  bool hasTimer(WindowHandle window, std::uintptr_t id) const;

  // Windows alive, in creation order; top-level ones only.
  std::vector<WindowHandle> windows() const;
  std::vector<WindowHandle> topLevelWindows() const;
  std::vector<WindowHandle> children(WindowHandle window) const;
  // Rect as stored: screen for top-level windows, parent-relative for children.
  Rect localRect(WindowHandle window) const;
  bool isTopmost(WindowHandle window) const;
  bool isMinimized(WindowHandle window) const;
  WindowHandle focusedWindow() const;
  bool paintPending(WindowHandle window) const;
  // How many Paint messages the window has received.
  int paintCount(WindowHandle window) const;

  bool isEdit(WindowHandle window) const;
  std::optional<EditInfo> editInfo(WindowHandle edit) const;
  // Replaces the selection with text, as typing would; refused when read-only.
  // A change is reported at once (GTK reports typed keys from its loop).
  bool typeIntoEdit(WindowHandle edit, const std::string& text);

  bool isBrowser(WindowHandle window) const;
  std::optional<BrowserInfo> browserInfo(WindowHandle browser) const;
  // Every navigation of every browser in order, those of browsers destroyed
  // since included (browserInfo forgets a browser with its window).
  struct NavigationRecord {
    WindowHandle browser = 0;
    std::string address;
  };
  const std::vector<NavigationRecord>& navigationLog() const { return navigationLog_; }
  // The browsers whose web process endBrowserProcess ended, in order (also
  // of browsers destroyed since).
  const std::vector<WindowHandle>& endedProcesses() const { return endedProcesses_; }
  // The browser's events as the page or the user would cause them. Each
  // returns what the handler decided (cancelled; the context menu allowed);
  // a new window that is not cancelled goes to openAddress.
  bool fireAboutToNavigate(WindowHandle browser, const std::string& address, bool mainFrame = true,
                           bool programLoad = false);
  bool fireNewWindow(WindowHandle browser, const std::string& address);
  // The end of the oldest load of the program's not answered yet (a
  // browser answers in order), or, when all are, a reload of the page's own
  // under the latest load's number.
  void fireDownloadComplete(WindowHandle browser, LoadEnd end = LoadEnd::Finished);
  // The browser's web process ended by itself: reported under the latest
  // load, every load under way ended with it.
  void fireProcessEnded(WindowHandle browser);
  void fireProcessResponsive(WindowHandle browser, bool responsive);
  bool fireContextMenu(WindowHandle browser);
  // What captureBrowser draws (0x00RRGGBB); a capture of a browser whose
  // colour is unset, or of any browser while failing, returns null.
  void setBrowserContent(WindowHandle browser, std::uint32_t colour);
  // Runs inside every captureBrowser before the picture is taken, as the
  // events the real backend dispatches while the browser renders.
  void setCaptureHook(std::function<void()> hook) { captureHook_ = std::move(hook); }
  void setCapturesFail(bool fail) { capturesFail_ = fail; }
  // The next save dialogs answer with this path (nothing: cancelled); the
  // questions are recorded.
  void setSaveDialogAnswer(std::optional<std::filesystem::path> answer) { saveAnswer_ = std::move(answer); }
  std::vector<SaveDialogSpec> saveDialogs() const { return saveDialogs_; }
  // What picturesFolder answers; empty until set.
  void setPicturesFolder(std::filesystem::path folder) { picturesFolder_ = std::move(folder); }

  // What an assistive tool would find in the window now; nothing for a
  // window without an accessible source.
  std::optional<AccessibleDescription> accessibleDescription(WindowHandle window) const;
  // A tool's default action on the control with that id, carried out as the
  // loop would; false when the window has no source.
  bool activateAccessible(WindowHandle window, const std::string& id);
  // A browser's accessible name (GBK).
  std::string accessibleName(WindowHandle browser) const;
  // The next open dialogs answer with these paths (nothing: cancelled).
  void setOpenDialogAnswer(std::optional<std::vector<std::filesystem::path>> answer) {
    openAnswer_ = std::move(answer);
  }
  std::vector<OpenDialogSpec> openDialogs() const { return openDialogs_; }
  // A site's storage holds at most this many bytes of keys and values (as
  // the engine's quota); unreachable storage fails every call.
  void setStorageQuota(std::size_t bytes) { storageQuota_ = bytes; }
  void setStorageUnreachable(bool unreachable) { storageUnreachable_ = unreachable; }
  // Every item of a site's storage, in key order.
  std::vector<StorageItem> siteStorage(const std::filesystem::path& websiteData, const std::string& origin) const;

  CursorShape cursor(WindowHandle window) const;
  std::vector<std::string> openedAddresses() const;
  std::vector<std::string> refusedAddresses() const;
  std::vector<MessageBoxRecord> messageBoxes() const;
  std::vector<DragRecord> systemDrags() const;
  std::vector<PresentRecord> presented() const;
  void clearRecords();
  // The exit code of a quit() not yet consumed by run().
  std::optional<int> pendingQuit() const;

  // Pixel of the window's own surface as 0xAARRGGBB (premultiplied), 0 outside.
  std::uint32_t pixel(WindowHandle window, int x, int y) const;
  // The window with its visible children drawn over it, as one new image
  // surface (the caller destroys it); nullptr for a dead window.
  cairo_surface_t* snapshot(WindowHandle window) const;
  // Writes snapshot() as a PNG file (folders created); false on failure.
  bool savePng(WindowHandle window, const std::filesystem::path& file) const;

 protected:
  void nativeCreate(WindowRecord& window) override;
  void nativeDestroy(WindowRecord& window) override;
  void nativeReparent(WindowRecord&, WindowHandle) override {}
  void nativeShow(WindowRecord& window) override;
  void nativePlace(WindowRecord&) override {}
  void nativeCaption(WindowRecord&) override {}
  void nativeTopmost(WindowRecord&) override {}
  void nativePaintDue(WindowRecord& window) override;

 private:
  struct EditState {
    EditInfo info;
    std::string text;  // GBK
    int selectionStart = 0, selectionEnd = 0;
    std::function<void()> changed;
  };
  struct BrowserState {
    BrowserInfo info;
    BrowserEvents events;
    std::string address;
    std::optional<std::uint32_t> content;
    std::uint64_t lastLoad = 0;
    std::deque<std::uint64_t> unanswered;  // the program's loads not reported ended, oldest first
  };
  void beginLoad(BrowserState& state);
  // What the headless backend keeps beside the shared record.
  struct Recorded : NativePart {
    CursorShape cursor = CursorShape::Arrow;
    bool minimized = false;
    std::optional<Rect> beforeFullScreen;  // set while the window is full screen
    std::optional<EditState> edit;
    std::optional<BrowserState> browser;
  };
  struct Posted {
    WindowHandle window;
    std::uint32_t message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
  };
  struct Invocation;  // a worker's call waiting for the UI thread
  struct Event {
    std::optional<Posted> posted;
    std::shared_ptr<Invocation> invocation;
  };
  struct Timer {
    int periodMs = 0;
    std::int64_t dueMs = 0;
  };
  using TimerKey = std::pair<WindowHandle, std::uintptr_t>;

  static Recorded& recorded(const WindowRecord& window) { return window.part<Recorded>(); }
  EditState* editState(WindowHandle edit) const;
  // Tells the edit's owner that its text changed (a copy of the handler
  // runs: it may destroy the edit).
  void reportEditChange(WindowHandle edit);
  BrowserState* browserState(WindowHandle browser) const;
  void notify();
  void notifyLocked();  // the caller holds mutex_

  // Takes one event (queued first, then a due paint) and dispatches it
  // without the lock; false when there was nothing.
  bool dispatchOne();
  void runInvocation(Invocation& invocation);
  void drawInto(cairo_t* cr, WindowHandle window, int x, int y) const;

  // Guards the loop state up to queue_, which other threads reach.
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::uint64_t changeSerial_ = 0;  // bumped by everything a waiting loop must look at
  std::thread::id uiThread_;
  std::optional<int> quitCode_;

  std::deque<Event> queue_;

  // The rest belongs to the UI thread.
  WindowHandle focused_ = 0;          // the window focusWindow chose last
  WindowHandle activeTopLevel_ = 0;   // the top-level window holding the keyboard focus
  std::map<WindowHandle, WindowHandle> focusInside_;  // top-level window -> its focused child

  std::int64_t nowMs_ = 0;
  std::map<TimerKey, Timer> timers_;

  std::string clipboard_;
  std::vector<Preparation> preparations_;
  std::vector<std::string> opened_, refused_;
  std::vector<MessageBoxRecord> messageBoxes_;
  std::vector<NavigationRecord> navigationLog_;
  std::uint64_t loadCount_ = 0;  // numbers the program's loads of every browser
  std::vector<WindowHandle> endedProcesses_;
  std::vector<DragRecord> drags_;
  std::vector<PresentRecord> presented_;
  bool capturesFail_ = false;
  std::optional<std::filesystem::path> saveAnswer_;
  std::vector<SaveDialogSpec> saveDialogs_;
  std::filesystem::path picturesFolder_;
  std::function<void()> captureHook_;
  std::optional<std::vector<std::filesystem::path>> openAnswer_;
  std::vector<OpenDialogSpec> openDialogs_;
  std::map<std::pair<std::filesystem::path, std::string>, std::map<std::string, std::string>> storage_;
  std::size_t storageQuota_ = 5u << 20;
  bool storageUnreachable_ = false;
};

}  // namespace gb::platform
