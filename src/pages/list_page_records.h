#pragma once
// What a record-list page reads from its list file at every fill: one record
// per section, newest first, at most kListRecordCap of them, and the sections
// that fell beyond the cap. The history and favourites pages differ only in
// their file and its time key; both take the play count from the history file.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/game_record.h"
#include "catalogue/list_file.h"

namespace gb {

inline constexpr std::size_t kListRecordCap = 40;

struct ListPageSource {
  std::filesystem::path listFile;
  std::string timeKey;                  // seconds since 1970; missing or not a number: 0
  std::filesystem::path playCountFile;  // "次数" of the section of the same name
};

struct ListPageEntries {
  // id, the five common keys, playCount and timeText (dateTimeText of the
  // entry's time); type stays empty.
  RecordList records;
  std::vector<std::string> dropped;  // sections not kept, in file order
};

// Every section counts, whatever its name; a section that stands twice in the
// file is one entry. A missing or unreadable file gives no entries.
ListPageEntries readListPageEntries(const ListPageSource& source);

// The sections of the file beyond the kListRecordCap newest, in file order
// (the ones readListPageEntries drops).
std::vector<std::string> sectionsBeyondCap(const ListFile& file, const std::string& timeKey);

// Hands recordFilesWriter() the trimming of the list file to its
// kListRecordCap newest sections, worked out on the file as it is when the
// writer gets to it: a play recorded meanwhile keeps its game. Never waits.
void trimListFileLater(const std::filesystem::path& listFile, const std::string& timeKey);

// Deletes the sections from the list file in one rewrite. Nothing is written
// when there are none; false when the file could not be read (it is then left
// as it was) or not written.
[[nodiscard]] bool dropSections(const std::filesystem::path& listFile, const std::vector<std::string>& sections);

}  // namespace gb
