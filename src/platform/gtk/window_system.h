/*
 * Keeps a table of windows, hands callers plain handles, and turns each handle back into its
 * record with find before working on it. GTK calls in through static functions, which get this
 * object back from their user-data pointer and can use windowOf to go from a widget to its record.
 * Messages and GTK events meet at the window procedures, which sendMessage reaches by handle.
 * Timers live in a second table keyed by window and id, so a window's end has to clear both.
 */
#pragma once
// The window tree of the GTK backend: creation and destruction, procedures
// and messages, placement, re-parenting, the backing surfaces and their
// paint messages, mouse input, cursors, the system's move and resize loops,
// edit children and timers. Everything here runs on the user-interface thread.
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/gtk/click_counter.h"
#include "platform/gtk/native_window.h"

namespace gb::platform {

class WindowSystem {
 public:
  WindowSystem();
  ~WindowSystem();
  // GTK signal connections and Timer records hold this object's address, so it must stay where it
  // was built. Deleting the copy operations also suppresses the implicit moves.
  WindowSystem(const WindowSystem&) = delete;
  WindowSystem& operator=(const WindowSystem&) = delete;

  WindowHandle createWindow(const WindowSpec& spec);
  void destroyWindow(WindowHandle window);
  // Relies on find returning null for a handle that is not in the table.
  bool isWindow(WindowHandle window) const { return find(window) != nullptr; }
  WindowProc setWindowProc(WindowHandle window, WindowProc proc);
  std::intptr_t sendMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
  std::intptr_t defaultWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                  std::intptr_t lParam);

  void setCaption(WindowHandle window, const std::string& caption);
  std::string caption(WindowHandle window) const;
  void showWindow(WindowHandle window, bool visible);
  bool isVisible(WindowHandle window) const;
  void moveWindow(WindowHandle window, const Rect& rect, bool repaint);
  Rect windowRect(WindowHandle window) const;
  void setParent(WindowHandle child, WindowHandle parent);
  WindowHandle parent(WindowHandle window) const;
  void setTopmost(WindowHandle window, bool topmost);
  void minimizeWindow(WindowHandle window);
  void focusWindow(WindowHandle window);

  cairo_surface_t* surface(WindowHandle window);
  void present(WindowHandle window, const Rect& area);
  void invalidate(WindowHandle window);

  void setCursor(WindowHandle window, CursorShape shape);
  void beginSystemDrag(WindowHandle window, int hitTestCode);

  WindowHandle createEdit(const EditSpec& spec);
  std::string editText(WindowHandle edit) const;
  void setEditText(WindowHandle edit, const std::string& text);
  std::pair<int, int> editSelection(WindowHandle edit) const;
  void setEditSelection(WindowHandle edit, int start, int end);
  void setEditReadOnly(WindowHandle edit, bool readOnly);
  void setEditFont(WindowHandle edit, const EditLook& font);
  void setEditColours(WindowHandle edit, std::uint32_t textColour, std::uint32_t backgroundColour);

  void setTimer(WindowHandle window, std::uintptr_t id, int periodMs);
  void killTimer(WindowHandle window, std::uintptr_t id);

 private:
  // A GLib timeout passes its callback a single pointer, so this record carries all that tick
  // needs to get from there to the window. The source must be removed before the record is freed,
  // or tick would run on a dead pointer.
  struct Timer {
    WindowSystem* system;
    WindowHandle window;
    std::uintptr_t id;
    guint source;
  };

  NativeWindow* find(WindowHandle window) const;
  NativeWindow* findEdit(WindowHandle edit) const;
  // Takes ownership; the returned reference lasts only as long as the table entry.
  NativeWindow& add(std::unique_ptr<NativeWindow> window);
  void buildWindowWidgets(NativeWindow& window);
  void attach(NativeWindow& window);
  void detach(NativeWindow& window);
  void makeToplevel(NativeWindow& window);
  void applyVisibility(NativeWindow& window);
  void resizeSurface(NativeWindow& window, int width, int height);
  void sizeChanged(NativeWindow& window);
  void applyCursor(NativeWindow& window, CursorShape shape);
  void killTimers(WindowHandle window);
  void tearDown(NativeWindow& window);

  // Signal handlers; user data is the WindowSystem.
  static gboolean onDraw(GtkWidget* canvas, cairo_t* cr, gpointer self);
  static void onCanvasAllocated(GtkWidget* canvas, GdkRectangle* allocation, gpointer self);
  static void onCanvasMapped(GtkWidget* canvas, gpointer self);
  // GTK reads the result as whether allocation was filled in; FALSE leaves the placement to the
  // overlay's own alignment rules.
  static gboolean onChildPosition(GtkOverlay* body, GtkWidget* child, GdkRectangle* allocation, gpointer self);
  static gboolean onMotion(GtkWidget* canvas, GdkEventMotion* event, gpointer self);
  static gboolean onButtonPress(GtkWidget* canvas, GdkEventButton* event, gpointer self);
  static gboolean onButtonRelease(GtkWidget* canvas, GdkEventButton* event, gpointer self);
  // Returning TRUE stops GTK from destroying the toplevel itself.
  static gboolean onDelete(GtkWidget* toplevel, GdkEvent* event, gpointer self);
  static gboolean onConfigure(GtkWidget* toplevel, GdkEventConfigure* event, gpointer self);
  static gboolean onFocusIn(GtkWidget* toplevel, GdkEventFocus* event, gpointer self);
  static gboolean onFocusOut(GtkWidget* toplevel, GdkEventFocus* event, gpointer self);
  static void onToplevelDestroyed(GtkWidget* toplevel, gpointer self);
  // Unlike the signal handlers, this and tick are GLib source callbacks: their argument is not the
  // WindowSystem, and the result says whether the source stays installed.
  static gboolean sendPaint(gpointer window);
  static gboolean tick(gpointer timer);

  NativeWindow* windowOf(GtkWidget* widget) const;
  NativeWindow* windowUnderPointer(GdkDevice* device, int& x, int& y) const;

  // Owns the records. Rehashing moves the pointers, not the records, so a NativeWindow* survives
  // insertions but not the erasure of its own entry.
  std::unordered_map<WindowHandle, std::unique_ptr<NativeWindow>> windows_;
  WindowHandle nextHandle_ = 0x10;
  // Two windows may use the same id: (0x10, 1) and (0x11, 1) are separate timers. The ordering
  // keeps one window's timers next to each other.
  std::map<std::pair<WindowHandle, std::uintptr_t>, std::unique_ptr<Timer>> timers_;
  ClickCounter clicks_;
  bool cursorSetByProcedure_ = false;
  // GDK event times are 32-bit milliseconds that wrap after about 49 days; unsigned subtraction
  // still gives the right gap, as 5 - 4294967290 yields 11.
  std::uint32_t lastPressTime_ = 0;
};

}  // namespace gb::platform
