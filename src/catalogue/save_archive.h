#pragma once
// The zip files saves travel in: written with every file stored as it is,
// read (stored or deflated entries) with limits, so a hostile archive (a zip
// bomb, thousands of entries, a path that climbs out of its folder) is
// refused whole before anything of it is used.
#include <cstddef>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gb {

struct ArchiveEntry {
  std::string path;   // UTF-8, '/' between folders
  std::string bytes;
  bool operator==(const ArchiveEntry&) const = default;
};

struct ArchiveLimits {
  std::size_t maxEntries = 10000;          // entries of any kind listed in the archive
  std::size_t maxEntryBytes = 1u << 20;    // one wanted entry, unpacked
  std::size_t maxTotalBytes = 4u << 20;    // all wanted entries, unpacked
};

enum class ArchiveProblem {
  None,
  NotAnArchive,   // no zip directory at the end
  Broken,         // a directory or entry that disagrees with itself, a bad checksum
  ClimbsOut,      // an absolute path, a ".." folder, a drive or a backslash
  TooLarge,       // past a limit
  Unsupported,    // encrypted, an unknown method, a split or 64-bit archive
};

struct ArchiveRead {
  std::vector<ArchiveEntry> entries;  // the wanted files, in directory order
  ArchiveProblem problem = ArchiveProblem::None;
  std::string badPath;  // the entry the problem was found in, when there is one
};

// Whether a path in an archive stays inside the folder it is unpacked to.
bool staysInside(std::string_view path);

// Reads the archive's directory; every path is checked, and the entries for
// which wanted(path) holds are unpacked (folders never are).
ArchiveRead readArchive(std::string_view bytes, const std::function<bool(std::string_view path)>& wanted,
                        const ArchiveLimits& limits = {});

// A zip holding the entries, stored, dated when (local time).
std::string writeArchive(const std::vector<ArchiveEntry>& entries, std::time_t when);

}  // namespace gb
