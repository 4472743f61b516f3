#pragma once
// The raw header lines of a response as they arrive, one line at a time. A
// status line starts the text afresh, so redirects and interim responses
// leave only the final response's lines. Past the cap the text is empty: the
// transfer goes on and its body still arrives.
#include <cstddef>
#include <string>
#include <string_view>

namespace gb {

// Header texts longer than this are given up. It stays below libcurl's own
// limit (300 KiB of headers, past which it fails the whole transfer), so that
// the rule above holds for every header text libcurl lets through.
inline constexpr std::size_t kMaxResponseHeaderBytes = 256u << 10;

class ResponseHeaders {
 public:
  // One header line as received, its line end included.
  void addLine(std::string_view line);
  // The lines of the final response, or the empty text when they ran past the cap.
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  bool overflowed_ = false;
};

}  // namespace gb
