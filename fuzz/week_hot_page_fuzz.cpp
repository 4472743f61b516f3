// The weekly hot page parser on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/gbk_text.h"
#include "catalogue/listing_parsers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view page(reinterpret_cast<const char*>(data), size);
  gb::RecordList records;
  gb::parseWeekHotPage(page, records);
  for (const gb::GameRecord& r : records) {
    // Cleaned names hold no blank character (a blank byte may still be the
    // second byte of a malformed two-byte character).
    if (gb::findText(r.name, " ") != -1) __builtin_trap();
    if (!r.playCount.empty() || !r.timeText.empty()) __builtin_trap();
  }
  return 0;
}
