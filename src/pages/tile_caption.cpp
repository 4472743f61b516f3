/*
 * Cuts a name at a character boundary by stepping over whole GBK characters until the next passes
 * the limit.
 */
#include "pages/tile_caption.h"

#include "base/gbk_chars.h"

namespace gb {

std::string tileCaption(std::string_view name) {
  std::size_t end = 0;
  while (end < name.size()) {
    const std::size_t next = end + gbkCharLength(name, end);
    if (next > static_cast<std::size_t>(kTileCaptionBytes)) break;
    end = next;
  }
  return std::string(name.substr(0, end));
}

}  // namespace gb
