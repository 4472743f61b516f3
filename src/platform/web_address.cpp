#include "platform/web_address.h"

#include "base/gbk_chars.h"

namespace gb::platform {
namespace {
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (foldAscii(text[i]) != prefix[i]) return false;
  return true;
}
}  // namespace

bool isWebAddress(std::string_view address) {
  for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")})
    if (startsWithIgnoringCase(address, scheme) && address.size() > scheme.size()) return true;
  return false;
}

}  // namespace gb::platform
