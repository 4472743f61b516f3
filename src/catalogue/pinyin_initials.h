#pragma once
// The pinyin initials of a GBK name, which the catalogue index matches a
// query against besides the name itself.
//
// The level-1 characters of GB2312 (0xB0A1 to 0xD7F9) stand in pinyin order,
// so the first code of each initial letter is enough to tell any of them.
// Every other two-byte character (level 2, the GBK extensions, symbols) has no
// initial and is skipped. ASCII letters stand for themselves (in lower case)
// and so do digits, so "QQ" + "连连看" + "2" gives "qqllk2"; other single
// bytes (blanks, punctuation) are skipped.
#include <string>
#include <string_view>

namespace gb {

// The lower-case initial of the two-byte character lead + trail, or 0 when it
// is not a level-1 character.
char pinyinInitial(unsigned char lead, unsigned char trail);

// The initials of the name by the rules above.
std::string pinyinInitials(std::string_view name);

}  // namespace gb
