/*
 * Runs a one-thread TCP server on the loopback address. The constructor binds and listens before
 * it starts the thread, so a client can connect as soon as it returns. The thread reads each
 * request up to the blank line after its headers, hands the request target to the reply function
 * and writes the result unchanged. The destructor raises a flag shared with the thread and joins
 * it.
 */
#include "support/raw_reply_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace gb::test {
namespace {

// The target of the request line "GET <target> HTTP/1.1".
std::string requestTarget(const std::string& request) {
  const std::size_t start = request.find(' ');
  if (start == std::string::npos) return {};
  const std::size_t end = request.find(' ', start + 1);
  // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, which leaves the 6 characters "/a?b=1".
  return request.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}

}  // namespace

RawReplyServer::RawReplyServer(Replies replies) : replies_(std::move(replies)) {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in where{};
  where.sin_family = AF_INET;
  where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof where;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&where), size) != 0 ||
      ::listen(listener_, 64) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&where), &size) != 0) {
    ADD_FAILURE() << "no free port on 127.0.0.1 for a raw reply server";
    return;
  }
  port_ = ntohs(where.sin_port);
  thread_ = std::thread([this] { serve(); });
}

RawReplyServer::RawReplyServer(std::string reply)
    : RawReplyServer([reply = std::move(reply)](const std::string&) { return reply; }) {}

RawReplyServer::~RawReplyServer() {
  // Set before the shutdown so that the woken thread sees it; the descriptor is closed only after
  // the join, since the thread uses it until then.
  stopping_ = true;
  if (listener_ >= 0) ::shutdown(listener_, SHUT_RDWR);  // wakes the poll below
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) ::close(listener_);
}

std::string RawReplyServer::address() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::string RawReplyServer::url() const { return address() + "/"; }

void RawReplyServer::serve() {
  while (!stopping_) {
    pollfd waiting{listener_, POLLIN, 0};
    if (::poll(&waiting, 1, 100) <= 0) continue;
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    ++connections_;
    std::string request;
    char buffer[4096];
    // Searches everything received so far, as the blank line may be split between reads. A client
    // that closes early still gets its partial request answered.
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t got = ::read(connection, buffer, sizeof buffer);
      if (got <= 0) break;
      request.append(buffer, static_cast<std::size_t>(got));
    }
    const std::string reply = replies_(requestTarget(request));
    for (std::size_t sent = 0; sent < reply.size();) {
      const ssize_t wrote = ::write(connection, reply.data() + sent, reply.size() - sent);
      if (wrote <= 0) break;
      sent += static_cast<std::size_t>(wrote);
    }
    ::close(connection);
  }
}

std::string rawResponse(const std::string& body, std::size_t statedLength, int status,
                        const std::string& contentType) {
  // A 10-byte body with statedLength 100 announces 100; with 0 it announces 10.
  return "HTTP/1.1 " + std::to_string(status) + " Answer\r\nContent-Type: " + contentType +
         "\r\nConnection: close\r\nContent-Length: " + std::to_string(std::max(statedLength, body.size())) +
         "\r\n\r\n" + body;
}

}  // namespace gb::test
