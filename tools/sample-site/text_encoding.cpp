/*
 * Runs iconv over the whole input into a buffer that doubles whenever iconv reports it full. Any
 * other error, such as an invalid or cut-off character, discards the partial output.
 */
#include "text_encoding.h"

#include <iconv.h>

#include <cerrno>

namespace gb::sample {

std::optional<std::string> convertText(std::string_view text, const char* from, const char* to) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out(text.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char* dst = out.data();
  std::size_t outLeft = out.size();
  bool ok = true;
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &dst, &outLeft) != static_cast<std::size_t>(-1)) continue;
    if (errno != E2BIG) {
      ok = false;
      break;
    }
    // The offset is taken before resizing, since that may move the storage and leave dst dangling.
    std::size_t used = out.size() - outLeft;
    out.resize(out.size() * 2);
    dst = out.data() + used;
    outLeft = out.size() - used;
  }
  iconv_close(cd);
  if (!ok) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace gb::sample
