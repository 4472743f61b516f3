/*
 * Replaces forbidden characters while the name is still GBK, because the UTF-8 conversion would
 * cut it at a zero byte.
 */
#include "base/file_names.h"

#include "base/encoding.h"
#include "base/gbk_chars.h"

namespace gb {

std::string withFileNameCharacters(std::string_view text) {
  // The explicit length 10 keeps the final zero byte in the set.
  constexpr std::string_view kForbidden("\\/:*?\"<>|\0", 10);
  std::string name;
  name.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (isGbkPair(text, i)) {
      name.append(text.substr(i, 2));
      i += 2;
      continue;
    }
    const char c = text[i++];
    name += isLeadByte(c) || kForbidden.find(c) != std::string_view::npos ? '_' : c;
  }
  return name;
}

std::string fileNameOnDisk(std::string_view text) { return gbkToUtf8(withFileNameCharacters(text)); }

}  // namespace gb
