#include "platform/gtk/main_loop.h"

#include <glib.h>

#include <chrono>
#include <exception>

namespace gb::platform {
namespace {
using Clock = std::chrono::steady_clock;

struct InvokeJob {
  const std::function<void()>* call = nullptr;
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  std::exception_ptr error;
};

gboolean runInvokeJob(gpointer data) {
  auto* job = static_cast<InvokeJob*>(data);
  try {
    (*job->call)();
  } catch (...) {
    job->error = std::current_exception();
  }
  {
    std::lock_guard lock(job->mutex);
    job->done = true;
  }
  job->finished.notify_one();
  return G_SOURCE_REMOVE;
}

// Attaches an idle source to the default context. Unlike
// g_main_context_invoke it never runs the call on the calling thread, even
// when the user-interface thread is not inside the loop at that moment.
// Returns the source's id.
guint attachIdle(GSourceFunc function, gpointer data, bool canRecurse) {
  GSource* source = g_idle_source_new();
  g_source_set_priority(source, G_PRIORITY_DEFAULT);
  g_source_set_can_recurse(source, canRecurse);
  g_source_set_callback(source, function, data, nullptr);
  guint id = g_source_attach(source, nullptr);
  g_source_unref(source);
  return id;
}

int millisecondsUntil(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}
}  // namespace

MainLoop::MainLoop() : uiThread_(std::this_thread::get_id()) {}

// Posted calls still queued are dropped with the loop.
MainLoop::~MainLoop() {
  std::lock_guard lock(postedMutex_);
  if (postedScheduled_) g_source_remove(postedSource_);
}

// A quit is consumed by the run() it ends, so the loop can be run again.
int MainLoop::run() {
  if (!quitRequested_) {
    GMainLoop* outer = loop_;
    loop_ = g_main_loop_new(nullptr, FALSE);
    g_main_loop_run(loop_);
    g_main_loop_unref(loop_);
    loop_ = outer;
  }
  quitRequested_ = false;
  return exitCode_;
}

void MainLoop::quit(int exitCode) {
  exitCode_ = exitCode;
  quitRequested_ = true;
  if (loop_) g_main_loop_quit(loop_);
}

void MainLoop::invoke(const std::function<void()>& call) {
  if (isUiThread()) {
    call();
    return;
  }
  InvokeJob job;
  job.call = &call;
  attachIdle(runInvokeJob, &job, false);
  std::unique_lock lock(job.mutex);
  job.finished.wait(lock, [&] { return job.done; });
  if (job.error) std::rethrow_exception(job.error);
}

bool MainLoop::waitDispatching(const std::function<bool()>& done, int idleLimitMs) {
  if (!isUiThread()) return waitOnWorker(done, idleLimitMs);
  auto limit = std::chrono::milliseconds(idleLimitMs);
  auto deadline = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() >= deadline) return false;
    // A time-out source bounds the blocking iteration; wake() interrupts it.
    bool expired = false;
    GSource* timeout = g_timeout_source_new(static_cast<guint>(millisecondsUntil(deadline) + 1));
    g_source_set_callback(
        timeout,
        [](gpointer flag) -> gboolean {
          *static_cast<bool*>(flag) = true;
          return G_SOURCE_REMOVE;
        },
        &expired, nullptr);
    g_source_attach(timeout, nullptr);
    bool dispatched = g_main_context_iteration(nullptr, TRUE);
    g_source_destroy(timeout);
    g_source_unref(timeout);
    if (dispatched && !expired) deadline = Clock::now() + limit;
  }
  return true;
}

// Another thread has no messages of its own to dispatch: it only waits for
// done() or the limit, checking again at every wake().
bool MainLoop::waitOnWorker(const std::function<bool()>& done, int idleLimitMs) {
  auto deadline = Clock::now() + std::chrono::milliseconds(idleLimitMs);
  std::unique_lock lock(wakeMutex_);
  while (true) {
    std::uint64_t seen = wakeCount_;
    lock.unlock();
    if (done()) return true;
    lock.lock();
    if (!wakeCondition_.wait_until(lock, deadline, [&] { return wakeCount_ != seen; })) {
      lock.unlock();
      return done();
    }
  }
}

void MainLoop::wake() {
  {
    std::lock_guard lock(wakeMutex_);
    ++wakeCount_;
  }
  wakeCondition_.notify_all();
  g_main_context_wakeup(nullptr);
}

void MainLoop::post(std::function<void()> call) {
  std::lock_guard lock(postedMutex_);
  posted_.push_back(std::move(call));
  if (postedScheduled_) return;
  postedScheduled_ = true;
  // One call per dispatch, in order; the source may recurse so that a posted
  // call waiting inside a nested loop still lets the later ones run.
  postedSource_ = attachIdle(&MainLoop::runOnePosted, this, true);
}

int MainLoop::runOnePosted(void* data) {
  auto* self = static_cast<MainLoop*>(data);
  std::function<void()> call;
  {
    std::lock_guard lock(self->postedMutex_);
    if (self->posted_.empty()) {
      self->postedScheduled_ = false;
      return G_SOURCE_REMOVE;
    }
    call = std::move(self->posted_.front());
    self->posted_.pop_front();
  }
  call();
  return G_SOURCE_CONTINUE;
}

}  // namespace gb::platform
