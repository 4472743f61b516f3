#pragma once
// A whole uncompressed Flash movie ("FWS") for tests of kept game copies: a
// one-frame stage on a background colour, with a metadata tag of padding
// bytes to make it as large as a test needs.
#include <cstdint>
#include <string>

namespace gb::test {

inline std::string wholeMovie(std::uint32_t rgb = 0x20C040, std::size_t padding = 0) {
  auto le = [](std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
  };
  auto tag = [&](int code, const std::string& body) {
    if (body.size() < 0x3F) return le((code << 6) | static_cast<std::uint32_t>(body.size()), 2) + body;
    return le((code << 6) | 0x3F, 2) + le(static_cast<std::uint32_t>(body.size()), 4) + body;
  };
  // A frame rectangle with 0-bit fields, 24 frames a second, one frame.
  std::string body = std::string("\x00", 1) + le(24 << 8, 2) + le(1, 2);
  body += tag(9, {static_cast<char>(rgb >> 16), static_cast<char>((rgb >> 8) & 0xFF), static_cast<char>(rgb & 0xFF)});
  if (padding > 0) body += tag(77, std::string(padding, ' '));  // Metadata
  body += tag(1, "") + tag(0, "");                              // ShowFrame, End
  return "FWS" + std::string(1, '\x06') + le(static_cast<std::uint32_t>(8 + body.size()), 4) + body;
}

}  // namespace gb::test
