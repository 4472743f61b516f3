#pragma once
// The platform layer: the one interface between the program and the operating
// system's window, drawing-surface, shell and thread services. Two backends
// implement all of it: gtk/ (the real one, GTK 3 + WebKitGTK) and headless/
// (off-screen windows for tests). Nothing outside src/platform/ includes a GTK
// or WebKit header.
//
// Texts crossing this interface are GBK byte strings, like every text the
// program keeps; the backends convert to UTF-8 at their edge. Addresses are
// ASCII.
//
// Windows: every window, top-level or child, has a window procedure and a
// retained backing surface (a cairo image surface of the window's size) that
// the skin engine paints into; present() shows a part of it on screen.
// Coordinates of a child are relative to its parent's top left corner; a
// top-level window has no system frame, so its client area is the whole window.
//
// Threads: one user-interface thread owns every window, surface, edit, timer
// and shell service. Each group below says which threads may call it. A call
// made on a thread the group does not allow is a bug in the caller: both
// backends print "platform: <operation> called off the UI thread" and abort,
// in every build, so a worker that touches a window fails in the tests under
// either backend. Any other thread hands its work to the UI thread with
// invokeOnUiThread and waits, or posts a message.
//
// The window tree behind these calls is shared by both backends
// (window_tree.h); a backend adds only the native part.
#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/messages.h"

