#pragma once
// GBK <-> UTF-8 at the program's edges (pango, window titles, the clipboard,
// file-system paths); every text inside the program is GBK.
#include <string>
#include <string_view>

namespace gb {

// UTF-8 bytes to GBK text, up to the first zero byte; characters GBK lacks
// and bytes that are not UTF-8 become '?'.
std::string utf8ToGbk(std::string_view utf8);
// GBK text to UTF-8, up to the first zero byte; broken characters become '?'.
std::string gbkToUtf8(std::string_view gbk);

}  // namespace gb
