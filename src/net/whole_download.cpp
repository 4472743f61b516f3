#include "net/whole_download.h"

#include "net/curl_session.h"
#include "net/url_parts.h"

namespace gb {
namespace {

// libcurl calls this about once a second even while nothing moves; a non-zero
// answer aborts the transfer.
int stopCheck(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

}  // namespace

std::optional<std::string> downloadWholeBody(const std::string& url, const std::atomic<bool>& stop) {
  if (stop.load()) return std::nullopt;
  BodySink body;
  EasyHandle transfer = newTransfer(requestUrl(url), body);
  if (!transfer) return std::nullopt;
  CURL* t = transfer.get();
  curl_easy_setopt(t, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(t, CURLOPT_CONNECTTIMEOUT, 10L);
  // A large movie on a slow line may take minutes; only a stalled one ends.
  curl_easy_setopt(t, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(t, CURLOPT_LOW_SPEED_TIME, 30L);
  curl_easy_setopt(t, CURLOPT_XFERINFOFUNCTION, stopCheck);
  curl_easy_setopt(t, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&stop));
  curl_easy_setopt(t, CURLOPT_NOPROGRESS, 0L);
  // libcurl reports a body cut short of its Content-Length, or a chunked body
  // without its last chunk, as a failed transfer (CURLE_PARTIAL_FILE).
  if (curl_easy_perform(t) != CURLE_OK || stop.load()) return std::nullopt;
  long status = 0;
  curl_easy_getinfo(t, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status > 299) return std::nullopt;
  return std::move(body.bytes);
}

}  // namespace gb
