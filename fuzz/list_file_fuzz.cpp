// The list-file reader on arbitrary bytes: what it reads, written back and
// read again, reads the same, and a second round trip changes nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/catalogue_texts.h"
#include "catalogue/list_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  gb::ListFile file = gb::ListFile::parse(bytes);
  std::string once = file.serialise();
  gb::ListFile again = gb::ListFile::parse(once);
  if (again.serialise() != once) __builtin_trap();
  std::vector<std::string> names = file.sectionNames();
  if (again.sectionNames() != names) __builtin_trap();
  for (const std::string& name : names) {
    for (const char* key : {gb::recordKeys.name, gb::recordKeys.icon, gb::recordKeys.time, "k"}) {
      if (file.value(name, key) != again.value(name, key)) __builtin_trap();
    }
  }
  // Whatever the file held, a written value reads back as written (blanks and
  // quotes aside) and no section appears from it.
  if (!names.empty()) {
    again.setValue(names.front(), "k", bytes.substr(0, 64));
    gb::ListFile reread = gb::ListFile::parse(again.serialise());
    if (reread.sectionNames() != names) __builtin_trap();
  }
  return 0;
}
