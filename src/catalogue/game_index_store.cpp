#include "catalogue/game_index_store.h"

#include <sqlite3.h>

#include <string>
#include <system_error>

namespace gb {
namespace {

// Raised whenever the table's columns change. A file of layout 1 (before play
// times were kept) gains the column in place; a file of any other layout is
// emptied and rebuilt rather than read.
constexpr int kLayoutVersion = 2;

constexpr const char* kCreateLayout =
    "BEGIN IMMEDIATE;"
    "DROP TABLE IF EXISTS games;"
    "CREATE TABLE games(id BLOB PRIMARY KEY NOT NULL, name BLOB NOT NULL, icon_url BLOB NOT NULL,"
    " picture_url BLOB NOT NULL, rating BLOB NOT NULL, address BLOB NOT NULL, type BLOB NOT NULL,"
    " seen_at INTEGER NOT NULL, seen_order INTEGER NOT NULL, last_play INTEGER NOT NULL,"
    " play_order INTEGER NOT NULL, play_seconds INTEGER NOT NULL DEFAULT 0);"
    "PRAGMA user_version = 2;"
    "COMMIT;";

constexpr const char* kAddPlaySeconds = "ALTER TABLE games ADD COLUMN play_seconds INTEGER NOT NULL DEFAULT 0";

constexpr const char* kUpsert =
    "INSERT INTO games(id, name, icon_url, picture_url, rating, address, type, seen_at, seen_order, last_play,"
    " play_order, play_seconds) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)"
    // Another copy may have written the row since this one read it: texts
    // are taken only when given, times and orders only when later, and play
    // time grows by what this copy added (?13), so neither copy wipes the
    // other's plays or seconds.
    " ON CONFLICT(id) DO UPDATE SET"
    " name = CASE WHEN length(excluded.name) > 0 THEN excluded.name ELSE name END,"
    " icon_url = CASE WHEN length(excluded.icon_url) > 0 THEN excluded.icon_url ELSE icon_url END,"
    " picture_url = CASE WHEN length(excluded.picture_url) > 0 THEN excluded.picture_url ELSE picture_url END,"
    " rating = CASE WHEN length(excluded.rating) > 0 THEN excluded.rating ELSE rating END,"
    " address = CASE WHEN length(excluded.address) > 0 THEN excluded.address ELSE address END,"
    " type = CASE WHEN length(excluded.type) > 0 THEN excluded.type ELSE type END,"
    " seen_at = max(seen_at, excluded.seen_at), seen_order = max(seen_order, excluded.seen_order),"
    " last_play = max(last_play, excluded.last_play), play_order = max(play_order, excluded.play_order),"
    " play_seconds = play_seconds + ?13";

constexpr const char* kSelectAll =
    "SELECT id, name, icon_url, picture_url, rating, address, type, seen_at, seen_order, last_play, play_order,"
    " play_seconds FROM games";

// Damage: the file is not a database or is broken. Such a file is of no use
// to anyone and is made afresh. Every other error (a lock, an I/O error, no
// room, a statement that failed) says nothing about the file, which another
// copy may be using: it is never removed for one.
bool isDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool isLock(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

void removeDatabaseFiles(const std::filesystem::path& file) {
  std::error_code ignored;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    std::filesystem::remove(std::filesystem::path(file.string() + suffix), ignored);
}

// Binds a GBK text as a blob; an empty one as a zero-length blob, never NULL.
int bindBytes(sqlite3_stmt* statement, int column, const std::string& bytes) {
  return sqlite3_bind_blob(statement, column, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
}

std::string columnBytes(sqlite3_stmt* statement, int column) {
  const void* bytes = sqlite3_column_blob(statement, column);
  const int size = sqlite3_column_bytes(statement, column);
  return bytes && size > 0 ? std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size))
                           : std::string();
}

int bindRow(sqlite3_stmt* statement, const IndexedGame& row, std::int64_t addedSeconds) {
  const GameRecord& r = row.record;
  int code = SQLITE_OK;
  int column = 1;
  for (const std::string* text : {&r.id, &r.name, &r.iconUrl, &r.pictureUrl, &r.rating, &r.address, &r.type})
    if (code == SQLITE_OK) code = bindBytes(statement, column++, *text);
  for (std::int64_t number : {row.seenAt, row.seenOrder, row.lastPlay, row.playOrder, row.playSeconds, addedSeconds})
    if (code == SQLITE_OK) code = sqlite3_bind_int64(statement, column++, number);
  return code;
}

IndexedGame rowAt(sqlite3_stmt* statement) {
  IndexedGame row;
  GameRecord& r = row.record;
  int column = 0;
  for (std::string* text : {&r.id, &r.name, &r.iconUrl, &r.pictureUrl, &r.rating, &r.address, &r.type})
    *text = columnBytes(statement, column++);
  for (std::int64_t* number : {&row.seenAt, &row.seenOrder, &row.lastPlay, &row.playOrder, &row.playSeconds})
    *number = sqlite3_column_int64(statement, column++);
  return row;
}

int readLayout(sqlite3* db, int& layout) {
  sqlite3_stmt* version = nullptr;
  int code = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &version, nullptr);
  if (code == SQLITE_OK) {
    code = sqlite3_step(version);
    if (code == SQLITE_ROW) {
      layout = sqlite3_column_int(version, 0);
      code = SQLITE_OK;
    }
  }
  sqlite3_finalize(version);
  return code;
}

// Layout 1 to 2: the play time column, every game at 0 seconds. Another copy
// may be doing the same: the layout is read again inside the transaction,
// and whoever comes second finds it done.
int addPlaySeconds(sqlite3* db, int& layout) {
  int code = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (code == SQLITE_OK) code = readLayout(db, layout);
  if (code == SQLITE_OK && layout == 1) {
    code = sqlite3_exec(db, kAddPlaySeconds, nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) code = sqlite3_exec(db, "PRAGMA user_version = 2", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) layout = 2;
  }
  if (code == SQLITE_OK) code = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  if (code != SQLITE_OK && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return code;
}

}  // namespace

GameIndexStore::~GameIndexStore() { close(); }

void GameIndexStore::close() {
  sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  sqlite3_close(db_);
  db_ = nullptr;
}

GameIndexStore::Opened GameIndexStore::open(const std::filesystem::path& file, int busyTimeoutMs,
                                            std::vector<IndexedGame>& rows) {
  close();
  rows.clear();
  file_ = file;
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  int code = openFile(file, busyTimeoutMs);
  if (code == SQLITE_OK) code = readRows(rows);
  if (code == SQLITE_OK) return Opened::Loaded;
  close();
  rows.clear();
  if (!isDamage(code)) return Opened::Unusable;
  removeDatabaseFiles(file);
  if (openFile(file, busyTimeoutMs) == SQLITE_OK) return Opened::Fresh;
  close();
  return Opened::Unusable;
}

int GameIndexStore::openFile(const std::filesystem::path& file, int busyTimeoutMs) {
  int code = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) return code;
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, busyTimeoutMs);
  // Readers never wait for a writer; an index that the list files can rebuild
  // needs no flush at every commit, only at checkpoints.
  code = sqlite3_exec(db_, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return code;

  int layout = 0;
  code = readLayout(db_, layout);
  if (code == SQLITE_OK && layout == 1) code = addPlaySeconds(db_, layout);
  if (code != SQLITE_OK) return code;
  if (layout != kLayoutVersion) {
    code = sqlite3_exec(db_, kCreateLayout, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return code;
  }
  code = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
  if ((code & 0xff) == SQLITE_ERROR) {
    // A table of the right version but other columns: laid out again in
    // place, in one transaction, rather than removing the file.
    code = sqlite3_exec(db_, kCreateLayout, nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) code = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
  }
  return code;
}

int GameIndexStore::readRows(std::vector<IndexedGame>& rows) {
  sqlite3_stmt* select = nullptr;
  int code = sqlite3_prepare_v2(db_, kSelectAll, -1, &select, nullptr);
  while (code == SQLITE_OK) {
    const int step = sqlite3_step(select);
    if (step == SQLITE_ROW) rows.push_back(rowAt(select));
    else code = step == SQLITE_DONE ? SQLITE_DONE : step;
  }
  sqlite3_finalize(select);
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

GameIndexStore::Written GameIndexStore::write(const std::vector<IndexedGame>& rows,
                                              const std::vector<std::int64_t>& addedSeconds) {
  if (!db_) return Written::Failed;
  int code = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (std::size_t i = 0; code == SQLITE_OK && i < rows.size(); ++i) {
    code = bindRow(upsert_, rows[i], i < addedSeconds.size() ? addedSeconds[i] : 0);
    if (code == SQLITE_OK) code = sqlite3_step(upsert_);
    if (code == SQLITE_DONE) code = SQLITE_OK;
    sqlite3_reset(upsert_);
  }
  if (code == SQLITE_OK) code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (code == SQLITE_OK) return Written::Done;
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  if (isLock(code)) return Written::Locked;
  if (!isDamage(code)) return Written::Failed;
  close();
  removeDatabaseFiles(file_);
  return Written::Damaged;
}

}  // namespace gb
