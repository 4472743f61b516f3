#include "catalogue/game_index_table.h"

#include <algorithm>
#include <mutex>
#include <tuple>
#include <vector>

#include "base/gbk_chars.h"

namespace gb {
namespace {

// The words of a query: its runs of characters between blanks (ASCII blanks
// and tabs, and the full-width blank that Chinese input gives).
std::vector<std::string_view> queryWords(std::string_view query) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= query.size();) {
    const std::size_t length = i < query.size() ? gbkCharLength(query, i) : 1;
    const bool blank = i == query.size() || query[i] == ' ' || query[i] == '\t' ||
                       (length == 2 && query.substr(i, 2) == "\xA1\xA1");
    if (blank) {
      if (i > start) words.push_back(query.substr(start, i - start));
      start = i + length;
    }
    i += length;
  }
  return words;
}

// A folded word as both matchers take it.
struct QueryWord {
  explicit QueryWord(const std::string& word) : folded(word), spelled(word) {}
  std::string folded;
  SpelledWord spelled;
};

}  // namespace

// The last play and the play order both count: a game played at second 0 still ranks above one
// with playOrder 0, whose time becomes INT64_MIN.
GameIndexTable::Rank GameIndexTable::rankOf(const IndexedGame& row) {
  // A game never played ranks below every played one whatever its times.
  return {row.played() ? row.lastPlay : INT64_MIN, row.playOrder, row.seenOrder};
}

void GameIndexTable::clear() {
  std::unique_lock lock(mutex_);
  rows_.clear();
  ranks_.clear();
  positions_.clear();
  names_.clear();
  spellings_.clear();
}

void GameIndexTable::replaceAll(std::vector<IndexedGame> rows) {
  std::unique_lock lock(mutex_);
  rows_.clear();
  positions_.clear();
  for (IndexedGame& row : rows) {
    // A repeated id overwrites its earlier row in place: ids a, b, a leave two rows, with the
    // second a at 0. The map copies the id before the row is moved away.
    auto [place, added] = positions_.try_emplace(row.record.id, static_cast<std::uint32_t>(rows_.size()));
    if (added) rows_.push_back(std::move(row));
    else rows_[place->second] = std::move(row);
  }
  repack();
}

void GameIndexTable::apply(const std::vector<IndexedGame>& rows) {
  std::unique_lock lock(mutex_);
  bool renamed = false;
  for (const IndexedGame& row : rows) {
    auto [place, added] = positions_.try_emplace(row.record.id, static_cast<std::uint32_t>(rows_.size()));
    if (added) {
      rows_.push_back(row);
      ranks_.push_back(rankOf(row));
      if (!renamed) {  // a repack to come would add it anyway
        names_.append(foldedName(row.record.name));
        spellings_.append(row.record.name);
      }
      continue;
    }
    IndexedGame& kept = rows_[place->second];
    renamed = renamed || kept.record.name != row.record.name;
    kept = row;
    ranks_[place->second] = rankOf(row);
  }
  // A new name changes the packed texts in the middle: pack them again.
  if (renamed) repack();
}

void GameIndexTable::repack() {
  ranks_.clear();
  names_.clear();
  spellings_.clear();
  std::size_t bytes = 0;
  for (const IndexedGame& row : rows_) bytes += row.record.name.size();
  ranks_.reserve(rows_.size());
  names_.reserve(rows_.size(), bytes);
  spellings_.reserve(rows_.size(), bytes / 2);
  for (const IndexedGame& row : rows_) {
    ranks_.push_back(rankOf(row));
    names_.append(foldedName(row.record.name));
    spellings_.append(row.record.name);
  }
}

std::optional<IndexedGame> GameIndexTable::find(const std::string& id) const {
  std::shared_lock lock(mutex_);
  auto place = positions_.find(id);
  if (place == positions_.end()) return std::nullopt;
  // A copy, since a later change may move or overwrite the row once the lock is gone.
  return rows_[place->second];
}

std::size_t GameIndexTable::size() const {
  std::shared_lock lock(mutex_);
  return rows_.size();
}