namespace gb::platform {

using WindowHandle = std::uintptr_t;  // 0 is no window

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

// A window procedure: (window, message, wParam, lParam) -> result.
using WindowProc = std::function<std::intptr_t(WindowHandle, std::uint32_t, std::uintptr_t, std::intptr_t)>;

struct WindowSpec {
  std::string caption;       // GBK
  Rect rect;                 // screen position for top-level, parent-relative for children
  WindowHandle parent = 0;   // 0: a top-level window
  bool visible = true;
  bool topmost = false;
  WindowProc proc;           // empty: the default procedure
};

enum class CursorShape { Arrow, SizeWE, SizeNS, SizeNWSE, SizeNESW };

enum class EditKind { SingleLine, MultiLine, Password };

// A real text-entry child window. Colours are 0x00BBGGRR values as the skin
// registry keeps them; the font size is in pixels.
struct EditSpec {
  WindowHandle parent = 0;
  Rect rect;
  std::string text;          // GBK
  EditKind kind = EditKind::SingleLine;
  bool readOnly = false;
  bool centred = false;
  std::string fontFace;      // GBK, e.g. the skin's default face
  int fontSize = 12;
  bool bold = false;
  std::uint32_t textColour = 0x606060;
  std::uint32_t backgroundColour = 0xEFEFEC;
  // Called on the UI thread after the text changed: a set through setEditText
  // is reported before the call returns, once; typed keys are reported from
  // the event loop, those typed before the report came together. Never at
  // creation, nor for a set that leaves the text as it was.
  std::function<void()> changed{};
};

// An embedded web browser: a window of the tree (parent, rectangle, visibility
// and destruction as for any child) that shows web content. It gets no Create
// and no Paint and has no backing surface. Its four events call back on the UI
// thread; an event of a destroyed browser never arrives.
struct NavigationRequest {
  std::string address;   // in the form the browser reports it (normalisedWebAddress)
  bool mainFrame = true;  // false: a frame inside the page
  // The navigation of a load the program started (navigate,
  // navigateWithLocalMovie), whatever form the browser wrote its address in.
  bool programLoad = false;
};

// How one of the program's loads of a browser ended.
enum class LoadEnd {
  Finished,      // the page loaded
  Failed,        // it did not (no answer, refused, cut off)
  Cancelled,     // aboutToNavigate cancelled it
  ProcessEnded,  // the web process that showed it ended (it crashed or was killed)
};
struct LoadReport {
  std::uint64_t load = 0;  // the load's number (Backend::browserLoad)
  LoadEnd end = LoadEnd::Finished;
};

struct BrowserEvents {
  // Before every navigation, of the page or of a frame in it; setting cancel
  // stops it. Navigations the program starts itself are reported too.
  std::function<void(const NavigationRequest& request, bool& cancel)> aboutToNavigate;
  // The page asks for a new window for address. The embedded browser never
  // opens one itself: unless the handler cancels, the address is handed to
  // openAddress (web addresses only).
  std::function<void(const std::string& address, bool& cancel)> newWindow;
  // A load ended. Each load the program starts (navigate,
  // navigateWithLocalMovie, showFile, clearBrowser) is answered once, under
  // its number, unless a later load of the same browser superseded it
  // before its end (that one is never answered). A load the page started
  // itself (a reload) is reported under the program's latest load. The end
  // of the web process is reported under the program's latest load, ended
  // or not: the page is gone with it.
  std::function<void(const LoadReport& report)> downloadComplete;
  // The page's web process stopped answering (false) or answers again (true).
  std::function<void(bool responsive)> processResponsive;
  // The user asked for the page's context menu; false suppresses it.
  std::function<bool()> contextMenu;
};

struct BrowserSpec {
  WindowHandle parent = 0;  // an ordinary window
  Rect rect;
  bool visible = true;
  bool scripts = true;      // false: the page runs no JavaScript at all
  // Where the browser keeps what sites store (local storage, cookies, caches)
  // from one run of the program to the next; browsers given the same folder
  // share it. Empty: the browser keeps nothing beyond the run, and nothing of
  // it reaches a browser that has a folder.
  std::filesystem::path websiteData;
  BrowserEvents events;
  // Take the browser prepareFlashBrowser made for websiteData, when there is
  // one: its Flash player already runs, and a movie of its origin starts in
  // place, without the player's start-up. Otherwise a browser is made anew.
  bool takePrepared = false;
};

// A file-save dialog's question.
struct SaveDialogSpec {
  std::string title;             // GBK; empty: the toolkit's own
  std::string filterName;        // GBK, e.g. a description with the pattern
  std::string filterPattern;     // e.g. "*.Bmp"
  std::string defaultExtension;  // appended (with a dot) to a name that has none
  std::filesystem::path folder;  // where the dialog opens; empty or missing: the toolkit's choice
  std::string fileName;          // GBK, the name filled in; empty: none
};

// What a window shows an assistive tool (a screen reader): the window's own
// role and its controls, the ones the program draws itself. The backend asks
// for it whenever a tool looks, so it is always the window as it is now.
enum class AccessibleRole {
  Window,      // an ordinary window: its caption names it
  Alert,       // a message: its description is the message's text
  PageTab,     // a tab of a tab strip
  ListItem,    // a tile of a page of games
  PushButton,  // anything a click acts on (a button, a clickable caption)
  Label,       // a text that only tells
  Image,       // a picture that takes presses
};

struct AccessibleControl {
  // Stays the same while the control lives; the next control made never
  // takes the id of one gone.
  std::string id{};
  AccessibleRole role = AccessibleRole::Label;
  std::string name{};         // GBK
  std::string description{};  // GBK
  Rect box{};                 // client coordinates of the window
  bool enabled = true;
  bool selected = false;    // a tab or tile shown as selected
  bool focused = false;     // the control the keys go to
  bool actionable = false;  // has a default action: a click on it
};

struct AccessibleDescription {
  AccessibleRole role = AccessibleRole::Window;
  std::string name{};         // GBK; empty: the window's caption
  std::string description{};  // GBK
  std::vector<AccessibleControl> controls{};
};

struct AccessibleSource {
  std::function<AccessibleDescription()> describe;
  // The default action of the control with that id: what a click on it
  // does. The backend calls it from the loop, never inside the tool's
  // request, and only while the window lives; a control gone by then is
  // left alone.
  std::function<void(const std::string& id)> activate;
};

// A file-open dialog's question: several files of the patterns, or one folder.
struct OpenDialogSpec {
  std::string title;                       // GBK; empty: the toolkit's own
  std::string filterName;                  // GBK
  std::vector<std::string> filterPatterns;  // e.g. "*.sol", "*.zip"
  bool folder = false;                     // true: one folder, not files
};

// One item of a site's local storage. Keys and values are UTF-8: the
// engine's strings are Unicode, not GBK texts of the program's.
struct StorageItem {
  std::string key;
  std::string value;
  bool operator==(const StorageItem&) const = default;
};

enum class StorageOutcome { Done, Full, Failed };

struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using OwnedSurface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

class Backend {
 public:
  virtual ~Backend() = default;

