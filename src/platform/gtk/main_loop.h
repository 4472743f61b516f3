#pragma once
// The GLib main loop as the program's message loop: running and quitting it,
// handing work to the user-interface thread, and waiting while dispatching.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

typedef struct _GMainLoop GMainLoop;

namespace gb::platform {

class MainLoop {
 public:
  // The calling thread becomes the user-interface thread.
  MainLoop();
  ~MainLoop();
  MainLoop(const MainLoop&) = delete;
  MainLoop& operator=(const MainLoop&) = delete;

  // Runs until quit(); a quit that came before run() makes it return at once.
  int run();
  void quit(int exitCode);
  bool isUiThread() const { return std::this_thread::get_id() == uiThread_; }

  void invoke(const std::function<void()>& call);
  bool waitDispatching(const std::function<bool()>& done, int idleLimitMs);
  void wake();

  // Runs call later on the user-interface thread, after everything queued
  // before it; thread-safe.
  void post(std::function<void()> call);

 private:
  static int runOnePosted(void* self);
  bool waitOnWorker(const std::function<bool()>& done, int idleLimitMs);

  std::thread::id uiThread_;
  GMainLoop* loop_ = nullptr;
  bool quitRequested_ = false;
  int exitCode_ = 0;

  std::mutex postedMutex_;
  std::deque<std::function<void()>> posted_;
  bool postedScheduled_ = false;
  unsigned postedSource_ = 0;

  // Waits of threads other than the user-interface thread end on wake().
  std::mutex wakeMutex_;
  std::condition_variable wakeCondition_;
  std::uint64_t wakeCount_ = 0;
};

}  // namespace gb::platform
