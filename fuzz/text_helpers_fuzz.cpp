// The GBK text helpers on arbitrary bytes, and the scraper's copy-free cutting
// checked against splitText and findText: the input is split into a text and
// a pattern at its first NUL-free byte 0x01.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/text.h"
#include "catalogue/marker_cut.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t split = input.find('\x01');
  std::string_view text = input.substr(0, split);
  std::string_view pattern = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

  std::vector<std::string> pieces = gb::splitText(text, pattern);
  std::vector<std::string_view> views = gb::cut::pieces(text, pattern);
  check(pieces.size() == views.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) check(pieces[i] == views[i]);

  int found = gb::findText(text, pattern);
  std::size_t cut = gb::cut::find(text, pattern);
  if (!pattern.empty()) check(found == (cut == std::string_view::npos ? -1 : static_cast<int>(cut) + 1));

  std::string between = gb::textBetween(text, pattern, "]");
  check(between.size() <= text.size());
  std::string replaced = gb::replaceAll(text, pattern, "x", (size & 1) != 0);
  if (pattern.empty()) check(replaced == text);
  check(gb::leftBytes(text, static_cast<int>(size) - 3).size() <= text.size());
  check(gb::htmlToText(text).size() <= text.size());
  gb::textToInteger(text);
  gb::utf8ToGbk(text);
  gb::gbkToUtf8(text);
  return 0;
}
