// The headless backend's loop, threads and native hooks. Edits, timers, the
// recorded shell services and the test hooks are in headless_services.cpp.
#include "platform/headless/headless_backend.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace gb::platform {

struct HeadlessBackend::Invocation {
  std::function<void()> call;
  bool done = false;  // guarded by mutex_
  std::exception_ptr error;
};

namespace {
using Clock = std::chrono::steady_clock;
}  // namespace

HeadlessBackend::HeadlessBackend() : uiThread_(std::this_thread::get_id()) {}

HeadlessBackend::~HeadlessBackend() { dropAllRecords(); }

// --- Loop and threads ------------------------------------------------------------

void HeadlessBackend::notifyLocked() {
  ++changeSerial_;
  changed_.notify_all();
}

void HeadlessBackend::notify() {
  std::lock_guard lock(mutex_);
  notifyLocked();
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
  lock.unlock();
  const WindowHandle due = nextDuePaint();
  return due != 0 && deliverPaint(due);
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

// On the UI thread the wait dispatches; any other thread has nothing of its
// own to dispatch and only waits for done() or the limit, checking again at
// every wake() or post.
bool HeadlessBackend::waitDispatching(const std::function<bool()>& done, int idleLimitMs) {
  const bool dispatching = isUiThread();
  const auto limit = std::chrono::milliseconds(std::max(0, idleLimitMs));
  auto deadline = Clock::now() + limit;
  for (;;) {
    if (done()) return true;
    std::uint64_t seen;
    {
      std::lock_guard lock(mutex_);
      seen = changeSerial_;
    }
    if (dispatching && dispatchOne()) {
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

void HeadlessBackend::wake() { notify(); }

void HeadlessBackend::postMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                  std::intptr_t lParam) {
  // The window is looked up when the message is dispatched, on the UI thread.
  std::lock_guard lock(mutex_);
  queue_.push_back(Event{Posted{window, message, wParam, lParam}, nullptr});
  notifyLocked();
}

// --- Native hooks ----------------------------------------------------------------------

void HeadlessBackend::nativeCreate(WindowRecord& window) { window.native = std::make_unique<Recorded>(); }

void HeadlessBackend::nativeDestroy(WindowRecord& window) {
  if (focused_ == window.handle) focused_ = 0;
  if (activeTopLevel_ == window.handle) activeTopLevel_ = 0;
  std::erase_if(focusInside_, [&](const auto& entry) {
    return entry.first == window.handle || entry.second == window.handle;
  });
  std::erase_if(timers_, [&](const auto& entry) { return entry.first.first == window.handle; });
}

void HeadlessBackend::nativeShow(WindowRecord& window) {
  if (window.visible) comeBack(window);
}

// A minimised top-level window back on screen; its procedure hears it, as
// it heard the minimising.
void HeadlessBackend::comeBack(WindowRecord& window) {
  if (!std::exchange(recorded(window).minimized, false)) return;
  sendMessage(window.handle, msg::Size, msg::SizeRestored, msg::pointParam(window.rect.width, window.rect.height));
}

// Any thread may be waiting in run() or waitDispatching for something to do.
void HeadlessBackend::nativePaintDue(WindowRecord&) { notify(); }

// --- Top-level state -----------------------------------------------------------------------

void HeadlessBackend::minimizeWindow(WindowHandle window) {
  requireUi("minimizeWindow");
  WindowRecord* w = find(window);
  if (!w || recorded(*w).minimized) return;
  recorded(*w).minimized = true;
  sendMessage(window, msg::Size, msg::SizeMinimised, msg::pointParam(w->rect.width, w->rect.height));
}

// The keyboard focus belongs to a top-level window; focusing a child moves it
// inside that window only. SetFocus and KillFocus tell top-level windows when
// they gain and lose it (wParam: the other window). A minimised top-level
// window comes back, as the window system presents it.
void HeadlessBackend::focusWindow(WindowHandle window) {
  requireUi("focusWindow");
  WindowRecord* w = find(window);
  if (!w) return;
  focused_ = window;
  if (w->parent == 0) {
    comeBack(*w);
    if (!(w = find(window))) return;  // its procedure may have closed it
  }
  WindowHandle top = window;
  while (parent(top) != 0) top = parent(top);
  if (top != window)
    focusInside_[top] = window;
  else
    focusInside_.erase(top);  // no child keeps the keys
  if (w->parent != 0 || activeTopLevel_ == window) return;
  const WindowHandle previous = activeTopLevel_;
  activeTopLevel_ = window;
  if (previous) sendMessage(previous, msg::KillFocus, window, 0);
  sendMessage(window, msg::SetFocus, previous, 0);
}

WindowHandle HeadlessBackend::keyboardFocus(WindowHandle window) const {
  requireUi("keyboardFocus");
  if (!find(window)) return 0;
  WindowHandle top = window;
  while (parent(top) != 0) top = parent(top);
  const auto inside = focusInside_.find(top);
  if (inside == focusInside_.end()) return top;
  const WindowRecord* child = find(inside->second);
  return child && isShowing(*child) && parent(inside->second) != 0 ? inside->second : top;
}

// As a window manager does it: the window is moved over the screen, and
// back to where it was.
void HeadlessBackend::setFullScreen(WindowHandle window, bool fullScreen) {
  requireUi("setFullScreen");
  WindowRecord* w = find(window);
  if (!w || w->parent != 0 || w->isNativeControl()) return;
  std::optional<Rect>& before = recorded(*w).beforeFullScreen;
  if (fullScreen == before.has_value()) return;
  if (fullScreen) {
    before = w->rect;
    moveWindow(window, kScreen, true);
    return;
  }
  const Rect back = *before;
  before.reset();
  moveWindow(window, back, true);
}

void HeadlessBackend::present(WindowHandle window, const Rect& area) {
  requireUi("present");
  const WindowRecord* w = find(window);
  if (!w || w->isNativeControl()) return;
  int left = std::max(0, area.left), top = std::max(0, area.top);
  int right = std::min(w->rect.width, area.left + area.width);
  int bottom = std::min(w->rect.height, area.top + area.height);
  if (right <= left || bottom <= top) return;
  presented_.push_back({window, Rect{left, top, right - left, bottom - top}});
}

}  // namespace gb::platform
