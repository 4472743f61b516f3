/*
 * Finds embedded files by name with a linear scan of a table that ends at the first entry whose
 * data pointer is null.
 */
#include "assets.h"

#include <cstddef>

namespace gb::assets {

struct EmbeddedFile {
  std::string_view name;
  const unsigned char* data;
  std::size_t size;
};
extern const EmbeddedFile kEmbeddedFiles[];

// The view points straight at the table's bytes without copying them; copy() makes an owned string
// from it, empty for an unknown name.
std::string_view file(std::string_view name) {
  for (const EmbeddedFile* f = kEmbeddedFiles; f->data; ++f)
    if (f->name == name) return {reinterpret_cast<const char*>(f->data), f->size};
  return {};
}

std::string copy(std::string_view name) { return std::string(file(name)); }

}  // namespace gb::assets
