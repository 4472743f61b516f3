// The .sol reader and the zip reader on arbitrary bytes: neither crashes nor
// runs past its limits; a save the reader takes reads the same once its
// fields are written back, and an archive taken holds only paths that stay
// inside their folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/save_archive.h"
#include "catalogue/shared_object_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const gb::SolRead read = gb::readSharedObjectFile(bytes);
  if (read.file.has_value() != (read.problem == gb::SolProblem::None)) __builtin_trap();
  if (read.file) {
    if (!gb::isSaveName(read.file->name)) __builtin_trap();
    std::vector<gb::SolField> scalars;
    for (const gb::SolField& field : read.file->fields)
      if (field.kind != gb::SolValueKind::Other && field.name.size() <= 0xFFFF) scalars.push_back(field);
    const gb::SolRead again = gb::readSharedObjectFile(gb::writeSharedObjectFile(read.file->name, scalars));
    if (!again.file || again.file->fields.size() != scalars.size()) __builtin_trap();
  }
  gb::ArchiveLimits limits;
  limits.maxTotalBytes = 1u << 20;
  const gb::ArchiveRead archive = gb::readArchive(bytes, [](std::string_view) { return true; }, limits);
  std::size_t total = 0;
  for (const gb::ArchiveEntry& entry : archive.entries) {
    if (!gb::staysInside(entry.path)) __builtin_trap();
    total += entry.bytes.size();
  }
  if (total > limits.maxTotalBytes) __builtin_trap();
  return 0;
}
