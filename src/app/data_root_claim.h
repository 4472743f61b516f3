#pragma once
// One running copy per data root. The first copy takes an exclusive lock on
// "gamebox.lock" in the data root and listens on a local socket beside it
// ("gamebox.sock", or an abstract socket named after the root when the path
// is too long for a socket address). A later start on the same root finds the
// lock taken, asks the running copy through the socket to bring its main
// window to the front, and ends. Copies with different data roots never meet.
// Neither needs a session bus. The lock is tied to the open file, so a copy
// that crashed leaves nothing that blocks the next start.
#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace gb {

class DataRootClaim {
 public:
  enum class Outcome {
    Owner,       // this copy holds the root; serve() answers later starts
    HandedOver,  // another copy holds the root and was asked to show itself
    Busy,        // another copy holds the root and did not answer in time
    Unguarded,   // the lock cannot be taken here (no folder, no lock support)
  };

  // Claims the root. While another copy holds it, keeps trying (the holder
  // may still be coming up, or ending) for at most patienceMs milliseconds.
  [[nodiscard]] static DataRootClaim claim(const std::filesystem::path& root, int patienceMs = 3000);

  DataRootClaim(DataRootClaim&& other) noexcept;
  DataRootClaim& operator=(DataRootClaim&&) = delete;
  DataRootClaim(const DataRootClaim&) = delete;
  ~DataRootClaim();

  Outcome outcome() const { return outcome_; }

  // Owner only: from now on each later start's request runs onPresent on a
  // listener thread of its own (never the UI thread). Stops with the claim.
  void serve(std::function<void()> onPresent);

  // The socket's address as bound: a path, or "@" + the abstract name.
  std::string socketName() const;

 private:
  DataRootClaim() = default;
  void stopServing();

  Outcome outcome_ = Outcome::Unguarded;
  int lockFd_ = -1;
  int listenFd_ = -1;
  int stopPipe_[2] = {-1, -1};
  std::filesystem::path socketFile_;  // empty for an abstract socket
  std::string abstractName_;
  std::thread listener_;
};

}  // namespace gb
