#pragma once
// A stop flag for the requests of one thread. While a RequestStopScope lives on
// a thread, every httpRequest made there watches its flag: once the flag is
// set the request stops waiting and its transfer is aborted through libcurl's
// progress callback, instead of running on to its end or its time-out. A
// page's loading thread installs its stop flag this way, so closing the page
// (or the program) does not wait for a hanging or trickling request.
//
// fetchInOrder's fetching threads watch both the flag the run is given and
// the calling thread's.
#include <atomic>

namespace gb {

class RequestStopScope {
 public:
  // Installs flag for the calling thread (nesting restores the outer one);
  // null installs none. The flag must outlive the scope.
  explicit RequestStopScope(const std::atomic<bool>* flag);
  ~RequestStopScope();
  RequestStopScope(const RequestStopScope&) = delete;
  RequestStopScope& operator=(const RequestStopScope&) = delete;

 private:
  const std::atomic<bool>* outer_;
};

// The calling thread's stop flag, or null.
const std::atomic<bool>* currentRequestStop();

// True once the calling thread's stop flag is set.
bool requestsStopped();

}  // namespace gb
