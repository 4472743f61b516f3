#include "pages/list_page_records.h"

#include <cstdint>

#include "base/numbers.h"
#include "base/wall_time.h"
#include "catalogue/catalogue_texts.h"
#include "catalogue/list_file.h"
#include "pages/exchange_sort.h"
#include "player/date_time_text.h"

namespace gb {
namespace {

struct Entry {
  GameRecord record;
  std::int64_t time = 0;
};

Entry entryOf(const ListFile& file, const ListFile& counts, const std::string& id, const std::string& timeKey) {
  const RecordKeys& keys = recordKeys;
  Entry entry;
  GameRecord& record = entry.record;
  record.id = id;
  record.name = file.value(id, keys.name);
  record.iconUrl = file.value(id, keys.icon);
  record.pictureUrl = file.value(id, keys.picture);
  record.rating = file.value(id, keys.rating);
  record.address = file.value(id, keys.address);
  record.playCount = counts.value(id, keys.playCount);
  const WallTime time = timeFromSeconds(textToInteger(file.value(id, timeKey)));
  record.timeText = dateTimeText(time);
  // The order compares the times the tiles show, read back from their fields.
  entry.time = secondsSince1970(time);
  return entry;
}

}  // namespace

ListPageEntries readListPageEntries(const ListPageSource& source) {
  const ListFile file = loadListFile(source.listFile);
  const ListFile counts = source.playCountFile == source.listFile ? file : loadListFile(source.playCountFile);
  const std::vector<std::string> sections = file.sectionNames();

  // The exchange runs over the sections in file order (the list built from the
  // last section first, read backwards).
  std::vector<Entry> entries;
  std::vector<std::int64_t> times;
  for (const std::string& id : sections) {
    entries.push_back(entryOf(file, counts, id, source.timeKey));
    times.push_back(entries.back().time);
  }
  const std::vector<std::size_t> order = newestFirst(times);

  ListPageEntries result;
  std::vector<bool> kept(sections.size(), false);
  for (std::size_t k = 0; k < order.size() && k < kListRecordCap; ++k) {
    kept[order[k]] = true;
    result.records.push_back(std::move(entries[order[k]].record));
  }
  // Section names are unique within a file, so the records kept name exactly
  // the kept sections.
  for (std::size_t k = 0; k < sections.size(); ++k)
    if (!kept[k]) result.dropped.push_back(sections[k]);
  return result;
}

bool dropSections(const std::filesystem::path& listFile, const std::vector<std::string>& sections) {
  if (sections.empty()) return true;
  return editListFile(listFile, [&sections](ListFile& file) {
    for (const std::string& id : sections) file.removeSection(id);
  });
}

}  // namespace gb
