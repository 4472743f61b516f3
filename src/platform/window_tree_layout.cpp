// The shared window tree: captions, visibility, placement, re-parenting and
// when a window's msg::Paint is due.
#include <algorithm>

#include "platform/window_tree.h"

namespace gb::platform {

void WindowTree::setCaption(WindowHandle handle, const std::string& caption) {
  requireUi("setCaption");
  // The handle is looked up on each call, so one that no longer names a window falls through to a
  // quiet return.
  WindowRecord* window = find(handle);
  if (!window) return;
  // An edit's text is not held in the caption field: setEditText takes it here and caption() reads
  // it back through editText.
  if (window->isEdit) return setEditText(handle, caption);
  window->caption = caption;
  nativeCaption(*window);
}

std::string WindowTree::caption(WindowHandle handle) const {
  requireUi("caption");
  const WindowRecord* window = find(handle);
  if (!window) return {};
  return window->isEdit ? editText(handle) : window->caption;
}

void WindowTree::showWindow(WindowHandle handle, bool visible) {
  requireUi("showWindow");
  WindowRecord* window = find(handle);
  // Asking for the state the window already has ends here, so showing a visible window twice does
  // not queue a second paint.
  if (!window || window->visible == visible) return;
  window->visible = visible;
  nativeShow(*window);
  // The visible flag has to be set before this call, because markShowingForPaint asks isShowing,
  // which reads it. With a hidden ancestor nothing is marked yet.
  if (visible) markShowingForPaint(*window);
}

bool WindowTree::isVisible(WindowHandle handle) const {
  requireUi("isVisible");
  const WindowRecord* window = find(handle);
  return window && window->visible;
}

void WindowTree::moveWindow(WindowHandle handle, const Rect& rect, bool repaint) {
  requireUi("moveWindow");
  WindowRecord* window = find(handle);
  if (!window) return;
  // The sizes are compared before the record is overwritten. Going from 100 by 50 at (0, 0) to 100
  // by 50 at (20, 0) is only a move, and then the repaint argument decides.
  const bool resized = rect.width != window->rect.width || rect.height != window->rect.height;
  window->rect = rect;
  nativePlace(*window);
  // A resized window is painted again even when the caller asked for no
  // repaint: its old picture no longer fits.
  if (resized && !window->isNativeControl()) {
    sizeChanged(*window);
  } else if (repaint) {
    invalidate(handle);
  }
}

void WindowTree::sizeChanged(WindowRecord& window) {
  // The handle is copied because a msg::Size handler can destroy the window, after which the
  // reference must not be used. The second find tells whether there is still a record to mark.
  const WindowHandle handle = window.handle;
  // The surface takes its new size before the message goes out, so a handler that draws at once
  // has the right area. Callers must pass a window that has a surface.
  window.surface->resize(window.rect.width, window.rect.height);
  sendMessage(handle, msg::Size, 0, msg::pointParam(window.rect.width, window.rect.height));
  if (WindowRecord* still = find(handle)) markForPaint(*still);
}

Rect WindowTree::windowRect(WindowHandle handle) const {
  requireUi("windowRect");
  const WindowRecord* window = find(handle);
  if (!window) return {};
  Rect rect = window->rect;
  // Each rect is relative to its parent, so the offsets are added up to the root: a child at (10,
  // 5) in a parent at (100, 50) gives (110, 55). Width and height stay the window's own.
  for (const WindowRecord* up = find(window->parent); up; up = find(up->parent)) {
    rect.left += up->rect.left;
    rect.top += up->rect.top;
  }
  return rect;
}

void WindowTree::setParent(WindowHandle child, WindowHandle newParent) {
  requireUi("setParent");
  WindowRecord* window = find(child);
  WindowRecord* parentWindow = newParent ? find(newParent) : nullptr;
  // A newParent of 0 is valid and leaves the window without a parent; a nonzero one must name an
  // existing window that is no native control.
  if (!window || window->isNativeControl() || (newParent && (!parentWindow || parentWindow->isNativeControl()))) return;
  // The walk starts at the new parent itself, so making a window its own parent is refused too. A
  // cycle would keep the upward loops in windowRect and isShowing from ending.
  for (const WindowRecord* up = parentWindow; up; up = find(up->parent))
    if (up->handle == child) return;  // a window cannot become its own descendant
  const WindowHandle oldParent = window->parent;
  // Leaving here for an unchanged parent keeps the window's place among its siblings.
  if (oldParent == newParent) return;
  // The parent field and the children lists describe the same link from both ends and must change
  // together.
  if (WindowRecord* old = find(oldParent)) std::erase(old->children, child);
  window->parent = newParent;
  if (parentWindow) parentWindow->children.push_back(child);
  // The record already holds the new parent, so the old one has to be passed along.
  nativeReparent(*window, oldParent);
  // It appears at its new place as if shown there for the first time.
  markShowingForPaint(*window);
}

WindowHandle WindowTree::parent(WindowHandle handle) const {
  requireUi("parent");
  const WindowRecord* window = find(handle);
  return window ? window->parent : 0;
}

void WindowTree::setTopmost(WindowHandle handle, bool topmost) {
  requireUi("setTopmost");
  WindowRecord* window = find(handle);
  if (!window) return;
  window->topmost = topmost;
  nativeTopmost(*window);
}

// --- Accessibility ----------------------------------------------------------------

void WindowTree::setAccessibleSource(WindowHandle handle, AccessibleSource source) {
  requireUi("setAccessibleSource");
  WindowRecord* window = find(handle);
  if (!window || window->isNativeControl()) return;
  window->accessible = std::move(source);
  nativeAccessible(*window);
}

void WindowTree::setAccessibleName(WindowHandle handle, const std::string& name) {
  requireUi("setAccessibleName");
  WindowRecord* window = find(handle);
  // Only browser windows take a name this way; for others the call does nothing.
  if (!window || !window->isBrowser) return;
  window->accessibleName = name;
  nativeAccessible(*window);
}

// --- Painting -------------------------------------------------------------------

cairo_surface_t* WindowTree::surface(WindowHandle handle) {
  requireUi("surface");
  const WindowRecord* window = find(handle);
  // Null means either an unknown handle or a window without a surface, so callers must test the
  // result before drawing.
  return window && window->surface ? window->surface->get() : nullptr;
}

void WindowTree::invalidate(WindowHandle handle) {
  requireUi("invalidate");
  WindowRecord* window = find(handle);
  if (window) markForPaint(*window);
}

void WindowTree::markForPaint(WindowRecord& window) {
  if (window.isNativeControl()) return;  // edits draw themselves
  // Being a flag and not a count, it merges several invalidations before the next delivery into
  // one msg::Paint.
  window.paintWanted = true;
  nativePaintDue(window);
}

// The window (and with it every visible descendant) has just come on screen:
// each of them is painted, like a window mapped for the first time.
void WindowTree::markShowingForPaint(WindowRecord& window) {
  // The recursion below skips a hidden child with its whole subtree; showWindow marks that part
  // when the child is shown later.
  if (!isShowing(window)) return;
  markForPaint(window);
  for (WindowHandle child : window.children)
    if (WindowRecord* c = find(child); c && c->visible) markShowingForPaint(*c);
}

bool WindowTree::isShowing(const WindowRecord& window) const {
  for (const WindowRecord* up = &window; up; up = find(up->parent))
    if (!up->visible) return false;
  return true;
}

bool WindowTree::deliverPaint(WindowHandle handle) {
  WindowRecord* window = find(handle);
  // A window that is hidden, itself or through an ancestor, keeps its paintWanted flag, so the
  // paint is still due once it shows.
  if (!window || !window->paintWanted || !isShowing(*window)) return false;
  // The flag is cleared before sending, so an invalidate made by the paint handler stays set and
  // leads to another paint. The record is not touched after sending, since the handler may destroy
  // it.
  window->paintWanted = false;
  sendMessage(handle, msg::Paint, 0, 0);
  return true;
}

// Applies the same two conditions as deliverPaint, so waiting but hidden windows are passed over.
// Among several due, the first in the order of records_ wins, and 0 means none.
WindowHandle WindowTree::nextDuePaint() const {
  for (const auto& [handle, window] : records_)
    if (window->paintWanted && isShowing(*window)) return handle;
  return 0;
}

}  // namespace gb::platform
