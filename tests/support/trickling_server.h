#pragma once
// A server on 127.0.0.1 that answers every GET with 200 and then one byte
// every 20 ms, for as long as the client reads: a request to it never ends by
// itself before its time-out. It counts the answers begun and the clients that
// hung up, so a test can see a transfer aborted.
#include <atomic>
#include <string>
#include <thread>

#include "support/local_server.h"

namespace gb::test {

class TricklingServer {
 public:
  std::string address() const { return server_.address(); }
  std::string url(const std::string& path) const { return server_.url(path); }
  int answersBegun() const { return begun_.load(); }
  int bytesSent() const { return sent_.load(); }
  int clientsHungUp() const { return hungUp_.load(); }

 private:
  std::atomic<int> begun_{0}, sent_{0}, hungUp_{0};
  LocalServer server_{[this](httplib::Server& s) {
    s.Get(R"(/.*)", [this](const httplib::Request&, httplib::Response& r) {
      ++begun_;
      r.set_chunked_content_provider("text/html", [this](std::size_t, httplib::DataSink& sink) {
        if (!sink.is_writable() || !sink.write("x", 1)) {
          ++hungUp_;
          return false;
        }
        ++sent_;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return true;
      });
    });
  }};
};

}  // namespace gb::test
