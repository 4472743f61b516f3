/*
 * Moves a Flash movie's saves between browser storage items and .sol files. saveSpaceOf splits the
 * movie's address into the origin, host and folder list that the other steps match against. On the
 * way out, gameSavesAmong picks and decodes the storage items and exportEntries lays them out for
 * an archive. On the way in, offeredFiles gathers bytes from the disk and planImport decides the
 * key of each file. Both directions only return data; applying a plan to the storage is left to
 * the caller.
 */
#include "player/game_saves.h"

#include <algorithm>
#include <map>

#include "catalogue/durable_file.h"
#include "platform/web_address.h"

namespace gb {
namespace {

// Empty parts are dropped, so "/a//b/" gives "a" and "b", and leading, doubled or trailing slashes
// make no difference to later comparisons.
std::vector<std::string> components(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    // Without a further slash find returns npos, which min turns into the text's size; start then
    // becomes size + 1 and the loop ends.
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Whole folder names are compared, so "fla" is no start of "flash". An empty part matches
// everything, which is how saves at the host's root qualify.
bool startsWith(const std::vector<std::string>& whole, const std::vector<std::string>& part) {
  return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

bool endsWith(const std::vector<std::string>& whole, const std::vector<std::string>& part) {
  return part.size() <= whole.size() && std::equal(part.rbegin(), part.rend(), whole.rbegin());
}

std::string lower(std::string text) {
  // Only ASCII letters change; the bytes of UTF-8 names pass through untouched, whatever the
  // locale.
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

bool namesMovie(const std::string& folder) { return lower(folder).ends_with(".swf"); }

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr int kMaxFolderDepth = 16;

}  // namespace

std::string toBase64(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // The cast to unsigned char keeps bytes from 0x80 up from being sign-extended over the rest of
    // the block. A lone "A" (65) gives 0x410000, whose first two six-bit groups are both 16, hence
    // "QQ==".
    std::uint32_t block = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) block |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) block |= static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[block >> 18 & 63];
    out += kAlphabet[block >> 12 & 63];
    out += i + 1 < bytes.size() ? kAlphabet[block >> 6 & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[block & 63] : '=';
  }
  return out;
}

std::optional<std::string> fromBase64(std::string_view text) {
  // Empty text passes and decodes to an empty string, which is different from nullopt.
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    std::uint32_t block = 0;
    int padding = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + k];
      std::uint32_t value = 0;
      // Padding counts only in the last two places of the final group. Anywhere else '=' goes to
      // the alphabet lookup, is not found and refuses the text.
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        ++padding;
      } else {
        if (padding) return std::nullopt;  // data after padding
        const std::size_t at = kAlphabet.find(c);
        if (at == std::string_view::npos) return std::nullopt;
        value = static_cast<std::uint32_t>(at);
      }
      block = block << 6 | value;
    }
    // Padding stands for zero bits, so each '=' takes one byte off the group: "QQ==" rebuilds
    // 0x410000 and yields only 0x41.
    out += static_cast<char>(block >> 16 & 0xFF);
    if (padding < 2) out += static_cast<char>(block >> 8 & 0xFF);
    if (padding < 1) out += static_cast<char>(block & 0xFF);
  }
  return out;
}

