#pragma once
// A Flash game's saves: the shared objects its movie keeps in the game
// browser's local storage, found, exported, imported and deleted there.
//
// The Flash player keeps each save under the key host + local path + "/" +
// name, its value the .sol file's bytes in base64, in the storage of the
// page's origin. A movie reads the saves whose local path is its own
// address's path (the default) or a folder above it; those are the game's.
// Saves under the movie's own path belong to it alone; those higher up are
// shared with the other games of the folder: they are exported but never
// deleted. Nothing of another origin, another host or another movie is ever
// read into a plan or changed.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/save_archive.h"
#include "catalogue/shared_object_file.h"
#include "platform/platform.h"

namespace gb {

// Where a game's saves are: the storage of origin, keys under host.
struct SaveSpace {
  std::string origin;                  // scheme://host[:port]
  std::string host;                    // the host alone, as the keys begin
  std::vector<std::string> moviePath;  // the movie's address path, by folder, the file last
};
// Nothing for an address that is no Flash movie on the web.
std::optional<SaveSpace> saveSpaceOf(const std::string& address);

struct GameSave {
  std::string key;                // the storage key
  std::vector<std::string> path;  // its local path, by folder
  std::string name;               // UTF-8
  std::string bytes;              // the .sol file
  bool own = false;               // under the movie's own path
};

// The game's saves among the storage items (those of the host), in key
// order; values that are no whole .sol file are left out (and left alone).
std::vector<GameSave> gameSavesAmong(const SaveSpace& space, const std::vector<platform::StorageItem>& items);

// The storage key of a save of name under the local path.
std::string saveKey(const SaveSpace& space, const std::vector<std::string>& path, const std::string& name);

// The archive of the saves: host/local path/name.sol each, the layout the
// old plug-in's #SharedObjects folder has under its numbered folder.
std::vector<ArchiveEntry> exportEntries(const SaveSpace& space, const std::vector<GameSave>& saves);

// One file offered for import: its path below what the user chose (UTF-8,
// '/' between folders, the chosen folder's own name first) and its bytes.
struct OfferedFile {
  std::string path;
  std::string bytes;
};

struct ImportPlan {
  std::vector<platform::StorageItem> set;  // what goes into the storage
  std::vector<std::string> names;          // the saves taken, UTF-8
  int otherGames = 0;                      // files of other movies, left out
  int broken = 0;                          // files that are no whole save
  std::string firstBroken;                 // the path of the first of them
  SolProblem firstProblem = SolProblem::None;
};

// Where each offered save goes. When the files come in a tree that names
// movies (a folder "<movie>.swf", as the plug-in and the export keep them),
// only those of this game's movie are taken, at its own path, or at a folder
// above it under this game's host; the files of other movies are left out.
// Files in no such tree (loose .sol files, a flat folder or zip) are all the
// game's, at its own path. A later file of the same key replaces an earlier.
ImportPlan planImport(const SaveSpace& space, const std::vector<OfferedFile>& files);

// What the chosen paths offer: .sol files as they are, the .sol files inside
// folders (walked to a limited depth, links not followed) and inside .zip
// files. Refused whole when an archive is hostile or broken, or when there
// is more than an import takes.
struct Offer {
  std::vector<OfferedFile> files;
  enum Problem { None, Unreadable, TooMuch, BadArchive, ClimbingArchive } problem = None;
  std::string where;  // the chosen path (UTF-8) the problem is in
};
inline constexpr std::size_t kMaxOfferedFiles = 2000;
inline constexpr std::size_t kMaxOfferedBytes = 8u << 20;
inline constexpr std::size_t kMaxArchiveBytes = 64u << 20;
Offer offeredFiles(const std::vector<std::filesystem::path>& chosen);

// Base64 as the Flash player stores the files.
std::string toBase64(std::string_view bytes);
std::optional<std::string> fromBase64(std::string_view text);

}  // namespace gb
