// The worker side of an HTTP request (see http_exchange.h): one libcurl
// transfer driven by a multi handle, so that a cancel from the caller wakes
// the worker's poll at once; the transfer's progress callback also aborts it.
#include "net/http_exchange.h"

#include "base/gbk_text.h"
#include "net/curl_session.h"
#include "net/http_headers.h"
#include "net/response_headers.h"
#include "net/url_parts.h"

#include <vector>

namespace gb {

bool HttpExchange::done() const {
  std::lock_guard lock(mutex_);
  return done_;
}

bool HttpExchange::waitDone(int limitMs) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, std::chrono::milliseconds(limitMs), [this] { return done_; });
}

void HttpExchange::cancel() {
  cancelled_.store(true);
  std::lock_guard lock(mutex_);
  wake_ = nullptr;
  if (multi_) curl_multi_wakeup(multi_);
}

// The wake runs under the lock, so a caller that has cancelled and left is
// never woken afterwards.
void HttpExchange::markDone() {
  {
    std::lock_guard lock(mutex_);
    done_ = true;
    if (wake_) wake_();
  }
  changed_.notify_all();
}

void HttpExchange::attachMulti(CURLM* multi) {
  std::lock_guard lock(mutex_);
  multi_ = multi;
}

void HttpExchange::detachMulti() {
  std::lock_guard lock(mutex_);
  multi_ = nullptr;
}

namespace {

std::string withoutBlanks(std::string_view text) { return replaceAll(text, " ", "", true); }

std::size_t headerWriter(char* data, std::size_t size, std::size_t count, void* sink) {
  static_cast<ResponseHeaders*>(sink)->addLine(std::string_view(data, size * count));
  return size * count;
}

int progressCheck(void* exchange, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<HttpExchange*>(exchange)->cancelled() ? 1 : 0;
}

struct HeaderListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

void appendLine(HeaderList& list, const std::string& line) {
  if (curl_slist* grown = curl_slist_append(list.get(), line.c_str())) {
    (void)list.release();  // grown is the same list, or the new first entry
    list.reset(grown);
  }
}

// One list entry per CR LF line. A line "Name:" with nothing after it would
// tell libcurl to drop that header; "Name;" sends it empty instead.
void appendLines(HeaderList& list, std::string_view text) {
  for (std::string line : splitText(replaceAll(text, "\r", "", true), "\n")) {
    if (line.empty()) continue;
    if (line.back() == ':') line.back() = ';';
    appendLine(list, line);
  }
}

// Headers and body of the request. libcurl's own Expect line is dropped, and
// for a POST without a body its own Content-Type too.
HeaderList setRequestBody(CURL* t, const HttpExchange& x) {
  std::string headers = requestHeaderText(x.url, x.extraHeaders);
  std::vector<std::string> dropped = {"Expect:"};
  if (x.method == "POST") {
    curl_easy_setopt(t, CURLOPT_POST, 1L);
    curl_easy_setopt(t, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(x.postData.size()));
    curl_easy_setopt(t, CURLOPT_POSTFIELDS, x.postData.c_str());
    if (!x.postData.empty()) headers += postHeaderText(headers, x.postData);
    else if (findText(headers, "Content-Type: ", 1, true) == -1) dropped.push_back("Content-Type:");
  }
  HeaderList list;
  appendLines(list, headers);
  for (const std::string& line : dropped) appendLine(list, line);
  curl_easy_setopt(t, CURLOPT_HTTPHEADER, list.get());
  return list;
}

// Cookie, proxy and credentials. A request that brings its own cookie keeps
// out of the cookie store unless it asks to store the response's cookies.
void setConnectionOptions(CURL* t, const HttpExchange& x) {
  bool ownCookie = !withoutBlanks(x.cookie).empty();
  if (ownCookie) curl_easy_setopt(t, CURLOPT_COOKIE, x.cookie.c_str());
  if (!ownCookie || x.storeCookies) useCookieStore(t);
  // The proxy serves plain http addresses only ("http=" + proxy).
  if (std::string proxy = withoutBlanks(x.proxy); !proxy.empty() && !isSecureUrl(x.url))
    curl_easy_setopt(t, CURLOPT_PROXY, ("http://" + proxy).c_str());
  bool haveUser = !withoutBlanks(x.userName).empty();
  bool havePassword = !withoutBlanks(x.password).empty();
  if (haveUser || havePassword) {
    curl_easy_setopt(t, CURLOPT_USERNAME, haveUser ? x.userName.c_str() : "");
    curl_easy_setopt(t, CURLOPT_PASSWORD, havePassword ? x.password.c_str() : "");
    curl_easy_setopt(t, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC | CURLAUTH_DIGEST));
  }
}

// Runs the transfer until it ends or the caller cancels; the transfer's result.
// The multi handle outlives the transfer, so its connection stays open for
// the next request that is given the same handle.
CURLcode drive(HttpExchange& x, CURL* t) {
  if (!x.multi) x.multi.reset(curl_multi_init());
  CURLM* multi = x.multi.get();
  if (!multi) return CURLE_OUT_OF_MEMORY;
  if (curl_multi_add_handle(multi, t) != CURLM_OK) return CURLE_FAILED_INIT;
  x.attachMulti(multi);
  CURLcode result = CURLE_ABORTED_BY_CALLBACK;
  int running = 1;
  while (!x.cancelled()) {
    if (curl_multi_perform(multi, &running) != CURLM_OK) break;
    if (running == 0) {
      int left = 0;
      if (CURLMsg* message = curl_multi_info_read(multi, &left); message && message->msg == CURLMSG_DONE)
        result = message->data.result;
      break;
    }
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  x.detachMulti();
  curl_multi_remove_handle(multi, t);
  return result;
}

// A response whose body broke off after its headers came still counts, with
// the bytes that arrived.
bool responseArrived(CURL* t, CURLcode result) {
  if (result == CURLE_OK) return true;
  long status = 0;
  curl_easy_getinfo(t, CURLINFO_RESPONSE_CODE, &status);
  return status != 0 && (result == CURLE_PARTIAL_FILE || result == CURLE_RECV_ERROR);
}

void performExchange(HttpExchange& x) {
  BodySink body;
  ResponseHeaders headers;
  EasyHandle transfer = newTransfer(requestUrl(x.url), body);
  if (!transfer) return;
  CURL* t = transfer.get();
  curl_easy_setopt(t, CURLOPT_HEADERFUNCTION, headerWriter);
  curl_easy_setopt(t, CURLOPT_HEADERDATA, &headers);
  curl_easy_setopt(t, CURLOPT_XFERINFOFUNCTION, progressCheck);
  curl_easy_setopt(t, CURLOPT_XFERINFODATA, &x);
  curl_easy_setopt(t, CURLOPT_NOPROGRESS, 0L);
  HeaderList list = setRequestBody(t, x);
  setConnectionOptions(t, x);
  const CURLcode result = drive(x, t);
  if (!responseArrived(t, result) || x.cancelled()) return;
  x.whole = result == CURLE_OK;
  curl_easy_getinfo(t, CURLINFO_RESPONSE_CODE, &x.status);
  if (x.wantCookies) x.cookies = cookiesFromHeaders(headers.text());
  if (x.wantHeaders) x.headers = headers.text();
  x.body = std::move(body.bytes);
  x.finished = true;
}

}  // namespace

void runExchange(std::shared_ptr<HttpExchange> exchange) {
  try {
    performExchange(*exchange);
  } catch (...) {
    // Out of memory while collecting the response: the request fails.
    exchange->finished = false;
  }
  exchange->markDone();
}

}  // namespace gb
