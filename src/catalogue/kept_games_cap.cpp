/*
 * Frees room for an incoming copy by deleting those played longest ago. Each call lists the folder
 * afresh, so no running total has to be kept right between calls. The copies found are added to
 * the incoming size, and deletion stops as soon as the sum fits the cap.
 */
#include "catalogue/kept_games_cap.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

namespace gb {
namespace {

constexpr std::string_view kNoteSuffix = ".ok";

struct KeptCopy {
  std::filesystem::path path;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type played;
};

bool isNote(const std::string& name) {
  // The length test comes first, as the subtraction would wrap for a name shorter than the suffix.
  return name.size() >= kNoteSuffix.size() && name.compare(name.size() - kNoteSuffix.size(), std::string::npos,
                                                           kNoteSuffix) == 0;
}

std::vector<KeptCopy> keptCopiesIn(const std::filesystem::path& folder) {
  std::vector<KeptCopy> copies;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    std::error_code statError;
    if (name.empty() || name[0] == '.' || isNote(name) || !it->is_regular_file(statError)) continue;
    KeptCopy copy{it->path(), it->file_size(statError), {}};
    // A failed size query yields the largest uintmax_t, which would wreck the total.
    if (statError) continue;
    std::error_code noteError;
    copy.played = std::filesystem::last_write_time(keptGameNote(copy.path), noteError);
    if (noteError) copy.played = it->last_write_time(statError);
    copies.push_back(std::move(copy));
  }
  return copies;
}

}  // namespace

std::filesystem::path keptGameNote(const std::filesystem::path& copy) {
  return copy.parent_path() / (copy.filename().string() + std::string(kNoteSuffix));
}

bool makeRoomForKeptGame(const std::filesystem::path& folder, std::uintmax_t incoming, std::uintmax_t cap) {
  // Tested before anything is deleted, so a copy that could never fit costs no other copy its
  // place.
  if (incoming > cap) return false;
  std::vector<KeptCopy> copies = keptCopiesIn(folder);
  std::uintmax_t total = incoming;
  for (const KeptCopy& copy : copies) total += copy.size;
  if (total <= cap) return true;
  std::sort(copies.begin(), copies.end(), [](const KeptCopy& a, const KeptCopy& b) { return a.played < b.played; });
  // With cap 100, incoming 30 and copies of 50 (oldest) and 40, the total of 120 drops to 70 after
  // one removal, and the 40 stays.
  for (const KeptCopy& copy : copies) {
    if (total <= cap) break;
    std::error_code error;
    // Removing needs no space: it works on a full disk too.
    if (!std::filesystem::remove(copy.path, error) && error) return false;
    std::filesystem::remove(keptGameNote(copy.path), error);
    // Also reached when the copy was already gone: remove then returns false without an error.
    total -= copy.size;
  }
  return total <= cap;
}

}  // namespace gb
