#include "app/data_root_claim.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace gb {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kLockName = "gamebox.lock";
constexpr const char* kSocketName = "gamebox.sock";
constexpr const char* kPrivateName = "plenvo-gamebox";
constexpr char kRequest[] = "present\n";
constexpr std::size_t kRequestSize = sizeof kRequest - 1;
constexpr char kReply[] = "ok\n";
constexpr int kReplyWaitMs = 1000;

void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

bool fitsAnAddress(const std::filesystem::path& file) {
  return !file.empty() && file.native().size() < sizeof(sockaddr_un::sun_path);
}

// A folder that only this user can enter: a real folder (not a link to one),
// this user's, with no rights for group or others.
bool isPrivate(const struct stat& folder) {
  return S_ISDIR(folder.st_mode) && folder.st_uid == ::geteuid() && (folder.st_mode & 077) == 0;
}

bool isPrivateFolder(const std::filesystem::path& folder) {
  struct stat seen {};
  return ::lstat(folder.c_str(), &seen) == 0 && isPrivate(seen);
}

// Makes folder with mode 0700, or checks the one that is there; a folder
// someone else made, or left open, is not taken over.
bool madePrivateFolder(const std::filesystem::path& folder) {
  const bool made = ::mkdir(folder.c_str(), 0700) == 0;
  if (!made && errno != EEXIST) return false;
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat seen {};
  bool good = ::fstat(fd, &seen) == 0;
  // The umask may have taken rights from the folder just made; never adds any.
  if (good && made && S_ISDIR(seen.st_mode) && seen.st_uid == ::geteuid() && (seen.st_mode & 0777) != 0700)
    good = ::fchmod(fd, 0700) == 0 && ::fstat(fd, &seen) == 0;
  ::close(fd);
  return good && isPrivate(seen);
}

// The private folder for sockets too long for their root: the first of the
// places that is private, made on the way; empty when none is.
std::filesystem::path privateSocketFolder(const SocketPlaces& places) {
  if (!places.runtimeFolder.empty() && places.runtimeFolder.is_absolute() &&
      isPrivateFolder(places.runtimeFolder)) {
    std::filesystem::path folder = places.runtimeFolder / kPrivateName;
    if (madePrivateFolder(folder)) return folder;
  }
  if (!places.sharedTemp.empty()) {
    std::filesystem::path folder =
        places.sharedTemp / (std::string(kPrivateName) + "-" + std::to_string(::geteuid()));
    if (madePrivateFolder(folder)) return folder;
  }
  return {};
}

// Where the socket of the root whose lock is open on lockFd lives.
std::filesystem::path socketFileFor(const std::filesystem::path& root, int lockFd, const SocketPlaces& places) {
  std::filesystem::path beside = root / kSocketName;
  if (fitsAnAddress(beside)) return beside;
  struct stat lock {};
  if (::fstat(lockFd, &lock) != 0) return {};
  std::filesystem::path folder = privateSocketFolder(places);
  if (folder.empty()) return {};
  char name[64];
  std::snprintf(name, sizeof name, "%llx-%llx.sock", static_cast<unsigned long long>(lock.st_dev),
                static_cast<unsigned long long>(lock.st_ino));
  std::filesystem::path file = folder / name;
  return fitsAnAddress(file) ? file : std::filesystem::path{};
}

struct SocketAddress {
  sockaddr_un address{};
  socklen_t length = 0;
};

SocketAddress socketAddress(const std::filesystem::path& file) {
  SocketAddress result;
  result.address.sun_family = AF_UNIX;
  std::memcpy(result.address.sun_path, file.c_str(), file.native().size() + 1);
  result.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + file.native().size() + 1);
  return result;
}

// Asks the copy listening at the address to show itself; true once it said so.
// A queue that is full, or a copy not listening yet, is a "not now".
bool askToPresent(const SocketAddress& where) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  bool answered = false;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&where.address), where.length) == 0 &&
      ::send(fd, kRequest, kRequestSize, MSG_NOSIGNAL) == static_cast<ssize_t>(kRequestSize)) {
    pollfd reply{fd, POLLIN, 0};
    char heard[8] = {};
    answered = ::poll(&reply, 1, kReplyWaitMs) == 1 && ::recv(fd, heard, sizeof heard, 0) >= 2 &&
               std::strncmp(heard, kReply, 2) == 0;
  }
  ::close(fd);
  return answered;
}

// One connection to the owner's socket, until it has said its request.
struct Caller {
  int fd = -1;
  Clock::time_point until;
  std::string heard;
};

enum class Heard { More, Request, Nothing };

// Reads what the caller sent so far: its whole request, more to come, or
// nothing of use (closed, an error, anything but the request).
Heard readCaller(Caller& caller) {
  char bytes[kRequestSize];
  ssize_t got = ::recv(caller.fd, bytes, kRequestSize - caller.heard.size(), MSG_DONTWAIT);
  if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return Heard::More;
  if (got <= 0) return Heard::Nothing;
  caller.heard.append(bytes, static_cast<std::size_t>(got));
  if (std::string_view(kRequest).substr(0, caller.heard.size()) != caller.heard) return Heard::Nothing;
  return caller.heard.size() == kRequestSize ? Heard::Request : Heard::More;
}

