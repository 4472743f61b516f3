// The response header text on arbitrary lines (the input split after each
// LF, as libcurl hands lines over): the text is either the whole run of lines
// since the last status line or, past the cap, empty; never more than the cap.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/response_headers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  // A leading byte scales the lines up, so that the cap is reached too.
  std::size_t repeat = input.empty() ? 1 : 1 + static_cast<unsigned char>(input[0]) * 4;
  if (!input.empty()) input.remove_prefix(1);
  gb::ResponseHeaders headers;
  std::string expected;
  bool overflowed = false;
  while (!input.empty()) {
    std::size_t end = input.find('\n');
    std::string line(input.substr(0, end == std::string_view::npos ? input.size() : end + 1));
    input.remove_prefix(line.size());
    if (repeat > 1) line.insert(line.size() - (line.ends_with('\n') ? 1 : 0), (repeat - 1) * 16, 'x');
    headers.addLine(line);
    if (line.starts_with("HTTP/")) {
      expected.clear();
      overflowed = false;
    }
    if (!overflowed && expected.size() + line.size() > gb::kMaxResponseHeaderBytes) {
      overflowed = true;
      expected.clear();
    }
    if (!overflowed) expected += line;
    if (headers.text().size() != expected.size()) __builtin_trap();
  }
  if (headers.text() != expected || headers.text().size() > gb::kMaxResponseHeaderBytes) __builtin_trap();
  return 0;
}
