// The headless backend's loop, threads and window records. Edits, timers, the
// recorded shell services and the test hooks are in headless_services.cpp.
#include "platform/headless/headless_backend.h"

#include <algorithm>
#include <exception>

namespace gb::platform {

struct HeadlessBackend::Invocation {
  std::function<void()> call;
  bool done = false;  // guarded by mutex_
  std::exception_ptr error;
};

namespace {
using Clock = std::chrono::steady_clock;

// Calls that run window procedures hop to the UI thread when made elsewhere,
// so a procedure never runs beside the loop.
template <typename Result, typename Call>
Result onUiThread(Backend& backend, Call&& call) {
  if (backend.isUiThread()) return call();
  Result result{};
  backend.invokeOnUiThread([&] { result = call(); });
  return result;
}
}  // namespace

HeadlessBackend::HeadlessBackend() : uiThread_(std::this_thread::get_id()) {}

HeadlessBackend::~HeadlessBackend() = default;

// --- Loop and threads ------------------------------------------------------------

void HeadlessBackend::notifyLocked() {
  ++changeSerial_;
  changed_.notify_all();
}

bool HeadlessBackend::dispatchOne() {
  std::unique_lock lock(mutex_);
  if (!queue_.empty()) {
    Event event = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    if (event.invocation) {
      runInvocation(*event.invocation);
    } else {
      // A message for a window destroyed meanwhile is dropped by sendMessage.
      const Posted& p = *event.posted;
      sendMessage(p.window, p.message, p.wParam, p.lParam);
    }
    return true;
  }
  for (auto& [handle, window] : windows_) {
    if (window.paintPending && window.visible) {
      window.paintPending = false;
      WindowHandle target = handle;
      lock.unlock();
      sendMessage(target, msg::Paint, 0, 0);
      return true;
    }
  }
  return false;
}

void HeadlessBackend::runInvocation(Invocation& invocation) {
  std::exception_ptr error;
  try {
    invocation.call();
  } catch (...) {
    error = std::current_exception();
  }
  std::lock_guard lock(mutex_);
  invocation.error = error;
  invocation.done = true;
  changed_.notify_all();
}

int HeadlessBackend::run() {
  {
    std::lock_guard lock(mutex_);
    uiThread_ = std::this_thread::get_id();
  }
  for (;;) {
    std::uint64_t seen;
    {
      std::lock_guard lock(mutex_);
      if (quitCode_) {
        int code = *quitCode_;
        quitCode_.reset();
        return code;
      }
      seen = changeSerial_;
    }
    if (dispatchOne()) continue;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return changeSerial_ != seen; });
  }
}

void HeadlessBackend::quit(int exitCode) {
  std::lock_guard lock(mutex_);
  quitCode_ = exitCode;
  notifyLocked();
}

bool HeadlessBackend::isUiThread() const {
  std::lock_guard lock(mutex_);
  return std::this_thread::get_id() == uiThread_;
}

void HeadlessBackend::invokeOnUiThread(const std::function<void()>& call) {
  if (isUiThread()) {
    call();
    return;
  }
  auto invocation = std::make_shared<Invocation>();
  invocation->call = call;
  std::unique_lock lock(mutex_);
  queue_.push_back(Event{std::nullopt, invocation});
  notifyLocked();
  changed_.wait(lock, [&] { return invocation->done; });
  if (invocation->error) std::rethrow_exception(invocation->error);
}

bool HeadlessBackend::waitDispatching(const std::function<bool()>& done, int idleLimitMs) {
  const auto limit = std::chrono::milliseconds(std::max(0, idleLimitMs));
  auto deadline = Clock::now() + limit;
  for (;;) {
    if (done()) return true;
    std::uint64_t seen;
    {
      std::lock_guard lock(mutex_);
      seen = changeSerial_;
    }
    if (dispatchOne()) {
      deadline = Clock::now() + limit;
      continue;
    }
    std::unique_lock lock(mutex_);
    if (!changed_.wait_until(lock, deadline, [&] { return changeSerial_ != seen; })) {
      lock.unlock();
      return done();
    }
  }
}

void HeadlessBackend::wake() {
  std::lock_guard lock(mutex_);
  notifyLocked();
}

// --- Window records ------------------------------------------------------------------

HeadlessBackend::Window* HeadlessBackend::find(WindowHandle window) {
  auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : &it->second;
}

const HeadlessBackend::Window* HeadlessBackend::find(WindowHandle window) const {
  auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : &it->second;
}

