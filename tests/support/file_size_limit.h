#pragma once
// A file-size limit on the test process, so writes past it fail the way they
// fail on a full disk (SIGXFSZ ignored: write() returns an error). The old
// limit and signal handling come back with lift() or when it goes.
#include <sys/resource.h>

#include <csignal>

namespace gb::test {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    if (getrlimit(RLIMIT_FSIZE, &saved_) != 0) return;
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved_;
    small.rlim_cur = bytes;
    applied_ = setrlimit(RLIMIT_FSIZE, &small) == 0;
  }
  ~FileSizeLimit() { lift(); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  // False when the limit could not be set; the test cannot show anything then.
  bool applied() const { return applied_; }
  void lift() {
    if (!applied_) return;
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
    applied_ = false;
  }

 private:
  rlimit saved_{};
  void (*oldHandler_)(int) = SIG_DFL;
  bool applied_ = false;
};

}  // namespace gb::test
