#include "catalogue/record_files.h"

#include "app/host_settings.h"
#include "catalogue/list_file.h"

namespace gb {
namespace {

constexpr const char* kSystemSection = "系统";
constexpr const char* kTimeKey = "时间";
constexpr const char* kLastPlayKey = "最后";
constexpr const char* kPlayCountKey = "次数";

void putCommonKeys(ListFile& file, const GameRecord& record) {
  file.setValue(record.id, "名称", record.name);
  file.setValue(record.id, "图标", record.iconUrl);
  file.setValue(record.id, "图片", record.pictureUrl);
  file.setValue(record.id, "星级", record.rating);
  file.setValue(record.id, "地址", record.address);
}

// Like textToInteger, but 64 bits wide so that times stay right after 2038.
std::int64_t wideInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (value > (INT64_MAX - 9) / 10) break;  // absurd values stop growing
    value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

}  // namespace

std::string hotCacheFile(std::string_view categoryCode) {
  return "Temp/Data/Hot-Game-" + std::string(categoryCode) + ".Q-MDB";
}

RecordList readListFile(const std::filesystem::path& path) {
  ListFile file = loadListFile(path);
  RecordList records;
  for (std::string& id : file.sectionNames()) {
    if (id == kSystemSection) continue;
    GameRecord record;
    record.name = file.value(id, "名称");
    record.iconUrl = file.value(id, "图标");
    record.pictureUrl = file.value(id, "图片");
    record.rating = file.value(id, "星级");
    record.address = file.value(id, "地址");
    record.id = std::move(id);
    records.push_back(std::move(record));
  }
  return records;
}

bool writeCacheFile(const std::filesystem::path& path, const RecordList& records, std::int64_t fetchTime) {
  ListFile file;
  file.setValue(kSystemSection, kTimeKey, integerToText(fetchTime));
  for (const GameRecord& record : records) putCommonKeys(file, record);
  return replaceListFile(path, file);
}

std::int64_t cacheTime(const std::filesystem::path& path) {
  return wideInteger(loadListFile(path).value(kSystemSection, kTimeKey));
}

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

bool recordPlay() {
  const GameRecord& record = currentGameRecord();
  std::int64_t now = nowSeconds();
  return editListFile(dataPath(kHistoryFile), [&record, now](ListFile& file) {
    putCommonKeys(file, record);
    file.setValue(record.id, kLastPlayKey, integerToText(now));
    std::int64_t plays = wideInteger(file.value(record.id, kPlayCountKey));
    file.setValue(record.id, kPlayCountKey, integerToText(plays + 1));
  });
}

bool addFavouriteEntry() {
  const GameRecord& record = currentGameRecord();
  std::int64_t now = nowSeconds();
  return editListFile(dataPath(kFavouritesFile), [&record, now](ListFile& file) {
    putCommonKeys(file, record);
    file.setValue(record.id, kTimeKey, integerToText(now));
  });
}

}  // namespace gb
