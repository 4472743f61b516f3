// Local test servers: an httplib server on its own thread, and a silent port.
#include "support/local_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

// <thread> brings the clocks; the full <chrono> does not compile with a GBK
// execution character set (it holds a micro sign).
#include <thread>

namespace gb::test {

LocalServer::LocalServer(const Routes& routes) : LocalServer(std::make_unique<httplib::Server>(), routes) {}

LocalServer::LocalServer(std::unique_ptr<httplib::Server> server, const Routes& routes, std::string scheme)
    : server_(std::move(server)), scheme_(std::move(scheme)) {
  // Short keep-alive waits let the destructor stop promptly after a client
  // that keeps its connection open.
  server_->set_keep_alive_timeout(1);
  if (routes) routes(*server_);
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) {
    ADD_FAILURE() << "no free port on 127.0.0.1 for a test server";
    return;
  }
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() is ignored until the loop runs, so wait for it here.
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!server_->is_running() && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalServer::~LocalServer() {
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string LocalServer::address() const { return scheme_ + "://127.0.0.1:" + std::to_string(port_); }

std::string LocalServer::url(const std::string& path) const { return address() + path; }

SilentServer::SilentServer() {
  socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in where{};
  where.sin_family = AF_INET;
  where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  where.sin_port = 0;
  socklen_t size = sizeof where;
  if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&where), size) != 0 || ::listen(socket_, 16) != 0 ||
      ::getsockname(socket_, reinterpret_cast<sockaddr*>(&where), &size) != 0) {
    ADD_FAILURE() << "no silent port on 127.0.0.1";
    return;
  }
  port_ = ntohs(where.sin_port);
}

SilentServer::~SilentServer() {
  if (socket_ >= 0) ::close(socket_);
}

std::string SilentServer::address() const { return "http://127.0.0.1:" + std::to_string(port_); }

}  // namespace gb::test
