#include "app/data_root_claim.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace gb {
namespace {

constexpr const char* kLockName = "gamebox.lock";
constexpr const char* kSocketName = "gamebox.sock";
constexpr char kRequest[] = "present\n";
constexpr char kReply[] = "ok\n";
constexpr int kReplyWaitMs = 1000;

void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// The abstract name for a root whose socket path does not fit an address:
// per user, and per root through a hash of its absolute path.
std::string abstractNameFor(const std::filesystem::path& root) {
  std::error_code ignored;
  std::string key = std::filesystem::weakly_canonical(root, ignored).string();
  if (key.empty()) key = std::filesystem::absolute(root, ignored).lexically_normal().string();
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : key) hash = (hash ^ c) * 1099511628211ull;
  char name[64];
  std::snprintf(name, sizeof name, "gamebox-%u-%016llx", static_cast<unsigned>(::getuid()),
                static_cast<unsigned long long>(hash));
  return name;
}

struct SocketAddress {
  sockaddr_un address{};
  socklen_t length = 0;
};

SocketAddress socketAddress(const std::filesystem::path& file, const std::string& abstractName) {
  SocketAddress result;
  result.address.sun_family = AF_UNIX;
  if (!file.empty()) {
    std::memcpy(result.address.sun_path, file.c_str(), file.native().size() + 1);
    result.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + file.native().size() + 1);
  } else {
    // A leading NUL puts the name in the abstract namespace: no file at all.
    std::memcpy(result.address.sun_path + 1, abstractName.data(), abstractName.size());
    result.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + abstractName.size());
  }
  return result;
}

void setReceiveTimeout(int fd, int milliseconds) {
  timeval limit{milliseconds / 1000, (milliseconds % 1000) * 1000};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
}

// Asks the copy listening at the address to show itself; true once it said so.
bool askToPresent(const SocketAddress& where) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool answered = false;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&where.address), where.length) == 0 &&
      ::send(fd, kRequest, sizeof kRequest - 1, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof kRequest - 1)) {
    setReceiveTimeout(fd, kReplyWaitMs);
    char reply[8] = {};
    answered = ::recv(fd, reply, sizeof reply, 0) >= 2 && std::strncmp(reply, kReply, 2) == 0;
  }
  ::close(fd);
  return answered;
}

// Answers one connection; true when it was a request to show the window.
bool answerRequest(int listenFd) {
  int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return false;
  setReceiveTimeout(fd, kReplyWaitMs);
  char request[sizeof kRequest] = {};
  bool asked = ::recv(fd, request, sizeof request - 1, 0) > 0 && std::strcmp(request, kRequest) == 0;
  if (asked) asked = ::send(fd, kReply, sizeof kReply - 1, MSG_NOSIGNAL) > 0;
  ::close(fd);
  return asked;
}

}  // namespace

DataRootClaim DataRootClaim::claim(const std::filesystem::path& root, int patienceMs) {
  DataRootClaim result;
  std::error_code ignored;
  std::filesystem::create_directories(root, ignored);
  std::filesystem::path socketFile = root / kSocketName;
  if (socketFile.native().size() < sizeof(sockaddr_un::sun_path)) {
    result.socketFile_ = socketFile;
  } else {
    result.abstractName_ = abstractNameFor(root);
  }
  // Close-on-exec: a web process or an opener started later must not keep
  // the root locked after this copy ends.
  result.lockFd_ = ::open((root / kLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (result.lockFd_ < 0) return result;

  SocketAddress where = socketAddress(result.socketFile_, result.abstractName_);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs);
  for (;;) {
    if (::flock(result.lockFd_, LOCK_EX | LOCK_NB) == 0) break;
    if (errno != EWOULDBLOCK) {
      closeFd(result.lockFd_);
      return result;
    }
    // The holder may not listen yet (still coming up) or any more (ending):
    // ask again, or take the lock once it is free.
    if (askToPresent(where)) {
      closeFd(result.lockFd_);
      result.outcome_ = Outcome::HandedOver;
      return result;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      closeFd(result.lockFd_);
      result.outcome_ = Outcome::Busy;
      return result;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }

  result.outcome_ = Outcome::Owner;
  // A socket file left by a copy that crashed is stale: only the lock holder
  // listens, and that is now this copy.
  if (!result.socketFile_.empty()) ::unlink(result.socketFile_.c_str());
  result.listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (result.listenFd_ >= 0 &&
      (::bind(result.listenFd_, reinterpret_cast<const sockaddr*>(&where.address), where.length) != 0 ||
       ::listen(result.listenFd_, 8) != 0)) {
    // Later starts then wait their patience out and report the root busy.
    closeFd(result.listenFd_);
  }
  return result;
}

DataRootClaim::DataRootClaim(DataRootClaim&& other) noexcept
    : outcome_(other.outcome_),
      lockFd_(std::exchange(other.lockFd_, -1)),
      listenFd_(std::exchange(other.listenFd_, -1)),
      socketFile_(std::move(other.socketFile_)),
      abstractName_(std::move(other.abstractName_)),
      listener_(std::move(other.listener_)) {
  stopPipe_[0] = std::exchange(other.stopPipe_[0], -1);
  stopPipe_[1] = std::exchange(other.stopPipe_[1], -1);
  other.outcome_ = Outcome::Unguarded;
}

DataRootClaim::~DataRootClaim() {
  stopServing();
  // The socket goes before the lock, so a start that takes the lock next
  // never finds this copy's socket file in its way.
  if (listenFd_ >= 0) {
    closeFd(listenFd_);
    if (!socketFile_.empty()) ::unlink(socketFile_.c_str());
  }
  closeFd(lockFd_);
}

void DataRootClaim::serve(std::function<void()> onPresent) {
  if (outcome_ != Outcome::Owner || listenFd_ < 0 || listener_.joinable()) return;
  if (::pipe2(stopPipe_, O_CLOEXEC) != 0) return;
  listener_ = std::thread([listenFd = listenFd_, stopFd = stopPipe_[0], onPresent = std::move(onPresent)] {
    for (;;) {
      pollfd watched[2] = {{listenFd, POLLIN, 0}, {stopFd, POLLIN, 0}};
      if (::poll(watched, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (watched[1].revents) return;
      if (watched[0].revents & POLLIN && answerRequest(listenFd)) onPresent();
    }
  });
}

void DataRootClaim::stopServing() {
  if (listener_.joinable()) {
    char stop = 1;
    [[maybe_unused]] ssize_t ignored = ::write(stopPipe_[1], &stop, 1);
    listener_.join();
  }
  closeFd(stopPipe_[0]);
  closeFd(stopPipe_[1]);
}

std::string DataRootClaim::socketName() const {
  return socketFile_.empty() ? "@" + abstractName_ : socketFile_.string();
}

}  // namespace gb
