// The cookies read back from a response's header text, on arbitrary bytes:
// every pair comes from a Set-Cookie line of the text and holds no line
// break, so that handing the pairs back as a request's cookie can never start
// a header line of its own.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/http_headers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string cookies = gb::cookiesFromHeaders(text);
  if (cookies.find_first_of("\r\n") != std::string::npos) __builtin_trap();
  if (!cookies.empty() && text.find("Set-Cookie:") == std::string_view::npos) __builtin_trap();
  if (cookies.size() > text.size()) __builtin_trap();
  return 0;
}
