#pragma once
// The window tree both backends share: the records, parent and children,
// visibility, rectangles, procedures, creation and its cancelling, the order
// of destruction, re-parenting with its cycle check, captions, topmost, the
// backing surfaces and when msg::Paint is due. A backend derives from it and
// fills the native hooks below with what only it can do (widgets, the real or
// the virtual loop); everything else about windows behaves the same in both.
//
// Every operation here belongs to the user-interface thread and aborts when
// called elsewhere (see ui_thread_rule.h).
#include <map>
#include <memory>

#include "platform/platform.h"
#include "platform/window_record.h"

namespace gb::platform {

class WindowTree : public Backend {
 public:
  ~WindowTree() override;

  WindowHandle createWindow(const WindowSpec& spec) final;
  void destroyWindow(WindowHandle window) final;
  bool isWindow(WindowHandle window) const final;
  WindowProc setWindowProc(WindowHandle window, WindowProc proc) final;
  std::intptr_t sendMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                            std::intptr_t lParam) final;
  std::intptr_t defaultWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                  std::intptr_t lParam) final;

  void setCaption(WindowHandle window, const std::string& caption) final;
  std::string caption(WindowHandle window) const final;
  void showWindow(WindowHandle window, bool visible) final;
  bool isVisible(WindowHandle window) const final;
  void moveWindow(WindowHandle window, const Rect& rect, bool repaint) final;
  Rect windowRect(WindowHandle window) const final;
  void setParent(WindowHandle child, WindowHandle parent) final;
  WindowHandle parent(WindowHandle window) const final;
  void setTopmost(WindowHandle window, bool topmost) final;

  void setAccessibleSource(WindowHandle window, AccessibleSource source) final;
  void setAccessibleName(WindowHandle window, const std::string& name) final;

  cairo_surface_t* surface(WindowHandle window) final;
  void invalidate(WindowHandle window) final;

 protected:
  WindowTree() = default;

  // --- Native hooks ----------------------------------------------------------
  // The record has joined the tree (and its parent's children); before Create.
  virtual void nativeCreate(WindowRecord& window) = 0;
  // After NcDestroy, just before the record goes.
  virtual void nativeDestroy(WindowRecord& window) = 0;
  // The record already names its new parent and sits in its children.
  virtual void nativeReparent(WindowRecord& window, WindowHandle oldParent) = 0;
  virtual void nativeShow(WindowRecord& window) = 0;
  virtual void nativePlace(WindowRecord& window) = 0;
  virtual void nativeCaption(WindowRecord& window) = 0;
  virtual void nativeTopmost(WindowRecord& window) = 0;
  // A paint became wanted: arrange for deliverPaint() to be called from the loop.
  virtual void nativePaintDue(WindowRecord& window) = 0;
  // The window's accessible source (an ordinary window) or name (a browser)
  // changed.
  virtual void nativeAccessible(WindowRecord&) {}

  // --- For the backends ------------------------------------------------------
  void requireUi(const char* operation) const;
  WindowRecord* find(WindowHandle window) const;
  WindowRecord* findEdit(WindowHandle window) const;
  const std::map<WindowHandle, std::unique_ptr<WindowRecord>>& records() const { return records_; }
  // A new edit record, shown, under the EditSpec's parent; null when the parent is
  // no window or is an edit itself (an edit lives inside an ordinary window).
  WindowRecord* addEditRecord(const EditSpec& spec);
  // A new browser record under the BrowserSpec's parent, with the same parent rule.
  WindowRecord* addBrowserRecord(const BrowserSpec& spec);
  WindowRecord* findBrowser(WindowHandle window) const;
  // The window and every ancestor are visible: the screen can show it.
  bool isShowing(const WindowRecord& window) const;
  // Sends the wanted msg::Paint if the window is showing; false when none was sent.
  bool deliverPaint(WindowHandle window);
  // The first window, in creation order, whose paint is due; 0 when none is.
  WindowHandle nextDuePaint() const;
  // The window got a new size (the program's or the window system's): a new
  // surface, msg::Size, and a paint.
  void sizeChanged(WindowRecord& window);
  // Drops every record without a message, for the backend's destructor.
  void dropAllRecords();

 private:
  WindowRecord& addRecord(WindowHandle parent, const Rect& rect);
  WindowRecord* addControlRecord(WindowHandle parent, const Rect& rect, bool visible);
  void markForPaint(WindowRecord& window);
  void markShowingForPaint(WindowRecord& window);
  void tearDown(WindowRecord& window);

  std::map<WindowHandle, std::unique_ptr<WindowRecord>> records_;  // handles only grow: creation order
  WindowHandle nextHandle_ = 0x100;
};

}  // namespace gb::platform
