#pragma once
// One HTTP request as the calling thread and its worker thread share it. The
// caller fills the request, starts runExchange on a worker thread with a
// shared pointer, and waits for done() (or gives up and calls cancel()); the
// worker writes the final state and then reports done. Both hold the record,
// so it lives until the last of them lets go.
#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "net/curl_session.h"

namespace gb {

class HttpExchange {
 public:
  // Request, filled before the worker starts and read-only afterwards.
  std::string url;
  std::string method;  // "GET" or "POST"
  std::string postData, cookie, proxy, extraHeaders, userName, password;
  bool wantCookies = false, wantHeaders = false, storeCookies = false;

  // The multi handle the transfer runs on, with the connections it keeps
  // open: given by the caller before the worker starts (or made by the
  // worker), handed back to the caller after the join.
  MultiHandle multi;

  // Final state, written by the worker before it reports done; read by the
  // caller only after done() or after joining the worker.
  bool finished = false;  // the response arrived, its body perhaps cut short
  bool whole = false;     // ... and its body came whole
  long status = 0;        // status code of the final response
  std::string headers;    // raw headers of the final response, when asked for
  std::string cookies;    // its cookies, when asked for
  std::string body;

  bool done() const;
  // Waits up to limitMs for done(); true when it came.
  bool waitDone(int limitMs);
  // Called by the worker once it is done; set before the worker starts.
  void setWake(std::function<void()> wake) { wake_ = std::move(wake); }
  // The caller gives up: the transfer is aborted as soon as libcurl lets it,
  // and the wake is never called from then on, so the caller may leave.
  void cancel();
  bool cancelled() const { return cancelled_.load(); }

  // Worker side: records the final state as done and calls the wake.
  void markDone();
  void attachMulti(CURLM* multi);
  void detachMulti();

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool done_ = false;
  CURLM* multi_ = nullptr;  // the worker's, while it runs; woken on cancel
  std::function<void()> wake_;
  std::atomic<bool> cancelled_{false};
};

// The worker's whole job: performs the request and marks the record done.
void runExchange(std::shared_ptr<HttpExchange> exchange);

}  // namespace gb
