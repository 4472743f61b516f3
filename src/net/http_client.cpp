// The calling side of httpRequest, and fetchWholeFile (see http_client.h).
#include "net/http_client.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <thread>

#include "base/gbk_text.h"
#include "net/curl_session.h"
#include "net/http_exchange.h"
#include "net/kept_connections.h"
#include "net/request_stop.h"

namespace gb {
namespace {

constexpr int kDefaultTimeoutSeconds = 10;

// How often a waiting caller off the UI thread looks at its stop flag: whoever
// sets the flag does not know the request to wake it.
constexpr int kStopCheckMs = 50;

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && findText(a, b, 1, true) == 1;
}

// "GET" or "POST" for the methods the client speaks, else the empty text.
std::string methodToSend(std::string_view method) {
  if (method.empty() || sameIgnoringCase(method, "GET")) return "GET";
  if (sameIgnoringCase(method, "POST")) return "POST";
  return {};
}

int waitLimitMs(int timeoutSeconds) {
  if (timeoutSeconds <= 0) timeoutSeconds = kDefaultTimeoutSeconds;
  if (timeoutSeconds > INT_MAX / 1000) timeoutSeconds = INT_MAX / 1000;
  return timeoutSeconds * 1000;
}

std::shared_ptr<HttpExchange> newExchange(const std::string& url, const std::string& method,
                                          const HttpOptions& options) {
  auto x = std::make_shared<HttpExchange>();
  x->url = url;
  x->method = method;
  x->postData = options.postData;
  x->cookie = options.cookie;
  x->wantCookies = options.returnCookies != nullptr;
  x->proxy = options.proxy;
  x->extraHeaders = options.extraHeaders;
  x->userName = options.userName;
  x->password = options.password;
  x->wantHeaders = options.returnHeaders != nullptr;
  x->storeCookies = options.storeCookies;
  return x;
}

bool isSet(const std::atomic<bool>* flag) { return flag && flag->load(); }

// Waits off the UI thread, looking at the stop flag every kStopCheckMs.
bool waitWatchingStop(HttpExchange& x, int limitMs, const std::atomic<bool>& stop) {
  for (int waited = 0; waited < limitMs && !stop.load(); waited += kStopCheckMs)
    if (x.waitDone(std::min(kStopCheckMs, limitMs - waited))) return true;
  return x.done();
}

// Waits for the worker; false when the limit passed or the thread's stop flag
// was set first. On the UI thread the flag is seen at the next event.
bool waitForWorker(HttpExchange& x, const DispatchHooks& hooks, int limitMs, const std::atomic<bool>* stop) {
  if (!hooks.wait) return stop ? waitWatchingStop(x, limitMs, *stop) : x.waitDone(limitMs);
  try {
    return hooks.wait([&x, stop] { return x.done() || isSet(stop); }, limitMs) && x.done();
  } catch (...) {
    return false;
  }
}

}  // namespace

std::string httpRequest(const std::string& url, const HttpOptions& options) {
  std::string method = methodToSend(options.method);
  const std::atomic<bool>* stop = currentRequestStop();
  if (method.empty() || isSet(stop)) return {};
  std::shared_ptr<HttpExchange> exchange = newExchange(url, method, options);
  DispatchHooks hooks = options.pumpMessages ? dispatchHooksForThisThread() : DispatchHooks{};
  exchange->setWake(hooks.wake);
  exchange->multi = takeKeptConnections();
  std::thread worker;
  try {
    worker = std::thread(runExchange, exchange);
  } catch (const std::system_error&) {
    return {};
  }
  if (!waitForWorker(*exchange, hooks, waitLimitMs(options.timeoutSeconds), stop)) {
    // Given up (time-out or stop flag): the worker is told to stop, which
    // wakes its poll and makes the progress callback abort the transfer, and
    // is left to finish on its own with its share of the record, so the
    // caller never waits on whatever libcurl is doing (a name look-up cannot
    // be interrupted). The worker never sees the caller's flag, which may be
    // gone by then.
    exchange->cancel();
    worker.detach();
    return {};
  }
  worker.join();  // done: the worker is only returning
  keepConnections(std::move(exchange->multi));
  if (!exchange->finished) return {};
  if (options.returnHeaders) *options.returnHeaders = exchange->headers;
  if (options.returnStatus) *options.returnStatus = static_cast<int>(exchange->status);
  if (options.returnWhole) *options.returnWhole = exchange->whole;
  if (options.returnCookies) *options.returnCookies = exchange->cookies;
  return std::move(exchange->body);
}

std::string fetchWholeFile(const std::string& url) {
  BodySink body;
  EasyHandle transfer = newTransfer(requestUrl(url), body);
  if (!transfer) return {};
  CURL* t = transfer.get();
  curl_easy_setopt(t, CURLOPT_FAILONERROR, 1L);
  // The settings text is small; start-up must not hang on a server that
  // never answers.
  curl_easy_setopt(t, CURLOPT_TIMEOUT, static_cast<long>(kDefaultTimeoutSeconds));
  // Read on a thread of its own at start; the thread's stop flag (the
  // program ending) aborts the transfer at once.
  const std::atomic<bool>* stop = currentRequestStop();
  if (isSet(stop)) return {};
  if (stop) {
    curl_easy_setopt(t, CURLOPT_XFERINFOFUNCTION, +[](void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
      return static_cast<const std::atomic<bool>*>(flag)->load() ? 1 : 0;
    });
    curl_easy_setopt(t, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(stop));
    curl_easy_setopt(t, CURLOPT_NOPROGRESS, 0L);
  }
  if (curl_easy_perform(t) != CURLE_OK || isSet(stop)) return {};
  return std::move(body.bytes);
}

}  // namespace gb
