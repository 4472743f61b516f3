#include "catalogue/kept_games.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "base/file_names.h"
#include "base/host_settings.h"
#include "catalogue/durable_file.h"
#include "catalogue/kept_games_cap.h"
#include "catalogue/swf_check.h"
#include "net/whole_download.h"

namespace gb {
namespace {

constexpr std::uintmax_t kMiB = 1024 * 1024;
constexpr std::uintmax_t kDefaultCapMiB = 1024;

// 64-bit FNV-1a over the id's bytes, a zero byte and the address.
std::string copyKey(const std::string& id, const std::string& address) {
  std::uint64_t hash = 14695981039346656037ull;
  const auto add = [&hash](unsigned char byte) { hash = (hash ^ byte) * 1099511628211ull; };
  for (char c : id) add(static_cast<unsigned char>(c));
  add(0);
  for (char c : address) add(static_cast<unsigned char>(c));
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

// What the note of a copy found whole says: the copy's size and time, then
// the id and address it belongs to. A copy changed since (another size or
// time) or a note of another game does not match.
std::string noteText(std::uintmax_t size, std::filesystem::file_time_type time, const std::string& id,
                     const std::string& address) {
  return std::to_string(size) + " " + std::to_string(time.time_since_epoch().count()) + "\n" + id + '\0' + address;
}

bool noteSays(const std::filesystem::path& note, const std::string& text) {
  std::error_code error;
  if (std::filesystem::file_size(note, error) != text.size() || error) return false;
  const std::optional<std::string> bytes = readWholeFile(note);
  return bytes && *bytes == text;
}

// The note is only a shortcut: a note that cannot be written means the next
// start checks the whole copy again.
void writeNote(const std::filesystem::path& note, const std::string& text) {
  std::ofstream out(note, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  std::error_code error;
  if (!out) std::filesystem::remove(note, error);
}

void markPlayed(const std::filesystem::path& note) {
  std::error_code error;
  std::filesystem::last_write_time(note, std::filesystem::file_time_type::clock::now(), error);
}

}  // namespace

std::uintmax_t keptGamesCap() {
  const char* setting = std::getenv("GAMEBOX_KEPT_GAMES_MB");
  if (!setting || !*setting) return kDefaultCapMiB * kMiB;
  char* end = nullptr;
  const unsigned long long megabytes = std::strtoull(setting, &end, 10);
  if (*end != '\0' || setting[0] == '-') return kDefaultCapMiB * kMiB;
  return megabytes > UINTMAX_MAX / kMiB ? UINTMAX_MAX : megabytes * kMiB;
}

std::optional<std::filesystem::path> keptGamePath(const std::string& id, const std::string& address) {
  if (id.empty()) return std::nullopt;
  return dataPath(std::string(kKeptGamesFolder) + "/" + fileNameOnDisk(id) + "-" + copyKey(id, address));
}

std::optional<std::filesystem::path> usableKeptGame(const std::string& id, const std::string& address) {
  std::optional<std::filesystem::path> path = keptGamePath(id, address);
  if (!path) return std::nullopt;
  // The size first: a huge file in its place is not read at all.
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(*path, error);
  if (error || size > kMaxSwfLength) return std::nullopt;
  const std::filesystem::file_time_type time = std::filesystem::last_write_time(*path, error);
  if (error) return std::nullopt;
  const std::filesystem::path note = keptGameNote(*path);
  const std::string expected = noteText(size, time, id, address);
  if (!noteSays(note, expected)) {
    std::optional<std::string> bytes = readWholeFile(*path);
    if (!bytes || bytes->size() != size || !isWholeSwf(*bytes)) return std::nullopt;
    writeNote(note, expected);
  }
  markPlayed(note);
  return path;
}

// The folders are made by the write itself: the thread that keeps a copy
// asks nothing of the data root.
bool keepGameCopy(const std::string& id, const std::string& address, const std::atomic<bool>& stop,
                  std::uintmax_t cap) {
  const std::optional<std::filesystem::path> copy = keptGamePath(id, address);
  if (!copy) return false;
  const std::optional<std::string> bytes = downloadWholeBody(address, stop);
  if (!bytes || !isWholeSwf(*bytes) || stop.load()) return false;
  // Room first: on a full disk the old copies make way for the new one.
  if (!makeRoomForKeptGame(copy->parent_path(), bytes->size(), cap)) return false;
  if (!writeFileAtomically(*copy, *bytes)) return false;
  std::error_code error;
  const std::filesystem::file_time_type time = std::filesystem::last_write_time(*copy, error);
  if (!error) writeNote(keptGameNote(*copy), noteText(bytes->size(), time, id, address));
  return true;
}

}  // namespace gb
