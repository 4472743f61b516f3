#include "base/file_names.h"

#include "base/gbk_chars.h"

namespace gb {

std::string withFileNameCharacters(std::string_view text) {
  constexpr std::string_view kForbidden("\\/:*?\"<>|\0", 10);
  std::string name(text);
  for (std::size_t i = 0; i < name.size(); i += gbkCharLength(name, i))
    if (gbkCharLength(name, i) == 1 && kForbidden.find(name[i]) != std::string_view::npos) name[i] = '_';
  return name;
}

}  // namespace gb
