#pragma once
// Connection reuse for a thread that makes many requests in a row. While a
// KeptConnections object lives on a thread, every httpRequest made on that
// thread starts from the libcurl multi handle the previous one ended with, and
// so from its open connections and its name cache: a kept-alive connection to
// the same site is used again instead of a new one being opened.
//
// A request that is given up (time-out) takes its handle with it: the worker
// it is abandoned to closes it, and the thread's next request starts afresh.
// Without a KeptConnections on the thread, each request opens and closes its
// own connections, as before.
#include "net/curl_session.h"

namespace gb {

class KeptConnections {
 public:
  // Installs itself for the calling thread (nesting restores the outer one).
  KeptConnections();
  // Closes the kept connections. Same thread as the constructor.
  ~KeptConnections();
  KeptConnections(const KeptConnections&) = delete;
  KeptConnections& operator=(const KeptConnections&) = delete;

 private:
  friend MultiHandle takeKeptConnections();
  friend void keepConnections(MultiHandle multi);

  MultiHandle multi_;
  KeptConnections* outer_;
};

// The calling thread's kept handle, or null (the request then makes its own).
MultiHandle takeKeptConnections();
// Hands a finished request's handle back to the calling thread's keeper; it
// is closed when the thread keeps none.
void keepConnections(MultiHandle multi);

}  // namespace gb
