// The remote settings parser on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/remote_settings.h"

// No result is checked here; passing the parsed version on lets arbitrary text reach the update
// check as well as the parser.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  gb::SettingsText parsed = gb::parseSettingsText(text, "http://vendor.test");
  gb::announcesUpdate(parsed.version);
  return 0;
}