std::optional<SaveSpace> saveSpaceOf(const std::string& address) {
  if (!platform::isWebAddress(address) || !platform::isFlashAddress(address)) return std::nullopt;
  const std::string normal = platform::normalisedWebAddress(address);
  SaveSpace space;
  space.origin = platform::webOrigin(normal);
  const std::size_t hostAt = normal.find("://") + 3;
  const std::size_t pathAt = std::min(normal.find('/', hostAt), normal.size());
  std::string authority = normal.substr(hostAt, pathAt - hostAt);
  // A user name or password before the host is cut off first, as its colon could otherwise be
  // mistaken for the one before the port.
  if (const std::size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  const std::size_t portAt = authority.rfind(':');
  // A ']' after the last colon means that the colon lies inside a bracketed IPv6 host and starts
  // no port, so the authority is kept whole.
  space.host = portAt != std::string::npos && authority.find(']', portAt) == std::string::npos
                   ? authority.substr(0, portAt)
                   : authority;
  // The query and fragment are cut away, so they never become part of the folder names that keys
  // are matched by.
  const std::size_t pathEnd = std::min(normal.find_first_of("?#", pathAt), normal.size());
  space.moviePath = components(std::string_view(normal).substr(pathAt, pathEnd - pathAt));
  // planImport calls moviePath.back(), so a space must never be handed out with an empty path.
  if (space.origin.empty() || space.host.empty() || space.moviePath.empty()) return std::nullopt;
  return space;
}

std::string saveKey(const SaveSpace& space, const std::vector<std::string>& path, const std::string& name) {
  std::string key = space.host;
  for (const std::string& folder : path) key += "/" + folder;
  // An empty path gives a doubled slash, as in host//name. components drops the empty part, so
  // gameSavesAmong still finds such a save.
  if (path.empty()) key += "/";
  return key + "/" + name;
}

std::vector<GameSave> gameSavesAmong(const SaveSpace& space, const std::vector<platform::StorageItem>& items) {
  std::vector<GameSave> saves;
  // The slash belongs to the prefix, so a longer host name that merely begins with this one does
  // not match.
  const std::string prefix = space.host + "/";
  for (const platform::StorageItem& item : items) {
    if (!item.key.starts_with(prefix)) continue;
    std::vector<std::string> path = components(std::string_view(item.key).substr(prefix.size()));
    if (path.empty()) continue;
    GameSave save;
    save.name = path.back();
    path.pop_back();
    // For a movie at flash/a.swf the local paths "", "flash" and "flash/a.swf" pass, while
    // "flash/b.swf" belongs to another movie.
    if (!startsWith(space.moviePath, path)) continue;
    const std::optional<std::string> bytes = fromBase64(item.value);
    if (!bytes || !readSharedObjectFile(*bytes).file) continue;
    save.key = item.key;
    // This comparison must come before the next line moves path away.
    save.own = path == space.moviePath;
    save.path = std::move(path);
    save.bytes = *bytes;
    saves.push_back(std::move(save));
  }
  std::sort(saves.begin(), saves.end(), [](const GameSave& a, const GameSave& b) { return a.key < b.key; });
  return saves;
}

std::vector<ArchiveEntry> exportEntries(const SaveSpace& space, const std::vector<GameSave>& saves) {
  std::vector<ArchiveEntry> entries;
  for (const GameSave& save : saves) {
    std::string path = space.host;
    for (const std::string& folder : save.path) path += "/" + folder;
    entries.push_back({path + "/" + save.name + ".sol", save.bytes});
  }
  return entries;
}

ImportPlan planImport(const SaveSpace& space, const std::vector<OfferedFile>& files) {
  ImportPlan plan;
  // One folder ending in .swf anywhere in the offer switches every file to the strict matching
  // below. The last component is dropped first, so a file's own name does not count.
  const bool tree = std::any_of(files.begin(), files.end(), [](const OfferedFile& file) {
    std::vector<std::string> folders = components(file.path);
    if (!folders.empty()) folders.pop_back();
    return std::any_of(folders.begin(), folders.end(), namesMovie);
  });
  const std::vector<std::string> movieName{space.moviePath.back()};
  std::map<std::string, std::size_t> placed;  // key -> index in plan.set
  for (const OfferedFile& file : files) {
    std::vector<std::string> folders = components(file.path);
    if (!folders.empty()) folders.pop_back();
    std::optional<std::vector<std::string>> path;
    // Ending in the movie's file name is enough, so a tree whose upper folders differ is still
    // accepted for this movie.
    if (!tree || endsWith(folders, space.moviePath) || endsWith(folders, movieName)) {
      path = space.moviePath;
    } else {
      // A folder above the movie, under this game's host: .../host/flash/name.sol.
      for (std::size_t h = folders.size(); h-- > 0;)
        if (lower(folders[h]) == lower(space.host)) {
          // The search runs from the innermost folder outwards and stops at the first one named
          // like the host. With host/flash, what lies below is "flash", and directly under the
          // host it is empty.
          const std::vector<std::string> below(folders.begin() + static_cast<std::ptrdiff_t>(h) + 1, folders.end());
          // The path must be strictly shorter than the movie's, since a full match was already
          // taken above.
          if (below.size() < space.moviePath.size() && startsWith(space.moviePath, below)) path = below;
          break;
        }
    }
    // This comes before the file is read, so a damaged save of another movie counts among
    // otherGames and not as broken.
    if (!path) {
      ++plan.otherGames;
      continue;
    }
    const SolRead read = readSharedObjectFile(file.bytes);
    if (!read.file) {
      // The old count is tested, so only the first broken file leaves its path and problem, while
      // all of them are counted.
      if (plan.broken++ == 0) {
        plan.firstBroken = file.path;
        plan.firstProblem = read.problem;
      }
      continue;
    }
    // The key uses the name stored inside the .sol file, so renaming the file on disk does not
    // change where it goes.
    const std::string key = saveKey(space, *path, read.file->name);
    platform::StorageItem item{key, toBase64(file.bytes)};
    if (auto found = placed.find(key); found != placed.end()) {
      // Replacing in place adds no second name, so set and names stay the same length with
      // matching positions.
      plan.set[found->second] = std::move(item);
      continue;
    }
    // The index is taken before the push_back, when the size is still the new item's position.
    placed[key] = plan.set.size();
    plan.set.push_back(std::move(item));
    plan.names.push_back(read.file->name);
  }
  return plan;
}

Offer offeredFiles(const std::vector<std::filesystem::path>& chosen) {
  namespace fs = std::filesystem;
  Offer offer;
  // Runs across all the chosen paths, so the byte limit holds for the whole offer and not for each
  // path.
  std::size_t bytes = 0;
  const auto tooMuch = [&](const fs::path& where) {
    // Files gathered from earlier paths are dropped as well: a refused offer never carries a
    // partial list.
    offer.files.clear();
    offer.problem = Offer::TooMuch;
    offer.where = where.string();
    return offer;
  };
  const auto unreadable = [&](const fs::path& where) {
    offer.files.clear();
    offer.problem = Offer::Unreadable;
    offer.where = where.string();
    return offer;
  };
  // One .sol file; an oversized one is offered cut to its first bytes, which
  // the reader then refuses as too large.
  enum Added { Taken, CannotRead, NoRoom };
  const auto addSol = [&](const fs::path& file, const std::string& shownPath) -> Added {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error) return CannotRead;
    // An oversized file is counted at kMaxSolBytes + 1, the length it is given below, so one huge
    // file does not by itself use up the whole allowance.
    if (offer.files.size() >= kMaxOfferedFiles || bytes + std::min<std::uintmax_t>(size, kMaxSolBytes + 1) > kMaxOfferedBytes)
      return NoRoom;
    std::string read;
    if (size > kMaxSolBytes) {
      // The file is not read at all; zero bytes, one more than the limit, carry its excessive size
      // forward.
      read.assign(kMaxSolBytes + 1, '\0');
    } else {
      std::optional<std::string> whole = readWholeFile(file);
      if (!whole) return CannotRead;
      read = std::move(*whole);
    }
    bytes += read.size();
    offer.files.push_back({shownPath, std::move(read)});
    return Taken;
  };
  for (const fs::path& path : chosen) {
    std::error_code error;
    // symlink_status describes a link itself and not its target, so a chosen link to a folder is
    // not walked.
    const fs::file_status status = fs::symlink_status(path, error);
    if (error) return unreadable(path);
    const std::string extension = lower(path.extension().string());
    // Folders are tested before the extension, so a directory whose name ends in .zip is walked
    // and not opened as an archive.
    if (fs::is_directory(status)) {
      fs::recursive_directory_iterator walk(path, fs::directory_options::skip_permission_denied, error);
      if (error) return unreadable(path);
      std::size_t visited = 0;
      for (auto end = fs::recursive_directory_iterator(); walk != end; walk.increment(error)) {
        if (error) return unreadable(path);
        // Every entry counts here, not just .sol files, which bounds the walk at 20000 entries
        // even in a tree without saves.
        if (++visited > kMaxOfferedFiles * 10) return tooMuch(path);
        // Entries directly in the chosen folder have depth 0. A folder met at depth 16 is not
        // entered, though files at that depth are still taken.
        if (walk.depth() >= kMaxFolderDepth) walk.disable_recursion_pending();
        const fs::directory_entry& entry = *walk;
        if (entry.is_symlink(error) || !entry.is_regular_file(error)) continue;
        if (lower(entry.path().extension().string()) != ".sol") continue;
        // The chosen folder's own name goes in front because it may be the host or movie folder
        // that planImport looks for.
        const std::string shown = (path.filename() / fs::relative(entry.path(), path, error)).generic_string();
        if (const Added added = addSol(entry.path(), shown); added != Taken)
          return added == NoRoom ? tooMuch(path) : unreadable(entry.path());
      }
    } else if (extension == ".zip") {
      std::uintmax_t size = fs::file_size(path, error);
      if (error) return unreadable(path);
      // The size is checked before reading, so an overlarge archive is never loaded into memory.
      if (size > kMaxArchiveBytes) return tooMuch(path);
      const std::optional<std::string> archive = readWholeFile(path);
      if (!archive) return unreadable(path);
      ArchiveLimits limits;
      limits.maxEntryBytes = kMaxSolBytes;
      // Only the room left by earlier paths is granted, so several archives share one allowance.
      limits.maxTotalBytes = kMaxOfferedBytes - bytes;
      ArchiveRead read = readArchive(
          *archive, [](std::string_view entry) { return lower(std::string(entry)).ends_with(".sol"); }, limits);
      if (read.problem != ArchiveProblem::None) {
        offer.files.clear();
        offer.problem = read.problem == ArchiveProblem::ClimbsOut  ? Offer::ClimbingArchive
                        : read.problem == ArchiveProblem::TooLarge ? Offer::TooMuch
                                                                   : Offer::BadArchive;
        offer.where = path.string();
        return offer;
      }
      for (ArchiveEntry& entry : read.entries) {
        if (offer.files.size() >= kMaxOfferedFiles) return tooMuch(path);
        bytes += entry.bytes.size();
        offer.files.push_back({std::move(entry.path), std::move(entry.bytes)});
      }
    } else if (fs::is_regular_file(status)) {
      // A file chosen directly is taken whatever its extension. Its path is the bare name, so it
      // brings no folders for planImport to match.
      if (const Added added = addSol(path, path.filename().string()); added != Taken)
        return added == NoRoom ? tooMuch(path) : unreadable(path);
    } else {
      return unreadable(path);
    }
  }
  return offer;
}

}  // namespace gb
