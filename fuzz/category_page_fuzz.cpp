// The category page parser on arbitrary bytes; the first byte picks the
// category code so that the pager's links can match.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/listing_parsers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char* const kCodes[] = {"39", "40", "128", "347", ""};
  if (size == 0) return 0;
  std::string_view code = kCodes[data[0] % 5];
  std::string_view page(reinterpret_cast<const char*>(data + 1), size - 1);
  gb::RecordList records;
  std::string lastPage = "unchanged";
  gb::parseCategoryPage(page, code, lastPage, records);
  if (lastPage != "unchanged" && lastPage.size() >= page.size()) __builtin_trap();
  return 0;
}