IndexCounters GameIndexTable::counters() const {
  std::shared_lock lock(mutex_);
  IndexCounters next;
  // An empty table leaves both counters at 1; a largest seenOrder of 7 gives nextSeen 8.
  for (const IndexedGame& row : rows_) {
    next.nextSeen = std::max(next.nextSeen, row.seenOrder + 1);
    next.nextPlay = std::max(next.nextPlay, row.playOrder + 1);
  }
  return next;
}

FoundGames GameIndexTable::search(std::string_view query, std::size_t limit) const {
  FoundGames found;
  // No kept name holds a NUL byte (folding made them blanks).
  if (query.find('\0') != std::string_view::npos) return found;
  // Longest first; a word given twice (in any case) asks nothing more, so a
  // pasted text of one word over and over costs one word.
  std::vector<std::string> folded;
  for (std::string_view text : queryWords(query)) folded.push_back(foldedName(text));
  std::sort(folded.begin(), folded.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() > b.size() : a < b;
  });
  folded.erase(std::unique(folded.begin(), folded.end()), folded.end());
  std::vector<QueryWord> words(folded.begin(), folded.end());
  if (words.empty()) return found;

  std::vector<std::uint32_t> byName, bySpelling, matches;
  std::shared_lock lock(mutex_);
  // A word that can be spelled finds every name that holds it as written
  // too: its characters are the name's, each spelling itself.
  if (!words.front().spelled.spellable()) names_.findRows(words.front().folded, byName);
  spellings_.findRows(words.front().spelled, bySpelling);
  matches.reserve(byName.size() + bySpelling.size());
  std::set_union(byName.begin(), byName.end(), bySpelling.begin(), bySpelling.end(), std::back_inserter(matches));
  // The longest word is likely the rarest: it picks the candidates, which
  // every other word must then match too.
  for (auto word = words.begin() + 1; word != words.end() && !matches.empty(); ++word)
    std::erase_if(matches, [&](std::uint32_t row) {
      return !spellings_.spells(row, word->spelled) && (word->spelled.spellable() || !names_.holds(row, word->folded));
    });

  found.total = matches.size();
  const auto shown = static_cast<std::ptrdiff_t>(std::min(limit, matches.size()));
  std::partial_sort(matches.begin(), matches.begin() + shown, matches.end(), [this](std::uint32_t a, std::uint32_t b) {
    // Played games first, the latest play first, then the most recently seen.
    const Rank &x = ranks_[a], &y = ranks_[b];
    return std::tie(x.lastPlay, x.playOrder, x.seenOrder) > std::tie(y.lastPlay, y.playOrder, y.seenOrder);
  });
  found.games.reserve(static_cast<std::size_t>(shown));
  for (auto k = matches.begin(); k != matches.begin() + shown; ++k) found.games.push_back(rows_[*k].record);
  return found;
}

// Played games are few (a user plays hundreds, not thousands): the ranks,
// small and packed, tell them, and only those are sorted.
PlayedGames GameIndexTable::played(std::size_t limit) const {
  std::shared_lock lock(mutex_);
  std::vector<std::uint32_t> rows;
  for (std::uint32_t k = 0; k < rows_.size(); ++k)
    if (ranks_[k].playOrder > 0) rows.push_back(k);  // played()
  PlayedGames found;
  found.total = rows.size();
  const auto shown = static_cast<std::ptrdiff_t>(std::min(limit, rows.size()));
  std::partial_sort(rows.begin(), rows.begin() + shown, rows.end(), [this](std::uint32_t a, std::uint32_t b) {
    const IndexedGame &x = rows_[a], &y = rows_[b];
    return std::tie(x.playSeconds, x.lastPlay, x.playOrder) > std::tie(y.playSeconds, y.lastPlay, y.playOrder);
  });
  found.games.reserve(static_cast<std::size_t>(shown));
  for (auto k = rows.begin(); k != rows.begin() + shown; ++k)
    found.games.push_back({rows_[*k].record, rows_[*k].playSeconds});
  return found;
}

}  // namespace gb
