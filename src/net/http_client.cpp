// The calling side of httpRequest, and fetchWholeFile (see http_client.h).
#include "net/http_client.h"

#include <climits>
#include <thread>

#include "base/gbk_text.h"
#include "net/curl_session.h"
#include "net/http_exchange.h"
#include "net/kept_connections.h"

namespace gb {
namespace {

constexpr int kDefaultTimeoutSeconds = 10;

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

// Waits for the worker; false when the limit passed first.
bool waitForWorker(HttpExchange& x, const DispatchHooks& hooks, int limitMs) {
  if (!hooks.wait) return x.waitDone(limitMs);
  try {
    return hooks.wait([&x] { return x.done(); }, limitMs) && x.done();
  } catch (...) {
    return false;
  }
}

}  // namespace

std::string httpRequest(const std::string& url, const HttpOptions& options) {
  std::string method = methodToSend(options.method);
  if (method.empty()) return {};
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
  if (!waitForWorker(*exchange, hooks, waitLimitMs(options.timeoutSeconds))) {
    // Given up: the worker is told to stop and left to finish on its own with
    // its share of the record, so the caller never waits on whatever libcurl
    // is doing (a name look-up cannot be interrupted).
    exchange->cancel();
    worker.detach();
    return {};
  }
  worker.join();  // done: the worker is only returning
  keepConnections(std::move(exchange->multi));
  if (!exchange->finished) return {};
  if (options.returnHeaders) *options.returnHeaders = exchange->headers;
  if (options.returnStatus) *options.returnStatus = static_cast<int>(exchange->status);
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
  if (curl_easy_perform(t) != CURLE_OK) return {};
  return std::move(body.bytes);
}

}  // namespace gb
