#pragma once
// The GTK part of one window of the tree: its widgets and the paint source.
//
// Widgets of an ordinary window: a GtkOverlay ("body") whose main child is a
// GtkDrawingArea ("canvas") that only blits the backing surface; the bodies of
// its child windows and its edit children are overlay children of the body,
// placed at their parent-relative rectangles. A top-level window's body sits
// in an undecorated GtkWindow. Overlay children do not count towards the
// body's minimum size, so the system's resize loop can shrink a window freely.
//
// Widgets of an edit child: a GtkEntry, or a GtkTextView inside a
// GtkScrolledWindow (the body); it has no canvas and no surface.
//
// A browser child's body is its WebKitWebView; it has no canvas and no surface.
#include <gtk/gtk.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/gtk/edit_style.h"
#include "platform/window_record.h"

namespace gb::platform {

struct WindowWidgets : NativePart {
  ~WindowWidgets() override {
    if (css) g_object_unref(css);
  }

  GtkWidget* toplevel = nullptr;  // the GtkWindow while the window is top-level
  GtkWidget* body = nullptr;
  GtkWidget* canvas = nullptr;    // ordinary windows only
  guint paintSource = 0;          // the idle source that will deliver msg::Paint
  bool followsSystemPosition = false;  // set by the system's move and resize loops
  CursorShape cursor = CursorShape::Arrow;
  std::optional<Rect> beforeFullScreen;  // set while the window is full screen

  // Edit children.
  EditKind editKind = EditKind::SingleLine;
  GtkWidget* editor = nullptr;  // GtkEntry or GtkTextView
  GtkCssProvider* css = nullptr;
  EditLook look;
  std::function<void()> editChanged;  // EditSpec::changed
  bool settingText = false;           // setEditText reports its change itself, once
  guint changeSource = 0;             // the idle source that will report a typed change

  // Browser children.
  BrowserEvents browserEvents;
  std::string shownFileUri;        // the local file the program showed: its navigation goes ahead
  bool documentLoading = false;    // between the main document's commit and the end of its load
  // A browser that may take a prepared view (BrowserSpec::takePrepared)
  // starts Flash movies in place and gives its view back when it goes.
  bool startsInPlace = false;
  std::filesystem::path websiteData;  // BrowserSpec::websiteData
  // The origin of the Flash page the view shows, loaded, its web process
  // alive: a movie of that origin starts in place. Empty: none.
  std::string flashOrigin;
  std::string loadingFlashOrigin;  // what flashOrigin becomes when the load under way ends
  unsigned navigationNumber = 0;   // counts the program's navigations of this browser
  unsigned inPlaceAnswerDue = 0;   // the navigation of a start in place the page has not answered
  std::string flashMovie, flashSource;  // the latest Flash movie started (startFlashMovie)
  bool freshProcessTried = false;  // that start was loaded anew in a fresh process already
  bool troubleTold = false;        // the page told of a stuck or failed load before it answered that start
  // The program's loads, numbered across all browsers (Backend::browserLoad).
  std::uint64_t lastLoad = 0;
  std::uint64_t unansweredLoad = 0;  // the load whose end is still to be reported; 0: none
  bool unansweredStarted = false;    // WebKit has begun it: the next end is its own
  bool ownDecisionDue = false;       // the next main-frame navigation decided is that load's
  bool loadFailed = false;           // the main-frame load under way failed
};

inline WindowWidgets& widgetsOf(const WindowRecord& window) { return window.part<WindowWidgets>(); }

// A load the program starts: the one before it, not ended yet, is
// superseded and never answered; an end WebKit reports before this load has
// begun is that earlier load's.
inline void openProgramLoad(WindowWidgets& browser) {
  static std::uint64_t loads = 0;
  browser.lastLoad = ++loads;
  browser.unansweredLoad = browser.lastLoad;
  browser.unansweredStarted = false;
  browser.ownDecisionDue = true;
}

// The program sends a browser somewhere new: what its view showed goes.
inline void beginProgramLoad(WindowWidgets& browser) {
  browser.documentLoading = false;
  ++browser.navigationNumber;
  browser.flashOrigin.clear();
  browser.loadingFlashOrigin.clear();
}

}  // namespace gb::platform
