#pragma once
// What a test server saw: each request's line, headers and body, recorded
// from the server's threads and read by the test.
#include <httplib.h>

#include <mutex>
#include <string>
#include <vector>

namespace gb::test {

struct SeenRequest {
  std::string method, target, version, body;
  httplib::Headers headers;

  std::string header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string("(none)") : it->second;
  }
  std::size_t headerCount(const std::string& name) const { return headers.count(name); }
};

class ServerLog {
 public:
  void record(const httplib::Request& request) {
    std::lock_guard lock(mutex_);
    seen_.push_back({request.method, request.target, request.version, request.body, request.headers});
  }
  std::vector<SeenRequest> all() const {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  std::size_t count() const {
    std::lock_guard lock(mutex_);
    return seen_.size();
  }
  SeenRequest last() const {
    std::lock_guard lock(mutex_);
    return seen_.empty() ? SeenRequest{} : seen_.back();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<SeenRequest> seen_;
};

}  // namespace gb::test
