#pragma once
// A server on 127.0.0.1 (port 0) that answers each connection with bytes of
// the test's choosing, written as they stand, then closes it: for answers no
// well-behaved server sends (a Content-Length longer than the body, a
// chunked body without its last chunk, no answer at all). Connections are
// served one after another; a reply of no bytes hangs up without a word.
//
//   RawReplyServer cut("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789");
//   RawReplyServer site([](const std::string& path) { return reply(path); });
#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace gb::test {

class RawReplyServer {
 public:
  // The reply to a request for path (path and query, as the request line has it).
  using Replies = std::function<std::string(const std::string& path)>;

  explicit RawReplyServer(Replies replies);
  // The same bytes for every request.
  explicit RawReplyServer(std::string reply);
  ~RawReplyServer();
  RawReplyServer(const RawReplyServer&) = delete;
  RawReplyServer& operator=(const RawReplyServer&) = delete;

  // "http://127.0.0.1:<port>", without a trailing slash.
  std::string address() const;
  // address() + "/".
  std::string url() const;
  // Connections accepted so far.
  int connections() const { return connections_.load(); }

 private:
  void serve();

  Replies replies_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<int> connections_{0};
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

// A response of the given status and body whose Content-Length states
// statedLength bytes (the body's own length when it is below that).
std::string rawResponse(const std::string& body, std::size_t statedLength, int status = 200,
                        const std::string& contentType = "text/html");

}  // namespace gb::test
