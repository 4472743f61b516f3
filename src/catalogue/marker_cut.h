#pragma once
// Cutting GBK pages at fixed text markers without copying: the same pieces
// that splitText (base/gbk_text.h) gives, as views into the page. Searches compare
// bytes exactly and only at character boundaries (a byte of 128 or more
// starts a two-byte character), so a marker never matches inside a Chinese
// character.
//
// "After X" is the second piece of the text split at X: from the end of the
// first X to the next X or the end of the text. It does not exist when X is
// absent, or when X occurs once and nothing follows it (the split drops an
// empty last piece). "Before X" is the first piece: the text up to the first
// X, the whole text when X is absent, and nothing for an empty text.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gb::cut {

// Offset of the first X at or after from (which must be a character
// boundary), or npos. An empty marker is never found.
std::size_t find(std::string_view text, std::string_view marker, std::size_t from = 0);

std::optional<std::string_view> after(std::string_view text, std::string_view marker);
std::optional<std::string_view> before(std::string_view text, std::string_view marker);

// A field: the piece after start, then the part of it before end. Nothing
// when either marker is missing (end must occur inside the piece after start).
std::optional<std::string_view> field(std::string_view text, std::string_view start, std::string_view end);

// A block: before(after(text, start), end), the whole piece after start when
// end is missing from it.
std::optional<std::string_view> block(std::string_view text, std::string_view start, std::string_view end);

// All pieces of the text split at the delimiter, exactly as splitText cuts
// them: no trailing empty piece, none for an empty text.
std::vector<std::string_view> pieces(std::string_view text, std::string_view delimiter);

// The items of a block: every piece that a delimiter closes, in order. The
// text after the final delimiter is never an item.
std::vector<std::string_view> items(std::string_view block, std::string_view delimiter);

// replaceAll (base/gbk_text.h) in one inlined pass: every occurrence of pattern at
// a character boundary, ASCII letters compared without regard to case unless
// caseSensitive, replaced; occurrences do not overlap.
std::string replaced(std::string_view text, std::string_view pattern, std::string_view replacement,
                     bool caseSensitive = false);

}  // namespace gb::cut
