/*
 * Compares the leading bytes with a fixed table of signatures; input shorter than a signature
 * cannot match it, so empty input gives null.
 */
#include "draw/picture_format.h"

namespace gb::draw {
namespace {

struct Signature {
  std::string_view magic;
  const char* loader;
};

constexpr Signature kSignatures[] = {
    {"\x89PNG\r\n\x1A\n", "png"},
    {"\xFF\xD8\xFF", "jpeg"},
    {"GIF87a", "gif"},
    {"GIF89a", "gif"},
};

}  // namespace

const char* pictureLoaderFor(std::string_view bytes) {
  for (const Signature& signature : kSignatures) {
    if (bytes.starts_with(signature.magic)) return signature.loader;
  }
  return nullptr;
}

}  // namespace gb::draw
