#pragma once
// What every transfer of ours shares on libcurl: the one-time library set-up,
// the common options (agent, schemes, redirects, HTTP/1.1, no proxy unless
// asked, a cap on the body), the process-wide cookie store and the trusted
// certificates.
#include <curl/curl.h>

#include <cstddef>
#include <memory>
#include <string>

namespace gb {

// The agent every request of the program announces.
inline constexpr const char* kUserAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";

// Bodies larger than this fail the transfer rather than exhaust memory.
inline constexpr std::size_t kMaxBodyBytes = 64u << 20;

struct EasyHandleDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using EasyHandle = std::unique_ptr<CURL, EasyHandleDeleter>;

// A multi handle drives one transfer at a time here; it also holds the open
// connections and the name cache that the next transfer on it may use.
struct MultiHandleDeleter {
  void operator()(CURLM* handle) const { curl_multi_cleanup(handle); }
};
using MultiHandle = std::unique_ptr<CURLM, MultiHandleDeleter>;

// A body collected by bodyWriter (CURLOPT_WRITEDATA points at one).
struct BodySink {
  std::string bytes;
};
std::size_t bodyWriter(char* data, std::size_t size, std::size_t count, void* sink);

// A new transfer of url with the common options set, or null. The body goes
// to sink; sink must outlive the transfer.
EasyHandle newTransfer(const std::string& url, BodySink& sink);

// Attaches the process-wide cookie store: the transfer sends the stored
// cookies that match and stores the cookies its responses set.
void useCookieStore(CURL* transfer);

// clearStoredCookies and setTrustedCertificates (http_client.h) live here too.

}  // namespace gb
