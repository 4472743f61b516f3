/*
 * Turns a list file into the records a record-list page shows, and cuts such a file down to the
 * sections that page keeps. Reading and trimming rank the sections the same way, by the time shown
 * on the tile and with the same cap, so for the same file content they agree on which ones fall
 * out. Reading leaves the file alone; removal goes either through the queued writer or directly
 * through editListFile.
 */
#include "pages/list_page_records.h"

#include <cstdint>

#include "base/numbers.h"
#include "base/wall_time.h"
#include "catalogue/catalogue_texts.h"
#include "catalogue/list_file.h"
#include "catalogue/record_files_writer.h"
#include "pages/exchange_sort.h"
#include "player/date_time_text.h"

namespace gb {
namespace {

// Only the play count comes from counts, looked up under the same id, so an entry of another list
// shows the plays recorded in the count file.
GameRecord recordOf(const ListFile& file, const ListFile& counts, const std::string& id, const std::string& timeKey) {
  const RecordKeys& keys = recordKeys;
  GameRecord record;
  record.id = id;
  record.name = file.value(id, keys.name);
  record.iconUrl = file.value(id, keys.icon);
  record.pictureUrl = file.value(id, keys.picture);
  record.rating = file.value(id, keys.rating);
  record.address = file.value(id, keys.address);
  record.playCount = counts.value(id, keys.playCount);
  record.timeText = dateTimeText(timeFromSeconds(textToInteger(file.value(id, timeKey))));
  return record;
}

// The order compares the times the tiles show, read back from their fields.
std::int64_t shownTime(const ListFile& file, const std::string& id, const std::string& timeKey) {
  return secondsSince1970(timeFromSeconds(textToInteger(file.value(id, timeKey))));
}

}  // namespace

ListPageEntries readListPageEntries(const ListPageSource& source) {
  const ListFile file = loadListFile(source.listFile);
  // With equal paths one read serves both, so times and counts come from the same state of the
  // file.
  const ListFile counts = source.playCountFile == source.listFile ? file : loadListFile(source.playCountFile);
  const std::vector<std::string> sections = file.sectionNames();

  // The exchange runs over the sections in file order (the list built from the
  // last section first, read backwards). Only the kept entries become records.
  std::vector<std::int64_t> times;
  times.reserve(sections.size());
  for (const std::string& id : sections) times.push_back(shownTime(file, id, source.timeKey));
  // Holds positions in sections, not names. With 43 sections it has 40 entries, and the last loop
  // puts the other 3 in dropped.
  const std::vector<std::size_t> order = newestFirstFew(times, kListRecordCap);

  ListPageEntries result;
  std::vector<bool> kept(sections.size(), false);
  for (std::size_t k : order) {
    kept[k] = true;
    result.records.push_back(recordOf(file, counts, sections[k], source.timeKey));
  }
  // Section names are unique within a file, so the records kept name exactly
  // the kept sections.
  for (std::size_t k = 0; k < sections.size(); ++k)
    if (!kept[k]) result.dropped.push_back(sections[k]);
  return result;
}

std::vector<std::string> sectionsBeyondCap(const ListFile& file, const std::string& timeKey) {
  const std::vector<std::string> sections = file.sectionNames();
  std::vector<std::int64_t> times;
  times.reserve(sections.size());
  for (const std::string& id : sections) times.push_back(shownTime(file, id, timeKey));
  // Marking by position lets the loop below give the names in file order although the ranking is
  // by time.
  std::vector<bool> kept(sections.size(), false);
  for (std::size_t k : newestFirstFew(times, kListRecordCap)) kept[k] = true;
  std::vector<std::string> beyond;
  for (std::size_t k = 0; k < sections.size(); ++k)
    if (!kept[k]) beyond.push_back(sections[k]);
  return beyond;
}

void trimListFileLater(const std::filesystem::path& listFile, const std::string& timeKey) {
  // The key is captured by value because the edit may run after the caller's string is gone.
  static_cast<void>(recordFilesWriter().submit(
      listFile, [timeKey](ListFile& file) { file.removeSections(sectionsBeyondCap(file, timeKey)); }));
}

bool dropSections(const std::filesystem::path& listFile, const std::vector<std::string>& sections) {
  // Nothing to remove counts as success, without the file being opened.
  if (sections.empty()) return true;
  return editListFile(listFile, [&sections](ListFile& file) { file.removeSections(sections); });
}

}  // namespace gb
