// Shared libcurl set-up for the HTTP client (see curl_session.h).
#include "net/curl_session.h"

#include "net/http_client.h"

#include <mutex>

namespace gb {
namespace {

void initialiseOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::mutex& certificatesMutex() {
  static std::mutex mutex;
  return mutex;
}

std::string& trustedCertificates() {
  static std::string path;
  return path;
}

// The cookie store is a libcurl share object. It is created once and never
// freed, so that it outlives every transfer, even during process exit.
struct CookieStore {
  CURLSH* share = nullptr;
  std::mutex locks[CURL_LOCK_DATA_LAST];
};

void lockShared(CURL*, curl_lock_data data, curl_lock_access, void* store) {
  static_cast<CookieStore*>(store)->locks[data].lock();
}

void unlockShared(CURL*, curl_lock_data data, void* store) { static_cast<CookieStore*>(store)->locks[data].unlock(); }

CookieStore& cookieStore() {
  static CookieStore* store = [] {
    initialiseOnce();
    auto* created = new CookieStore;
    created->share = curl_share_init();
    curl_share_setopt(created->share, CURLSHOPT_LOCKFUNC, lockShared);
    curl_share_setopt(created->share, CURLSHOPT_UNLOCKFUNC, unlockShared);
    curl_share_setopt(created->share, CURLSHOPT_USERDATA, created);
    curl_share_setopt(created->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    return created;
  }();
  return *store;
}

}  // namespace

std::size_t bodyWriter(char* data, std::size_t size, std::size_t count, void* sink) {
  auto& body = static_cast<BodySink*>(sink)->bytes;
  std::size_t bytes = size * count;
  if (bytes > kMaxBodyBytes - body.size()) return 0;  // fails the transfer
  try {
    body.append(data, bytes);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return bytes;
}

EasyHandle newTransfer(const std::string& url, BodySink& sink) {
  initialiseOnce();
  EasyHandle transfer(curl_easy_init());
  if (!transfer) return transfer;
  CURL* t = transfer.get();
  curl_easy_setopt(t, CURLOPT_URL, url.c_str());
  curl_easy_setopt(t, CURLOPT_NOSIGNAL, 1L);
  // A transfer given up while its name is still being looked up lets the
  // resolver thread finish on its own instead of waiting for it: a look-up
  // that hangs would otherwise hold the cancelling thread for as long.
  curl_easy_setopt(t, CURLOPT_QUICK_EXIT, 1L);
  curl_easy_setopt(t, CURLOPT_USERAGENT, kUserAgent);
  curl_easy_setopt(t, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(t, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(t, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(t, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(t, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  // The path goes out as the caller wrote it, dots and all.
  curl_easy_setopt(t, CURLOPT_PATH_AS_IS, 1L);
  // An empty proxy also keeps the environment's proxy variables out.
  curl_easy_setopt(t, CURLOPT_PROXY, "");
  curl_easy_setopt(t, CURLOPT_WRITEFUNCTION, bodyWriter);
  curl_easy_setopt(t, CURLOPT_WRITEDATA, &sink);
  std::lock_guard lock(certificatesMutex());
  if (!trustedCertificates().empty()) curl_easy_setopt(t, CURLOPT_CAINFO, trustedCertificates().c_str());
  return transfer;
}

void useCookieStore(CURL* transfer) {
  curl_easy_setopt(transfer, CURLOPT_SHARE, cookieStore().share);
  curl_easy_setopt(transfer, CURLOPT_COOKIEFILE, "");  // switches the cookie engine on
}

void clearStoredCookies() {
  initialiseOnce();
  EasyHandle eraser(curl_easy_init());
  if (!eraser) return;
  useCookieStore(eraser.get());
  curl_easy_setopt(eraser.get(), CURLOPT_COOKIELIST, "ALL");
}

void setTrustedCertificates(const std::string& pemFile) {
  std::lock_guard lock(certificatesMutex());
  trustedCertificates() = pemFile;
}

}  // namespace gb
