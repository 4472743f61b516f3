#pragma once
// Whole-file reads and crash-safe whole-file writes for the list files and the
// thumbnail cache.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gb {

// What reading a whole file found: its bytes, no file at all, or a file that
// is there but could not be read (permissions, an I/O error, a folder in its
// place), which a writer must leave alone.
struct FileRead {
  enum Outcome { Read, Missing, Unreadable };
  Outcome outcome = Missing;
  std::string bytes;  // when Read
};
FileRead readFileOrMissing(const std::filesystem::path& path);

// The file's bytes, or nothing when it is missing or cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

// Replaces the file with bytes so that a reader, a crash, a kill or a full
// disk only ever leaves the old file or the new one: the bytes go to a
// temporary file in the same folder, are flushed to disk and then renamed over
// the target. Creates the folder when missing. Returns false (the old file
// untouched) when any step fails. A successful write also removes the
// temporaries of the same file that killed writers left behind.
[[nodiscard]] bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace gb
