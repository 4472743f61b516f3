#pragma once
// The built-in pictures and templates, embedded from assets/ at build time.
#include <string>
#include <string_view>

namespace gb::assets {

// The bytes of the embedded file with this name (for example
// "title_banner.jpg"), or an empty view when there is none.
std::string_view file(std::string_view name);

// The same bytes as an owned byte string, as the registry keeps pictures.
std::string copy(std::string_view name);

}  // namespace gb::assets
