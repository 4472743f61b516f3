#pragma once
// A picture server whose answers wait until the test releases them by game
// id ("/pic/<id>.png"), so a test can stop a fill at any tile.
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>

#include "support/local_server.h"

namespace gb::test {

class HeldPictures {
 public:
  HeldPictures()
      : server_([this](httplib::Server& s) {
          s.Get(R"(/pic/([^/]+)\.png)", [this](const httplib::Request& request, httplib::Response& r) {
            const std::string id = request.matches[1];
            std::unique_lock lock(mutex_);
            ++asked_;
            changed_.notify_all();
            changed_.wait(lock, [&] { return open_ || released_.count(id) > 0; });
            ++answered_;
            // An empty body is kept by no cache, so every fill asks again.
            r.set_content("", "image/png");
          });
        }) {}
  ~HeldPictures() { releaseAll(); }
  HeldPictures(const HeldPictures&) = delete;
  HeldPictures& operator=(const HeldPictures&) = delete;

  // The icon base for makeGames: "<base>/<id>.png".
  std::string base() { return server_.url("/pic"); }
  void release(const std::string& id) {
    std::lock_guard lock(mutex_);
    released_.insert(id);
    changed_.notify_all();
  }
  void releaseAll() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  int asked() const {
    std::lock_guard lock(mutex_);
    return asked_;
  }
  int answered() const {
    std::lock_guard lock(mutex_);
    return answered_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::set<std::string> released_;
  bool open_ = false;
  int asked_ = 0, answered_ = 0;
  LocalServer server_;
};

}  // namespace gb::test
