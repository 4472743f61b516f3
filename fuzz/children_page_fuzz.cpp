// The children's listing parser, fed both the raw bytes and their conversion
// from UTF-8, as the scraper does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/encoding.h"
#include "catalogue/listing_parsers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view body(reinterpret_cast<const char*>(data), size);
  for (const std::string& page : {std::string(body), gb::utf8ToGbk(body)}) {
    gb::RecordList records;
    std::string pageCount;
    gb::parseChildrenPage(page, pageCount, records);
    if (!records.empty() && pageCount != "80") __builtin_trap();
    for (const gb::GameRecord& r : records) {
      if (r.rating.size() > 1 || (r.id.empty() != r.rating.empty())) __builtin_trap();
    }
  }
  return 0;
}
