#pragma once
// The program's HTTP client, on libcurl.
//
// httpRequest runs each request on a worker thread of its own while the
// calling thread waits; on the user-interface thread (see dispatching_wait.h)
// the wait keeps dispatching events, and the time-out counts from the last
// dispatched event. A request given up is aborted inside libcurl, never by
// killing its thread, and the caller does not wait for that thread: it comes
// back at its limit even while a name look-up hangs. A request made under a
// stop flag (request_stop.h) is given up the same way once the flag is set. http:// and https:// addresses are fetched; libcurl
// keeps no cache, so every request goes to the network.
//
// Connections: a request closes its connection when it ends, unless its
// thread keeps them (kept_connections.h); fetchInOrder (ordered_fetch.h) runs
// many requests a few at a time on threads that do.
//
// Every request announces the agent "Mozilla/4.0 (compatible; MSIE 6.0;
// Windows NT 5.0)" and, unless extraHeaders already names them, the headers
// Accept (a fixed list of picture types ending in */*), Referer (the address itself) and
// Accept-Language: zh-cn. Redirects are followed; the body of the final
// response is returned whatever its status (a 404 page is a body like any
// other).
//
// Cookies: one process-wide store, like a browser's. A request sends the
// stored cookies that match its address and stores the cookies its responses
// set, except a request that brings its own cookie without storeCookies,
// which neither sends nor stores any.
#include <string>

#include "net/dispatching_wait.h"
#include "net/url_parts.h"

namespace gb {

struct HttpOptions {
  std::string method;                    // "" or "GET" (any case), "POST" (any case); others send nothing
  std::string postData;                  // body of a POST
  std::string cookie;                    // sent as the Cookie header
  std::string* returnCookies = nullptr;  // receives the response's name=value pairs, joined by "; "
  std::string proxy;                     // host[:port] of an HTTP proxy for http:// addresses
  int timeoutSeconds = 0;                // wait limit; 0 (or less) means 10
  bool pumpMessages = true;              // dispatch UI events while waiting (UI thread only)
  std::string extraHeaders;              // request header lines, each ending in CR LF
  std::string userName, password;        // credentials for the server's authentication
  std::string* returnHeaders = nullptr;  // receives the final response's raw header lines (empty past 256 KiB)
  int* returnStatus = nullptr;           // receives the final response's status code (200, 404, ...)
  // Receives whether the body came whole: a body cut short of its stated
  // Content-Length, a chunked body without its last chunk or a connection
  // broken off mid-body is returned with the bytes that arrived, and this
  // says false.
  bool* returnWhole = nullptr;
  bool storeCookies = false;             // keep the response's cookies even with an own cookie
};

// The body of the response, or the empty text when the request failed, timed
// out or used an unsupported method; the outputs (headers, cookies, status)
// are then left untouched.
// Safe to call from any thread.
std::string httpRequest(const std::string& url, const HttpOptions& options = {});

// The body of a plain blocking GET of url, or the empty text on any failure,
// an error status included. Gives up after 10 seconds, or at once when the
// calling thread's stop flag (request_stop.h) is set.
std::string fetchWholeFile(const std::string& url);

// Empties the process-wide cookie store.
void clearStoredCookies();

// A PEM file of certificates to trust for https instead of the system's store
// (tests use a self-signed certificate); empty restores the system's store.
void setTrustedCertificates(const std::string& pemFile);

}  // namespace gb
