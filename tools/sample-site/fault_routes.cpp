#include "fault_routes.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string>

namespace gb::sample {
namespace {

struct Endpoint {
  std::string address;
  int port = -1;
};

bool endpointOf(int fd, bool peer, Endpoint& out) {
  sockaddr_in addr{};
  socklen_t length = sizeof addr;
  int rc = peer ? getpeername(fd, reinterpret_cast<sockaddr*>(&addr), &length)
                : getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
  if (rc != 0 || addr.sin_family != AF_INET) return false;
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &addr.sin_addr, text, sizeof text);
  out.address = text;
  out.port = ntohs(addr.sin_port);
  return true;
}

// Closes the connection on fd with a reset. The library shuts a socket down
// (an orderly end) before closing it, so the connection is taken away from
// the descriptor first: a second descriptor keeps it, the library's number is
// pointed at a fresh unconnected socket (which the library then closes), and
// the last close of the connection, with lingering on and a time of zero,
// sends the reset.
void resetConnection(int fd) {
  if (fd < 0) return;
  int kept = dup(fd);
  int placeholder = socket(AF_INET, SOCK_STREAM, 0);
  if (kept < 0 || placeholder < 0 || dup2(placeholder, fd) < 0) {
    if (kept >= 0) close(kept);
    if (placeholder >= 0) close(placeholder);
    return;
  }
  close(placeholder);
  linger hard{1, 0};
  setsockopt(kept, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
  close(kept);
}

}  // namespace

bool StopSignal::waitFor(int ms) {
  std::unique_lock lock(mutex_);
  return !changed_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return raised_.load(); });
}

void StopSignal::waitUntilStopped() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return raised_.load(); });
}

void StopSignal::raise() {
  {
    std::lock_guard lock(mutex_);
    raised_ = true;
  }
  changed_.notify_all();
}

// Finding a request's socket and taking it over happen under this lock, so
// that no other fault's scan of the descriptors (whose directory handle may
// get the very number) runs while a descriptor is being replaced.
std::mutex& descriptorLock() {
  static std::mutex lock;
  return lock;
}

// The server library does not hand its sockets to handlers, so the socket is
// found by its two endpoints among the process's open descriptors. Only its
// options are touched; the library still closes it.
int requestSocket(const httplib::Request& request) {
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return -1;
  int found = -1;
  while (dirent* entry = readdir(dir)) {
    int fd = std::atoi(entry->d_name);
    if (fd <= 2) continue;
    Endpoint local, peer;
    if (!endpointOf(fd, false, local) || !endpointOf(fd, true, peer)) continue;
    if (peer.port != request.remote_port || peer.address != request.remote_addr) continue;
    if (request.local_port > 0 && local.port != request.local_port) continue;
    found = fd;
    break;
  }
  closedir(dir);
  return found;
}

void answerHang(const httplib::Request& request, httplib::Response& response, StopSignal& stop) {
  stop.waitUntilStopped();
  std::lock_guard lock(descriptorLock());
  int fd = requestSocket(request);
  if (fd >= 0) shutdown(fd, SHUT_RDWR);
  response.status = 503;
}

void answerReset(const httplib::Request& request, httplib::Response& response, StopSignal& stop) {
  std::string remoteAddress = request.remote_addr;
  int remotePort = request.remote_port, localPort = request.local_port;
  response.set_content_provider(
      1 << 20, "text/html; charset=gbk",
      [remoteAddress, remotePort, localPort, &stop](std::size_t offset, std::size_t, httplib::DataSink& sink) {
        if (offset == 0) {
          std::string part = "<html><head><title>reset</title></head><body>\r\n";
          part.resize(64 * 1024, 'x');
          return sink.write(part.data(), part.size());
        }
        // Give the client time to read what came, then reset the connection.
        stop.waitFor(100);
        httplib::Request same;
        same.remote_addr = remoteAddress;
        same.remote_port = remotePort;
        same.local_port = localPort;
        std::lock_guard lock(descriptorLock());
        resetConnection(requestSocket(same));
        return false;
      });
}

void answerHugeBody(httplib::Response& response, std::size_t mebibytes, StopSignal& stop) {
  static const std::string line = "<p>0123456789 abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ filler</p>\r\n";
  response.set_content_provider(
      mebibytes << 20, "text/html; charset=gbk",
      [&stop](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        if (stop.raised()) return false;
        std::string chunk(std::min<std::size_t>(length, 64 * 1024), '\0');
        for (std::size_t i = 0; i < chunk.size(); ++i) chunk[i] = line[(offset + i) % line.size()];
        return sink.write(chunk.data(), chunk.size());
      });
}

std::string breakGbk(std::string page) {
  // Before every name: a byte GBK never uses and a lead byte whose follower
  // cannot end a character; at the very end a lone lead byte.
  const std::string marker = "<span class=\"txt\">";
  for (std::size_t at = page.find(marker); at != std::string::npos; at = page.find(marker, at)) {
    at += marker.size();
    page.insert(at, "\xFF\x81\x7F");
  }
  return page + "\xB0";
}

}  // namespace gb::sample
