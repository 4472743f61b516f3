#pragma once
// Real HTTP servers on 127.0.0.1 for tests, on free ports.
//
//   LocalServer site([](httplib::Server& s) {
//     s.Get("/x", [](const httplib::Request&, httplib::Response& r) { r.set_content("hi", "text/plain"); });
//   });
//   httpRequest(site.url("/x"));
//
// The routes are registered before the server starts (httplib's handler tables
// are not safe to change while it runs). The destructor stops the server and
// joins its thread; a handler that blocks must be released before then.
//
// SilentServer is a port that accepts connections and never answers, for
// time-out tests: the kernel completes the connection, nobody reads it.
#include <httplib.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace gb::test {

class LocalServer {
 public:
  using Routes = std::function<void(httplib::Server&)>;

  explicit LocalServer(const Routes& routes);
  // For an httplib::SSLServer or a server configured beforehand; scheme is
  // what address() and url() start with.
  LocalServer(std::unique_ptr<httplib::Server> server, const Routes& routes, std::string scheme = "http");
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:<port>", without a trailing slash.
  std::string address() const;
  // address() + path; path starts with "/".
  std::string url(const std::string& path) const;

 private:
  std::unique_ptr<httplib::Server> server_;
  std::string scheme_;
  std::thread thread_;
  int port_ = -1;
};

class SilentServer {
 public:
  SilentServer();
  ~SilentServer();
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  int port() const { return port_; }
  std::string address() const;

 private:
  int socket_ = -1;
  int port_ = -1;
};

}  // namespace gb::test