Rect HeadlessBackend::screenRectOf(const Window& window) const {
  Rect rect = window.rect;
  for (const Window* p = find(window.parent); p; p = find(p->parent)) {
    rect.left += p->rect.left;
    rect.top += p->rect.top;
  }
  return rect;
}

void HeadlessBackend::markForPaint(Window& window) {
  window.paintPending = true;
  notifyLocked();
}

namespace {
cairo_surface_t* newSurface(const Rect& rect) {
  return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(0, rect.width), std::max(0, rect.height));
}
}  // namespace

WindowHandle HeadlessBackend::newWindowLocked(const std::string& caption, const Rect& rect, WindowHandle parent) {
  WindowHandle handle = nextHandle_++;
  Window& window = windows_[handle];
  window.handle = handle;
  window.parent = parent;
  window.caption = caption;
  window.rect = rect;
  window.surface.reset(newSurface(rect));
  if (Window* p = find(parent)) p->children.push_back(handle);
  return handle;
}

WindowHandle HeadlessBackend::createWindow(const WindowSpec& spec) {
  if (!isUiThread()) return onUiThread<WindowHandle>(*this, [&] { return createWindow(spec); });
  WindowHandle handle;
  {
    std::lock_guard lock(mutex_);
    if (spec.parent != 0 && !find(spec.parent)) return 0;
    handle = newWindowLocked(spec.caption, spec.rect, spec.parent);
    Window& window = *find(handle);
    window.topmost = spec.topmost;
    window.proc = spec.proc ? spec.proc
                            : [this](WindowHandle w, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) {
                                return defaultWindowProc(w, m, wp, lp);
                              };
  }
  // As on other desktops, the window is shown only after its creation handler
  // ran, and a handler answering -1 cancels the creation.
  std::intptr_t result = sendMessage(handle, msg::Create, 0, 0);
  if (!isWindow(handle)) return 0;
  if (result == -1) {
    destroyWindow(handle);
    return 0;
  }
  if (spec.visible) showWindow(handle, true);
  return handle;
}

void HeadlessBackend::destroyWindow(WindowHandle window) {
  if (!isUiThread()) {
    invokeOnUiThread([&] { destroyWindow(window); });
    return;
  }
  {
    std::lock_guard lock(mutex_);
    Window* w = find(window);
    if (!w || w->destroying) return;
    w->destroying = true;
    if (focused_ == window) focused_ = 0;
  }
  sendMessage(window, msg::Destroy, 0, 0);
  for (WindowHandle child : children(window)) destroyWindow(child);
  sendMessage(window, msg::NcDestroy, 0, 0);
  std::lock_guard lock(mutex_);
  Window* w = find(window);
  if (!w) return;
  if (Window* p = find(w->parent)) std::erase(p->children, window);
  // Children created during the destruction are orphaned into top-level windows.
  for (WindowHandle child : w->children)
    if (Window* c = find(child)) c->parent = 0;
  std::erase_if(timers_, [&](const auto& entry) { return entry.first.first == window; });
  windows_.erase(window);
  // Messages still queued for it are dropped when dispatched: handles are never reused.
}

bool HeadlessBackend::isWindow(WindowHandle window) const {
  std::lock_guard lock(mutex_);
  return find(window) != nullptr;
}

WindowProc HeadlessBackend::setWindowProc(WindowHandle window, WindowProc proc) {
  std::lock_guard lock(mutex_);
  Window* w = find(window);
  if (!w) return {};
  std::swap(w->proc, proc);
  return proc;
}

std::intptr_t HeadlessBackend::sendMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                           std::intptr_t lParam) {
  if (!isUiThread())
    return onUiThread<std::intptr_t>(*this, [&] { return sendMessage(window, message, wParam, lParam); });
  WindowProc proc;
  {
    std::lock_guard lock(mutex_);
    Window* w = find(window);
    if (!w) return 0;
    proc = w->proc;  // a copy: the procedure may replace itself or destroy the window
    if (message == msg::Paint) ++w->paints;
  }
  return proc ? proc(window, message, wParam, lParam) : 0;
}

void HeadlessBackend::postMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                  std::intptr_t lParam) {
  std::lock_guard lock(mutex_);
  if (!find(window)) return;
  queue_.push_back(Event{Posted{window, message, wParam, lParam}, nullptr});
  notifyLocked();
}

std::intptr_t HeadlessBackend::defaultWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t,
                                                 std::intptr_t) {
  if (message == msg::Close) destroyWindow(window);
  return 0;
}

