#pragma once
// Only web addresses are ever handed to a browser, embedded or external.
#include <string_view>

namespace gb::platform {

// True for an address that starts with http:// or https:// (ASCII case
// ignored) and has something after the scheme.
bool isWebAddress(std::string_view address);

}  // namespace gb::platform
