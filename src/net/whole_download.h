#pragma once
// Downloads that count only when every byte arrived: for files the program
// keeps on disk (a game's movie), where a body cut short must never pass for
// the file. The caller's thread does the transfer: call it from a worker.
#include <atomic>
#include <optional>
#include <string>

namespace gb {

// The body of a GET of url (redirects followed, the program's agent) when the
// final response has a success status (2xx) and its whole body arrived.
// Nothing for a failed connection, an error status, a body shorter than its
// Content-Length or a broken chunked body, a body over the client's cap, or a
// transfer stalled for 30 seconds. Raising stop gives up within a second or so.
// Any thread.
std::optional<std::string> downloadWholeBody(const std::string& url, const std::atomic<bool>& stop);

}  // namespace gb
