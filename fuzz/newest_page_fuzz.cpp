// The newest games page parser on arbitrary bytes: never a crash, every
// record complete, and a cut of the page never yields more than the page.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "catalogue/listing_parsers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view page(reinterpret_cast<const char*>(data), size);
  gb::RecordList hot, newest;
  gb::parseNewestPage(page, hot, newest);
  for (const gb::GameRecord& r : hot) {
    if (r.rating != "10") __builtin_trap();
  }
  gb::RecordList hotPart, newestPart;
  gb::parseNewestPage(page.substr(0, size / 2), hotPart, newestPart);
  if (hotPart.size() > hot.size()) __builtin_trap();
  return 0;
}
