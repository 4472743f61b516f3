/*
 * Turns the list files and caches into IndexChange values, which the index writer merges and
 * stores; nothing here touches the database. An empty index gets everything through
 * changesFromListFiles, while one with rows gets only what playsMissingFrom finds lacking. Both
 * work on a history the caller has already read through readHistoryLocked, so one reading of that
 * file serves the whole opening.
 */
#include "catalogue/game_index_rebuild.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/host_settings.h"
#include "base/numbers.h"
#include "base/wall_time.h"
#include "catalogue/catalogue_texts.h"
#include "catalogue/list_file.h"
#include "catalogue/record_files.h"

namespace gb {
namespace {

// The hot caches of every category there is a file for.
std::vector<std::filesystem::path> hotCaches() {
  const std::filesystem::path folder = dataPath(hotCacheFile("")).parent_path();
  const std::string prefix = dataPath(hotCacheFile("")).stem().string();  // "Hot-Game-"
  std::vector<std::filesystem::path> found;
  std::error_code error;
  // The error code overloads keep a missing or unreadable folder from throwing: the loop ends with
  // what was found so far.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::filesystem::path& path = it->path();
    if (path.extension() == ".Q-MDB" && path.stem().string().starts_with(prefix)) found.push_back(path);
  }
  return found;
}

IndexChange cacheChange(const std::filesystem::path& cache) {
  return {.seen = readListFile(cache), .seenAt = cacheTime(cache), .plays = {}, .playTimes = {}};
}

// The history's games, and one play for each at its "最后", oldest first.
IndexChange historyChange(const ListFile& file, std::int64_t now) {
  IndexChange change{.seen = readListFile(file), .seenAt = now, .plays = {}, .playTimes = {}};
  for (const GameRecord& record : change.seen) {
    change.plays.push_back({record, textToInteger(file.value(record.id, recordKeys.lastPlay))});
    change.playTimes.push_back({record, playTimeIn(file, record.id)});
  }
  std::stable_sort(change.plays.begin(), change.plays.end(),
                   [](const IndexChange::Play& a, const IndexChange::Play& b) { return a.playedAt < b.playedAt; });
  return change;
}

}  // namespace

// The writer notes its queue count in whileLocked. Noted after the lock was released, the count
// could include a play time added since the read, whose seconds would then be dropped as already
// in the file.
ListFile readHistoryLocked(const std::function<void()>& whileLocked) {
  return loadListFileLocked(dataPath(kHistoryFile), whileLocked);
}

IndexChange playsMissingFrom(const KnownGame& known, const ListFile& historyFile) {
  IndexChange history = historyChange(historyFile, nowSeconds());
  IndexChange missing{.seen = {}, .seenAt = history.seenAt, .plays = {}, .playTimes = {}};
  for (IndexChange::Play& play : history.plays) {
    // Equal times count as known, so a play already indexed is not given again.
    const std::optional<IndexedGame> kept = known(play.record.id);
    if (!kept || kept->lastPlay < play.playedAt) missing.plays.push_back(std::move(play));
  }
  // Play time the history holds beyond the index's: seconds whose index
  // write was lost. (The index may hold more: its seconds outlive an entry
  // the history's cap or the user removed.)
  for (IndexChange::PlayTime& time : history.playTimes) {
    const std::optional<IndexedGame> kept = known(time.record.id);
    // With 300 seconds in the history and 240 in the index, 60 are added; an unknown game gets all
    // 300, and an index holding 360 gives -60, which is skipped.
    const std::int64_t lacking = time.seconds - (kept ? kept->playSeconds : 0);
    if (lacking > 0) missing.playTimes.push_back({std::move(time.record), lacking});
  }
  return missing;
}

std::vector<IndexChange> changesFromListFiles(const ListFile& history) {
  std::vector<IndexChange> changes;
  for (const std::filesystem::path& cache : hotCaches()) changes.push_back(cacheChange(cache));
  changes.push_back(cacheChange(dataPath(kNewestCacheFile)));
  // Only the caches are sorted; favourites and history are appended afterwards and so stay last
  // whatever the cache times say.
  std::stable_sort(changes.begin(), changes.end(),
                   [](const IndexChange& a, const IndexChange& b) { return a.seenAt < b.seenAt; });
  const std::int64_t now = nowSeconds();
  changes.push_back({.seen = readListFile(dataPath(kFavouritesFile)), .seenAt = now, .plays = {}, .playTimes = {}});
  changes.push_back(historyChange(history, now));
  // Play times need no test of their own, since historyChange makes one play and one play time for
  // each game seen.
  std::erase_if(changes, [](const IndexChange& change) { return change.seen.empty() && change.plays.empty(); });
  return changes;
}

}  // namespace gb