  // --- Event loop and threads -------------------------------------------
  // Any thread: isUiThread, invokeOnUiThread, postMessage, wake, quit and
  // waitDispatching (which dispatches only on the UI thread).
  // run: the thread that is to be the UI thread.
  //
  // Runs the loop on the calling thread (which becomes the UI thread) until
  // quit(); returns the exit code.
  virtual int run() = 0;
  virtual void quit(int exitCode) = 0;
  virtual bool isUiThread() const = 0;
  // Runs call on the UI thread and waits for it; runs it directly when called
  // on the UI thread.
  virtual void invokeOnUiThread(const std::function<void()>& call) = 0;
  // On the UI thread: dispatches events until done() holds (true) or no event
  // was dispatched for idleLimitMs milliseconds (false). Every dispatched
  // event restarts the limit. Other threads call wake() to have done()
  // checked again. On any other thread it dispatches nothing: it waits for
  // done() or the limit, checking done() again at every wake().
  virtual bool waitDispatching(const std::function<bool()>& done, int idleLimitMs) = 0;
  virtual void wake() = 0;

  // --- Windows (UI thread only, except postMessage) -----------------------
  // Creates the window; its procedure receives msg::Create before this returns.
  virtual WindowHandle createWindow(const WindowSpec& spec) = 0;
  // Sends Destroy, destroys the children, then sends NcDestroy. The handle is
  // dead afterwards.
  virtual void destroyWindow(WindowHandle window) = 0;
  virtual bool isWindow(WindowHandle window) const = 0;
  // Replaces the window procedure and returns the previous one.
  virtual WindowProc setWindowProc(WindowHandle window, WindowProc proc) = 0;
  // Calls the window's procedure synchronously.
  virtual std::intptr_t sendMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                    std::intptr_t lParam) = 0;
  // Queues the message for the window; any thread. A message for a window
  // that is gone by the time it is dispatched is dropped.
  virtual void postMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                           std::intptr_t lParam) = 0;
  // What a window does with a message nobody handled: Close destroys it.
  virtual std::intptr_t defaultWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                          std::intptr_t lParam) = 0;

  virtual void setCaption(WindowHandle window, const std::string& caption) = 0;
  virtual std::string caption(WindowHandle window) const = 0;
  virtual void showWindow(WindowHandle window, bool visible) = 0;
  virtual bool isVisible(WindowHandle window) const = 0;
  // Position parent-relative for children, screen for top-level windows.
  // A size change sends msg::Size; repaint also invalidates the window.
  virtual void moveWindow(WindowHandle window, const Rect& rect, bool repaint) = 0;
  // The window's rectangle in screen coordinates.
  virtual Rect windowRect(WindowHandle window) const = 0;
  virtual void setParent(WindowHandle child, WindowHandle parent) = 0;
  virtual WindowHandle parent(WindowHandle window) const = 0;
  virtual void setTopmost(WindowHandle window, bool topmost) = 0;
  virtual void minimizeWindow(WindowHandle window) = 0;
  // Gives the window the keyboard focus. Focus messages go to top-level
  // windows only: SetFocus when one gains the focus, KillFocus when it loses
  // it; focusing a child moves the focus inside its top-level window, and
  // focusing a top-level window takes it from the child that had it.
  virtual void focusWindow(WindowHandle window) = 0;
  // The window holding the keyboard focus inside window's top-level window:
  // the child (edit, browser or ordinary window) that focusWindow or the
  // user's click into an edit or browser gave it last while it is still
  // there and shown, else the top-level window; 0 for no window. Keys reach
  // the top-level window's procedure first (msg::KeyDown); only an edit or a
  // browser child takes the keys the procedure leaves.
  virtual WindowHandle keyboardFocus(WindowHandle window) const = 0;
  // Full screen through the window system: the top-level window covers the
  // whole screen, panels included; false puts it back where it was. The new
  // size arrives as msg::Size, like any size change. Nothing for a child.
  virtual void setFullScreen(WindowHandle window, bool fullScreen) = 0;

  // --- Accessibility (UI thread only) -----------------------------------------
  // The window's controls as assistive tools see them (children of the
  // window); replaces the window's previous source. Windows without one
  // show only what the toolkit itself knows of them.
  virtual void setAccessibleSource(WindowHandle window, AccessibleSource source) = 0;
  // Names a browser for assistive tools (GBK): it shows as an embedded
  // document of that name.
  virtual void setAccessibleName(WindowHandle window, const std::string& name) = 0;

  // --- Painting (UI thread only) ---------------------------------------------
  // The window's retained backing surface, sized to the window; owned by the
  // backend and replaced when the size changes. A new surface starts white,
  // with the old picture carried over where it fits. Edits have none.
  virtual cairo_surface_t* surface(WindowHandle window) = 0;
  // Shows that part of the backing surface on screen.
  virtual void present(WindowHandle window, const Rect& area) = 0;
  // Asks for a msg::Paint (sent from the loop, once, however often asked).
  // Paint is sent only while the window and all its ancestors are visible;
  // a window coming on screen (shown, or re-parented) is painted with its
  // visible descendants. Edits draw themselves and get none.
  virtual void invalidate(WindowHandle window) = 0;

  // --- Mouse and the window system's loops (UI thread only) ---------------
  virtual void setCursor(WindowHandle window, CursorShape shape) = 0;
  // Starts the window system's move (msg::HitCaption) or resize loop (the
  // msg::Hit* edge codes) for the top-level window, following the pressed
  // left button.
  virtual void beginSystemDrag(WindowHandle window, int hitTestCode) = 0;
  // The screen's work area (without panels) and its whole size.
  virtual Rect workArea() const = 0;
  virtual Rect screenRect() const = 0;

  // --- Edit children (UI thread only) -----------------------------------------
  // A native text entry inside an ordinary window. It is a window of the tree
  // (parent, rectangle, visibility, destruction with its parent) but gets no
  // Create and no Paint, and has no backing surface.
  virtual WindowHandle createEdit(const EditSpec& spec) = 0;
  virtual std::string editText(WindowHandle edit) const = 0;
  virtual void setEditText(WindowHandle edit, const std::string& text) = 0;
  // Selection as byte offsets into the GBK text.
  virtual std::pair<int, int> editSelection(WindowHandle edit) const = 0;
  virtual void setEditSelection(WindowHandle edit, int start, int end) = 0;
  virtual void setEditReadOnly(WindowHandle edit, bool readOnly) = 0;
  virtual void setEditFont(WindowHandle edit, const std::string& face, int size, bool bold, bool italic,
                           bool underline, bool strikeOut) = 0;
  virtual void setEditColours(WindowHandle edit, std::uint32_t textColour, std::uint32_t backgroundColour) = 0;

  // --- Browser controls (UI thread only) ------------------------------------
  // Null when the parent is no ordinary window. A Flash movie (an address
  // ending in ".swf") is shown by the Flash player inside a page whose address
  // is the movie's own. Only web addresses are navigated to; navigate returns
  // false (and does nothing) for any other.
  virtual WindowHandle createBrowser(const BrowserSpec& spec) = 0;
  virtual bool navigate(WindowHandle browser, const std::string& address) = 0;
  // Navigates to the address of a Flash movie whose bytes are in movieFile, a
  // local copy: the page shows under address, which is what the browser
  // reports and what the events see, but the movie is read from the file, not
  // fetched. Whatever the movie loads by a relative address still comes from
  // address's site. False (and nothing done) for an address navigate refuses
  // or one that is no Flash movie (isFlashAddress).
  virtual bool navigateWithLocalMovie(WindowHandle browser, const std::string& address,
                                      const std::filesystem::path& movieFile) = 0;
  // The address the browser last navigated to, as it reports it; empty before.
  virtual std::string browserAddress(WindowHandle browser) const = 0;
  // Shows a local HTML file (a help page); the browser's own script switch holds.
  virtual bool showFile(WindowHandle browser, const std::filesystem::path& file) = 0;
  virtual void redrawBrowser(WindowHandle browser) = 0;
  // Stops whatever the browser loads or plays and leaves it on an empty
  // page; that page's end is reported by downloadComplete like a navigation's.
  virtual void clearBrowser(WindowHandle browser) = 0;
  // The number of the program's latest load of the browser (the calls
  // above that load a page), unique among all browsers of the backend; 0
  // before the first and for no browser. Its report carries it.
  virtual std::uint64_t browserLoad(WindowHandle browser) const = 0;
  // Ends the web process that shows the browser's page (one that stopped
  // answering, with every page that shares it). Its end is not reported as
  // an event; the browser's next load starts in a fresh process, and no
  // browser made later joins the ended one (nor one that does not answer).
  virtual void endBrowserProcess(WindowHandle browser) = 0;
  // The browser's content as an opaque RGB24 surface of its size; null when
  // nothing could be captured (no browser, nothing rendered yet). Dispatches
  // events while the browser renders.
  virtual OwnedSurface captureBrowser(WindowHandle browser) = 0;
  // Makes, outside any window, a browser for the website-data folder with the
  // Flash player loaded and started under origin (scheme://host[:port]), for
  // the next createBrowser with takePrepared and the same folder. A browser
  // that took it and is destroyed gives it back for the next one. Nothing
  // when one is prepared already.
  virtual void prepareFlashBrowser(const std::filesystem::path& websiteData, const std::string& origin) = 0;

  // --- Site storage (UI thread only) ---------------------------------------
  // The local storage that the pages of origin (scheme://host[:port]) see in
  // the browsers of the website-data folder. It is read and changed by a
  // script in a hidden page of that origin inside the browser engine itself,
  // never through the engine's files, so the engine's storage stays whole and
  // a page of the origin open meanwhile sees each change whole. Both wait,
  // dispatching events, for at most a few seconds.
  //
  // The items whose keys start with keyPrefix; nothing when the storage could
  // not be reached.
  virtual std::optional<std::vector<StorageItem>> readSiteStorage(const std::filesystem::path& websiteData,
                                                                  const std::string& origin,
                                                                  const std::string& keyPrefix) = 0;
  // Removes the keys, then sets the items. All or nothing: when a step fails
  // (Full: the site's storage has no room left) every key is put back as it was.
  virtual StorageOutcome changeSiteStorage(const std::filesystem::path& websiteData, const std::string& origin,
                                           const std::vector<StorageItem>& set,
                                           const std::vector<std::string>& remove) = 0;

  // --- Timers (UI thread only) -------------------------------------------------
  // msg::Timer with wParam = id every periodMs until killTimer.
  virtual void setTimer(WindowHandle window, std::uintptr_t id, int periodMs) = 0;
  virtual void killTimer(WindowHandle window, std::uintptr_t id) = 0;

  // --- Shell, clipboard, system dialogs (UI thread only) ---------------------
  // Opens an http:// or https:// address in the desktop's browser, or runs
  // $GAMEBOX_OPENER with the address as its only argument (never a shell).
  // Any other address is refused. False when nothing could be started.
  virtual bool openAddress(const std::string& address) = 0;
  virtual void setClipboardText(const std::string& text) = 0;
  virtual std::string clipboardText() const = 0;
  // The system message box with the information icon and one OK button;
  // returns when it is dismissed.
  virtual void systemMessageBox(const std::string& text, const std::string& title) = 0;
  // The modal save-file dialog over owner; the chosen path, or nothing when
  // the user cancelled.
  virtual std::optional<std::filesystem::path> saveFileDialog(WindowHandle owner, const SaveDialogSpec& spec) = 0;
  // The user's pictures folder as the desktop names it (the XDG user
  // folders); the home folder when none is named or it is no folder.
  virtual std::filesystem::path picturesFolder() const = 0;
  // The modal open dialog over owner: the chosen files (or the one folder),
  // or nothing when the user cancelled.
  virtual std::optional<std::vector<std::filesystem::path>> openFilesDialog(WindowHandle owner,
                                                                           const OpenDialogSpec& spec) = 0;
};

// The process-wide backend, installed once at start (tests install the
// headless one).
Backend& backend();
void installBackend(std::unique_ptr<Backend> backend);
bool hasBackend();

}  // namespace gb::platform
