// The shared window tree: records, creation, destruction and procedures.
// Placement, visibility and painting are in window_tree_layout.cpp.
#include "platform/window_tree.h"

#include <algorithm>

#include "platform/ui_thread_rule.h"

namespace gb::platform {

WindowTree::~WindowTree() = default;

void WindowTree::requireUi(const char* operation) const { requireUiThread(*this, operation); }

WindowRecord* WindowTree::find(WindowHandle window) const {
  auto it = records_.find(window);
  return it == records_.end() ? nullptr : it->second.get();
}

WindowRecord* WindowTree::findEdit(WindowHandle window) const {
  WindowRecord* record = find(window);
  return record && record->isEdit ? record : nullptr;
}

// The map owns the record through a pointer, so the returned reference stays valid while other
// records come and go, until this one is erased. Numbering starts at 0x100, so parent 0 finds
// nothing and the record joins no child list.
WindowRecord& WindowTree::addRecord(WindowHandle parent, const Rect& rect) {
  auto created = std::make_unique<WindowRecord>();
  WindowRecord& record = *created;
  record.handle = nextHandle_++;
  record.parent = parent;
  record.rect = rect;
  records_.emplace(record.handle, std::move(created));
  if (WindowRecord* p = find(parent)) p->children.push_back(record.handle);
  return record;
}

// Returns null for parent 0 as well as for an unknown one, so a control is never top-level.
WindowRecord* WindowTree::addControlRecord(WindowHandle parentHandle, const Rect& rect, bool visible) {
  WindowRecord* parent = find(parentHandle);
  if (!parent || parent->isNativeControl()) return nullptr;
  WindowRecord& control = addRecord(parent->handle, rect);
  control.visible = visible;
  return &control;
}

WindowRecord* WindowTree::addEditRecord(const EditSpec& spec) {
  WindowRecord* edit = addControlRecord(spec.parent, spec.rect, true);
  if (edit) edit->isEdit = true;
  return edit;
}

WindowRecord* WindowTree::addBrowserRecord(const BrowserSpec& spec) {
  WindowRecord* browser = addControlRecord(spec.parent, spec.rect, spec.visible);
  if (browser) browser->isBrowser = true;
  return browser;
}

WindowRecord* WindowTree::findBrowser(WindowHandle window) const {
  WindowRecord* record = find(window);
  return record && record->isBrowser ? record : nullptr;
}

// No hook is called here; each native part is destroyed along with its record.
void WindowTree::dropAllRecords() { records_.clear(); }

// --- Creation and destruction -------------------------------------------------

WindowHandle WindowTree::createWindow(const WindowSpec& spec) {
  requireUi("createWindow");
  if (spec.parent != 0) {
    const WindowRecord* parent = find(spec.parent);
    if (!parent || parent->isNativeControl()) return 0;  // an edit holds no children
  }
  WindowRecord& window = addRecord(spec.parent, spec.rect);
  // Copied because a Create handler may destroy the window, after which the reference above
  // dangles.
  const WindowHandle handle = window.handle;
  window.caption = spec.caption;
  window.topmost = spec.topmost;
  if (spec.proc) window.proc = std::make_shared<const WindowProc>(spec.proc);
  window.surface = std::make_unique<BackingSurface>(spec.rect.width, spec.rect.height);
  // Comes before Create because the handler may already show, move or caption the window, and
  // those calls reach the native hooks.
  nativeCreate(window);
  // The window is shown only after its creation handler ran, and a handler
  // answering -1 cancels the creation.
  const std::intptr_t result = sendMessage(handle, msg::Create, 0, 0);
  if (!find(handle)) return 0;
  // Without a procedure the default one answers 0, so creation goes on.
  if (result == -1) {
    destroyWindow(handle);
    return 0;
  }
  if (spec.visible) showWindow(handle, true);
  return handle;
}

// For a window A with child B the order is A Destroy, B Destroy, B NcDestroy, B's record gone, A
// NcDestroy, A's record gone. Any of these handlers may destroy further windows, so no record
// pointer is kept across a message.
void WindowTree::destroyWindow(WindowHandle handle) {
  requireUi("destroyWindow");
  WindowRecord* window = find(handle);
  if (!window || window->destroying) return;
  // Set before the first message, so a handler that destroys the same window again returns at once
  // and Destroy is sent only once.
  window->destroying = true;
  sendMessage(handle, msg::Destroy, 0, 0);
  // A procedure may destroy children itself, so each one is looked up afresh.
  if (WindowRecord* still = find(handle)) {
    // A copy, because each destroyed child erases itself from the parent's own list during the
    // loop.
    const std::vector<WindowHandle> children = still->children;
    for (WindowHandle child : children) destroyWindow(child);
  }
  sendMessage(handle, msg::NcDestroy, 0, 0);
  if (WindowRecord* still = find(handle)) tearDown(*still);
  // Messages still queued for it are dropped when dispatched: handles are never reused.
}

void WindowTree::tearDown(WindowRecord& window) {
  // Children created while the window was being destroyed go with it.
  for (;;) {
    // The search starts over after each destruction, since that changes the list. Children already
    // being destroyed are passed over: destroyWindow would return at once for them and this loop
    // would never end.
    auto alive = std::find_if(window.children.begin(), window.children.end(),
                              [&](WindowHandle child) { return find(child) && !find(child)->destroying; });
    if (alive == window.children.end()) break;
    destroyWindow(*alive);
  }
  // This happens when a child's handler destroys its parent. With parent 0, the child's own
  // tearDown later finds no list to leave.
  for (WindowHandle child : window.children)
    if (WindowRecord* c = find(child)) c->parent = 0;  // still being destroyed further up the stack
  if (WindowRecord* p = find(window.parent)) std::erase(p->children, window.handle);
  nativeDestroy(window);
  records_.erase(window.handle);
}

// --- Procedures and messages ----------------------------------------------------

bool WindowTree::isWindow(WindowHandle window) const {
  requireUi("isWindow");
  return find(window) != nullptr;
}

// Returns a copy of the replaced procedure, empty if the default one was in use or the window is
// unknown. An empty argument brings the default back.
WindowProc WindowTree::setWindowProc(WindowHandle handle, WindowProc proc) {
  requireUi("setWindowProc");
  WindowRecord* window = find(handle);
  if (!window) return {};
  WindowProc previous = window->proc ? *window->proc : WindowProc{};
  window->proc = proc ? std::make_shared<const WindowProc>(std::move(proc)) : nullptr;
  return previous;
}

std::intptr_t WindowTree::sendMessage(WindowHandle handle, std::uint32_t message, std::uintptr_t wParam,
                                      std::intptr_t lParam) {
  requireUi("sendMessage");
  WindowRecord* window = find(handle);
  if (!window) return 0;
  // Counted before the call, because the handler may erase the record.
  if (message == msg::Paint) ++window->paints;
  const std::shared_ptr<const WindowProc> proc = window->proc;
  if (!proc) return defaultWindowProc(handle, message, wParam, lParam);
  return (*proc)(handle, message, wParam, lParam);
}

// A procedure that keeps msg::Close to itself prevents the destruction done here.
std::intptr_t WindowTree::defaultWindowProc(WindowHandle handle, std::uint32_t message, std::uintptr_t,
                                            std::intptr_t) {
  requireUi("defaultWindowProc");
  if (message == msg::Close) destroyWindow(handle);
  return 0;
}

}  // namespace gb::platform