// The listener: every connection is kept beside the others until it has
// asked, or its time is out. Returns when stopFd is readable.
void serveCallers(int listenFd, int stopFd, const std::function<void()>& onPresent) {
  std::vector<Caller> callers;
  std::vector<pollfd> watched;
  for (;;) {
    watched.assign({{listenFd, POLLIN, 0}, {stopFd, POLLIN, 0}});
    int waitMs = -1;
    const Clock::time_point now = Clock::now();
    for (const Caller& caller : callers) {
      watched.push_back({caller.fd, POLLIN, 0});
      auto left = std::chrono::ceil<std::chrono::milliseconds>(caller.until - now).count();
      int leftMs = static_cast<int>(std::max<decltype(left)>(left, 0));
      waitMs = waitMs < 0 ? leftMs : std::min(waitMs, leftMs);
    }
    if (::poll(watched.data(), watched.size(), waitMs) < 0 && errno != EINTR) break;
    if (watched[1].revents) break;

    int asked = 0;
    const Clock::time_point then = Clock::now();
    for (std::size_t i = 0; i < callers.size(); ++i) {
      Caller& caller = callers[i];
      Heard heard = watched[i + 2].revents ? readCaller(caller) : Heard::More;
      if (heard == Heard::Request && ::send(caller.fd, kReply, sizeof kReply - 1, MSG_NOSIGNAL | MSG_DONTWAIT) > 0)
        ++asked;
      if (heard != Heard::More || then >= caller.until) closeFd(caller.fd);
    }
    std::erase_if(callers, [](const Caller& caller) { return caller.fd < 0; });

    if (watched[0].revents & POLLIN) {
      for (;;) {
        int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) break;
        if (callers.size() >= static_cast<std::size_t>(DataRootClaim::kMostCallers)) {
          ::close(callers.front().fd);
          callers.erase(callers.begin());
        }
        callers.push_back({fd, then + std::chrono::milliseconds(DataRootClaim::kCallerPatienceMs), {}});
      }
    }
    for (; asked > 0; --asked) onPresent();
  }
  for (Caller& caller : callers) closeFd(caller.fd);
}

}  // namespace

SocketPlaces SocketPlaces::fromEnvironment() {
  SocketPlaces places;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) places.runtimeFolder = runtime;
  places.sharedTemp = "/tmp";
  return places;
}

DataRootClaim DataRootClaim::claim(const std::filesystem::path& root, int patienceMs, const SocketPlaces& places) {
  DataRootClaim result;
  std::error_code ignored;
  std::filesystem::create_directories(root, ignored);
  // Close-on-exec: a web process or an opener started later must not keep
  // the root locked after this copy ends.
  result.lockFd_ = ::open((root / kLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (result.lockFd_ < 0) return result;
  result.socketFile_ = socketFileFor(root, result.lockFd_, places);

  SocketAddress where = socketAddress(result.socketFile_);
  auto deadline = Clock::now() + std::chrono::milliseconds(patienceMs);
  for (;;) {
    if (::flock(result.lockFd_, LOCK_EX | LOCK_NB) == 0) break;
    if (errno != EWOULDBLOCK) {
      closeFd(result.lockFd_);
      return result;
    }
    // The holder may not listen yet (still coming up) or any more (ending):
    // ask again, or take the lock once it is free. With no socket place the
    // holder never listens: only a free lock helps.
    if (!result.socketFile_.empty() && askToPresent(where)) {
      closeFd(result.lockFd_);
      result.outcome_ = Outcome::HandedOver;
      return result;
    }
    if (Clock::now() >= deadline) {
      closeFd(result.lockFd_);
      result.outcome_ = Outcome::Busy;
      return result;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }

  result.outcome_ = Outcome::Owner;
  if (result.socketFile_.empty()) return result;
  // Whatever is at the socket's path now, a file left by a copy that crashed
  // or a socket bound there first by another program, is not the root's
  // listener: only the lock holder listens, and that is now this copy.
  ::unlink(result.socketFile_.c_str());
  result.listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (result.listenFd_ >= 0 &&
      (::bind(result.listenFd_, reinterpret_cast<const sockaddr*>(&where.address), where.length) != 0 ||
       ::listen(result.listenFd_, SOMAXCONN) != 0)) {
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
    ::unlink(socketFile_.c_str());
  }
  closeFd(lockFd_);
}

void DataRootClaim::serve(std::function<void()> onPresent) {
  if (outcome_ != Outcome::Owner || listenFd_ < 0 || listener_.joinable()) return;
  if (::pipe2(stopPipe_, O_CLOEXEC) != 0) return;
  listener_ = std::thread([listenFd = listenFd_, stopFd = stopPipe_[0], onPresent = std::move(onPresent)] {
    serveCallers(listenFd, stopFd, onPresent);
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

}  // namespace gb
