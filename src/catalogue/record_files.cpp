/*
 * Reads and writes game records as sections of list files, keyed by the game's id. Caches are
 * rebuilt whole by writeCacheFile and judged by the time kept in their system section. Plays, play
 * time and favourites are edits handed to recordFilesWriter(), which applies them at once or later
 * on its own thread. Their lambdas therefore capture copies, and read an old count or sum inside
 * the edit, so that it builds on what the file holds by then.
 */
#include "catalogue/record_files.h"

#include <algorithm>

#include "base/host_settings.h"
#include "base/numbers.h"
#include "catalogue/catalogue_texts.h"
#include "catalogue/game_index.h"
#include "catalogue/list_file.h"
#include "catalogue/record_files_writer.h"

namespace gb {
namespace {

const RecordKeys& keys = recordKeys;

void putCommonKeys(ListFile& file, const GameRecord& record) {
  file.setValue(record.id, keys.name, record.name);
  file.setValue(record.id, keys.icon, record.iconUrl);
  file.setValue(record.id, keys.picture, record.pictureUrl);
  file.setValue(record.id, keys.rating, record.rating);
  file.setValue(record.id, keys.address, record.address);
}

// Like textToInteger, but 64 bits wide so that times stay right after 2038.
std::int64_t wideInteger(std::string_view text) {
  // Reading stops at the first character that is no digit: " -12x" gives -12, while "abc" and an
  // empty text give 0.
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // The bound leaves room for any further digit: the largest value reached is
    // 9223372036854775799, so neither the step below nor the negation can overflow.
    if (value > (INT64_MAX - 9) / 10) break;  // absurd values stop growing
    value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

}  // namespace

std::string hotCacheFile(std::string_view categoryCode) {
  return "Temp/Data/Hot-Game-" + std::string(categoryCode) + ".Q-MDB";
}

RecordList readListFile(const std::filesystem::path& path) { return readListFile(loadListFile(path)); }

RecordList readListFile(const ListFile& file) {
  RecordList records;
  for (std::string& id : file.sectionNames()) {
    if (id == keys.systemSection) continue;
    GameRecord record;
    record.name = file.value(id, keys.name);
    record.iconUrl = file.value(id, keys.icon);
    record.pictureUrl = file.value(id, keys.picture);
    record.rating = file.value(id, keys.rating);
    record.address = file.value(id, keys.address);
    // Moved only now, since the lookups above still need id as the section name.
    record.id = std::move(id);
    records.push_back(std::move(record));
  }
  return records;
}

bool writeCacheFile(const std::filesystem::path& path, const RecordList& records, std::int64_t fetchTime) {
  ListFile file;
  file.setValue(keys.systemSection, keys.time, integerToText(fetchTime));
  for (const GameRecord& record : records) putCommonKeys(file, record);
  return replaceListFile(path, file);
}

std::int64_t cacheTime(const std::filesystem::path& path) {
  return wideInteger(loadListFile(path).value(keys.systemSection, keys.time));
}

// With a limit of 86400 and now = 1000000, a stored time of 913600 or later is fresh.
bool isCacheFresh(const std::filesystem::path& path, std::int64_t limitSeconds, std::int64_t now) {
  // Compared this way round so that a garbage time cannot overflow.
  return cacheTime(path) >= now - limitSeconds;
}

bool writeGameSection(const std::filesystem::path& path, const GameRecord& record) {
  return editListFile(path, [&record](ListFile& file) { putCommonKeys(file, record); });
}

bool removeGameSection(const std::filesystem::path& path, std::string_view id) {
  return editListFile(path, [id](ListFile& file) { file.removeSection(id); });
}

bool recordPlay(const GameRecord& record, std::int64_t now) {
  // The index hears of the play before the write is tried, whatever the write's outcome.
  rememberPlay(record, now);
  return recordFilesWriter().submit(dataPath(kHistoryFile), [record, now](ListFile& file) {
    putCommonKeys(file, record);
    file.setValue(record.id, keys.lastPlay, integerToText(now));
    // A new section has no count yet, which reads as 0, so the first play stores 1.
    std::int64_t plays = wideInteger(file.value(record.id, keys.playCount));
    file.setValue(record.id, keys.playCount, integerToText(plays + 1));
  }) != ListEdit::Failed;
}

bool addPlayTime(const GameRecord& record, std::int64_t seconds) {
  // The edit below relies on seconds being positive: INT64_MAX - seconds cannot overflow then.
  if (seconds <= 0 || record.id.empty()) return true;
  // The index hears of the seconds under the history's lock, so that its
  // opening, which reads the history under that lock, tells the seconds the
  // file holds from those still to come (rememberPlayTime).
  return recordFilesWriter().submit(dataPath(kHistoryFile), [record, seconds](ListFile& file) {
    rememberPlayTime(record, seconds);
    // Asked when the edit runs, as the section may have gone while the edit was held. The index
    // has been told by then either way.
    if (!file.hasSection(record.id)) return;
    const std::int64_t before = playTimeIn(file, record.id);
    // Compared by subtraction because before + seconds itself could overflow; the sum stops at
    // INT64_MAX.
    const std::int64_t after = before > INT64_MAX - seconds ? INT64_MAX : before + seconds;
    file.setValue(record.id, keys.playTime, integerToText(after));
  }) != ListEdit::Failed;
}

std::int64_t playTimeIn(const ListFile& history, std::string_view id) {
  return std::max<std::int64_t>(0, wideInteger(history.value(id, keys.playTime)));
}

bool addFavouriteEntry(const GameRecord& record, std::int64_t addTime) {
  return recordFilesWriter().submit(dataPath(kFavouritesFile), [record, addTime](ListFile& file) {
    putCommonKeys(file, record);
    file.setValue(record.id, keys.time, integerToText(addTime));
  }) != ListEdit::Failed;
}

}  // namespace gb
