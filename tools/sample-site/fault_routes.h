#pragma once
// The misbehaving answers of the sample site (see Fault in sample_site.h) that
// need more than a plain reply: a connection held open, a reset in the middle
// of a body, a body streamed for a long time.
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace gb::sample {

// Lets every waiting handler return when the site stops.
class StopSignal {
 public:
  // Waits up to ms milliseconds; false when the site stops meanwhile.
  bool waitFor(int ms);
  void waitUntilStopped();
  void raise();
  bool raised() const { return raised_; }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::atomic<bool> raised_{false};
};

// The server's socket of the connection a request came in on, or -1.
int requestSocket(const httplib::Request& request);

// Holds the request until the site stops, then closes its connection without
// an answer.
void answerHang(const httplib::Request& request, httplib::Response& response, StopSignal& stop);
// Promises a body of 1 MiB, sends 64 KiB of it and resets the connection.
void answerReset(const httplib::Request& request, httplib::Response& response, StopSignal& stop);
// Streams mebibytes MiB of filler text.
void answerHugeBody(httplib::Response& response, std::size_t mebibytes, StopSignal& stop);

// A GBK page turned invalid: stray 0xFF bytes and lead bytes followed by bytes
// that cannot end a character.
std::string breakGbk(std::string page);

}  // namespace gb::sample
