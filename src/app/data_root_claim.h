#pragma once
// One running copy per data root. The first copy takes an exclusive lock on
// "gamebox.lock" in the data root and listens on a local socket. A later
// start on the same root finds the lock taken, asks the running copy through
// the socket to bring its main window to the front, and ends. Copies with
// different data roots never meet. Neither needs a session bus. The lock is
// tied to the open file, so a copy that crashed leaves nothing that blocks
// the next start.
//
// The socket is "gamebox.sock" beside the lock. When that path does not fit
// a socket address (108 bytes with its NUL), the socket goes into a folder
// only this user can enter (SocketPlaces), named after the lock file's
// identity (device and inode): two roots' lock files are two files, so two
// roots never share a socket, while one root reached by two paths (a link)
// still meets itself. A place that is not private (a link, open to others,
// another user's) is never used; with no private place there is no socket,
// the root stays locked all the same and a later start reports it busy.
// Never the abstract namespace: any local user can connect to or bind first
// an abstract name.
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace gb {

// Where sockets go whose path beside the lock is too long.
struct SocketPlaces {
  std::filesystem::path runtimeFolder;  // "plenvo-gamebox" in it, when it is private; empty: none
  std::filesystem::path sharedTemp;     // else "plenvo-gamebox-<uid>" in it, made private; empty: none
  // $XDG_RUNTIME_DIR, then /tmp.
  static SocketPlaces fromEnvironment();
};

class DataRootClaim {
 public:
  enum class Outcome {
    Owner,       // this copy holds the root; serve() answers later starts
    HandedOver,  // another copy holds the root and was asked to show itself
    Busy,        // another copy holds the root and did not answer in time
    Unguarded,   // the lock cannot be taken here (no folder, no lock support)
  };

  // How long the owner keeps a connection that has not yet said what it
  // wants: every connection is served beside the others, so a silent one
  // costs a later start nothing, and it is closed after this.
  static constexpr int kCallerPatienceMs = 500;
  // At most this many connections are kept open at once; one more closes the
  // oldest.
  static constexpr int kMostCallers = 32;

  // Claims the root. While another copy holds it, keeps trying (the holder
  // may still be coming up, or ending) for at most patienceMs milliseconds.
  [[nodiscard]] static DataRootClaim claim(const std::filesystem::path& root, int patienceMs = 3000,
                                           const SocketPlaces& places = SocketPlaces::fromEnvironment());

  DataRootClaim(DataRootClaim&& other) noexcept;
  DataRootClaim& operator=(DataRootClaim&&) = delete;
  DataRootClaim(const DataRootClaim&) = delete;
  ~DataRootClaim();

  Outcome outcome() const { return outcome_; }

  // Owner only: from now on each later start's request runs onPresent on a
  // listener thread of its own (never the UI thread). Stops with the claim.
  void serve(std::function<void()> onPresent);

  // The socket file as bound (owner) or asked (a later start); empty when
  // the root has no socket place.
  std::string socketName() const { return socketFile_.string(); }

 private:
  DataRootClaim() = default;
  void stopServing();

  Outcome outcome_ = Outcome::Unguarded;
  int lockFd_ = -1;
  int listenFd_ = -1;
  int stopPipe_[2] = {-1, -1};
  std::filesystem::path socketFile_;
  std::thread listener_;
};

}  // namespace gb
