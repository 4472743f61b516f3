// The GBK text helpers on arbitrary bytes, and the scraper's own cutting and
// replacing checked against splitText, findText and replaceAll. The input is
// "text \x01 pattern [\x01 end marker]".
#include <cstddef>
#include <cstdint>
#include <string>
#include <optional>
#include <string_view>
#include <vector>

#include "base/encoding.h"
#include "base/gbk_text.h"
#include "base/html_text.h"
#include "base/numbers.h"
#include "catalogue/marker_cut.h"

namespace {

// Traps rather than asserts, so a failed check ends the run as a crash even where NDEBUG removes
// assertions.
void check(bool ok) {
  if (!ok) __builtin_trap();
}

using Piece = std::optional<std::string>;

// Counts n from 0: with two pieces, n = 1 gives the last and n = 2 gives nullopt, which stays
// distinct from an empty piece.
Piece nth(std::string_view text, std::string_view marker, std::size_t n) {
  std::vector<std::string> pieces = gb::splitText(text, marker);
  return pieces.size() > n ? Piece(pieces[n]) : std::nullopt;
}

// The cutting rules spelt out with splitText.
Piece referenceField(std::string_view text, std::string_view start, std::string_view end) {
  Piece piece = nth(text, start, 1);
  // A field needs its end marker: an empty or absent one gives nullopt, not the rest of the text.
  if (!piece || end.empty() || gb::findText(*piece, end) == -1) return std::nullopt;
  return nth(*piece, end, 0);
}

// Unlike referenceField, does not test for the end marker, so only a missing start marker is
// refused before the second split.
Piece referenceBlock(std::string_view text, std::string_view start, std::string_view end) {
  Piece piece = nth(text, start, 1);
  return piece ? nth(*piece, end, 0) : std::nullopt;
}

Piece owned(std::optional<std::string_view> view) { return view ? Piece(std::string(*view)) : std::nullopt; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t split = input.find('\x01');
  // Without a \x01 split is npos, so the whole input becomes the text and the pattern stays empty.
  std::string_view text = input.substr(0, split);
  std::string_view pattern = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
  std::size_t split2 = pattern.find('\x01');
  // Must be taken before the next line shortens pattern. For "ab\x01b" the text is "ab", the
  // pattern "b" and the end marker "</a>".
  std::string_view end = split2 == std::string_view::npos ? std::string_view("</a>") : pattern.substr(split2 + 1);
  pattern = pattern.substr(0, split2);

  std::vector<std::string> pieces = gb::splitText(text, pattern);
  std::vector<std::string_view> views = gb::cut::pieces(text, pattern);
  check(pieces.size() == views.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) check(pieces[i] == views[i]);

  int found = gb::findText(text, pattern);
  std::size_t cut = gb::cut::find(text, pattern);
  // findText counts from 1 and cut::find from 0, so a match at offset 4 must come back as 5 and 4;
  // npos pairs with -1.
  if (!pattern.empty()) check(found == (cut == std::string_view::npos ? -1 : static_cast<int>(cut) + 1));

  if (!pattern.empty()) {
    check(owned(gb::cut::after(text, pattern)) == nth(text, pattern, 1));
    check(owned(gb::cut::before(text, pattern)) == nth(text, pattern, 0));
    check(owned(gb::cut::field(text, pattern, end)) == referenceField(text, pattern, end));
    check(owned(gb::cut::block(text, pattern, end)) == referenceBlock(text, pattern, end));
  }
  // The end marker doubles as the replacement text here, and empty patterns are compared too.
  for (bool caseSensitive : {false, true})
    check(gb::cut::replaced(text, pattern, end, caseSensitive) == gb::replaceAll(text, pattern, end, caseSensitive));

  std::string between = gb::textBetween(text, pattern, "]");
  check(between.size() <= text.size());
  std::string replaced = gb::replaceAll(text, pattern, "x", (size & 1) != 0);
  if (pattern.empty()) check(replaced == text);
  // Inputs under 3 bytes make the count negative, such as -3 for an empty one.
  check(gb::leftBytes(text, static_cast<int>(size) - 3).size() <= text.size());
  check(gb::htmlToText(text).size() <= text.size());
  gb::textToInteger(text);
  gb::utf8ToGbk(text);
  gb::gbkToUtf8(text);
  return 0;
}