void HeadlessBackend::setCaption(WindowHandle window, const std::string& caption) {
  std::lock_guard lock(mutex_);
  if (Window* w = find(window)) w->caption = caption;
}

std::string HeadlessBackend::caption(WindowHandle window) const {
  std::lock_guard lock(mutex_);
  const Window* w = find(window);
  return w ? w->caption : std::string();
}

void HeadlessBackend::showWindow(WindowHandle window, bool visible) {
  std::lock_guard lock(mutex_);
  Window* w = find(window);
  if (!w) return;
  if (visible) {
    w->minimized = false;
    if (!w->visible) {
      w->visible = true;
      markForPaint(*w);
    }
  } else {
    w->visible = false;
  }
}

bool HeadlessBackend::isVisible(WindowHandle window) const {
  std::lock_guard lock(mutex_);
  const Window* w = find(window);
  return w && w->visible;
}

void HeadlessBackend::moveWindow(WindowHandle window, const Rect& rect, bool repaint) {
  if (!isUiThread()) {
    invokeOnUiThread([&] { moveWindow(window, rect, repaint); });
    return;
  }
  bool resized;
  {
    std::lock_guard lock(mutex_);
    Window* w = find(window);
    if (!w) return;
    resized = w->rect.width != rect.width || w->rect.height != rect.height;
    w->rect = rect;
    // A new surface starts blank, so a resized window is painted again even
    // when the caller asked for no repaint.
    if (resized) w->surface.reset(newSurface(rect));
    if (resized || repaint) markForPaint(*w);
  }
  if (resized) sendMessage(window, msg::Size, 0, msg::pointParam(rect.width, rect.height));
}

Rect HeadlessBackend::windowRect(WindowHandle window) const {
  std::lock_guard lock(mutex_);
  const Window* w = find(window);
  return w ? screenRectOf(*w) : Rect{};
}

void HeadlessBackend::setParent(WindowHandle child, WindowHandle parent) {
  std::lock_guard lock(mutex_);
  Window* c = find(child);
  if (!c || (parent != 0 && !find(parent))) return;
  // A window cannot become a child of itself or of its own descendant.
  for (const Window* p = find(parent); p; p = find(p->parent))
    if (p->handle == child) return;
  if (Window* old = find(c->parent)) std::erase(old->children, child);
  c->parent = parent;
  if (Window* p = find(parent)) p->children.push_back(child);
}

WindowHandle HeadlessBackend::parent(WindowHandle window) const {
  std::lock_guard lock(mutex_);
  const Window* w = find(window);
  return w ? w->parent : 0;
}

void HeadlessBackend::setTopmost(WindowHandle window, bool topmost) {
  std::lock_guard lock(mutex_);
  if (Window* w = find(window)) w->topmost = topmost;
}

void HeadlessBackend::minimizeWindow(WindowHandle window) {
  std::lock_guard lock(mutex_);
  if (Window* w = find(window)) w->minimized = true;
}

void HeadlessBackend::focusWindow(WindowHandle window) {
  if (!isUiThread()) {
    invokeOnUiThread([&] { focusWindow(window); });
    return;
  }
  WindowHandle previous;
  {
    std::lock_guard lock(mutex_);
    if (!find(window) || focused_ == window) return;
    previous = focused_;
    focused_ = window;
  }
  if (previous) sendMessage(previous, msg::KillFocus, window, 0);
  sendMessage(window, msg::SetFocus, previous, 0);
}

// --- Painting ---------------------------------------------------------------------------

cairo_surface_t* HeadlessBackend::surface(WindowHandle window) {
  std::lock_guard lock(mutex_);
  Window* w = find(window);
  return w ? w->surface.get() : nullptr;
}

void HeadlessBackend::present(WindowHandle window, const Rect& area) {
  std::lock_guard lock(mutex_);
  const Window* w = find(window);
  if (!w) return;
  int left = std::max(0, area.left), top = std::max(0, area.top);
  int right = std::min(w->rect.width, area.left + area.width);
  int bottom = std::min(w->rect.height, area.top + area.height);
  if (right <= left || bottom <= top) return;
  presented_.push_back({window, Rect{left, top, right - left, bottom - top}});
}

void HeadlessBackend::invalidate(WindowHandle window) {
  std::lock_guard lock(mutex_);
  if (Window* w = find(window)) markForPaint(*w);
}

}  // namespace gb::platform
