#include "catalogue/kept_games.h"

#include "base/encoding.h"
#include "base/file_names.h"
#include "base/host_settings.h"
#include "catalogue/durable_file.h"
#include "catalogue/swf_check.h"
#include "net/whole_download.h"

namespace gb {

std::optional<std::filesystem::path> keptGamePath(const std::string& id) {
  const std::string name = fileNameOnDisk(id);
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  return dataPath(std::string(kKeptGamesFolder) + "/" + name);
}

std::optional<std::filesystem::path> usableKeptGame(const std::string& id) {
  std::optional<std::filesystem::path> path = keptGamePath(id);
  if (!path) return std::nullopt;
  // The size first: a huge file in its place is not read at all.
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(*path, error);
  if (error || size > kMaxSwfLength) return std::nullopt;
  std::optional<std::string> bytes = readWholeFile(*path);
  if (!bytes || !isWholeSwf(*bytes)) return std::nullopt;
  return path;
}

// The folders are made by the write itself: the thread that keeps a copy
// asks nothing of the data root.
bool keepGameCopy(const std::filesystem::path& copy, const std::string& address, const std::atomic<bool>& stop) {
  const std::optional<std::string> bytes = downloadWholeBody(address, stop);
  if (!bytes || !isWholeSwf(*bytes) || stop.load()) return false;
  return writeFileAtomically(copy, *bytes);
}

}  // namespace gb
