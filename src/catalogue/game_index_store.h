#pragma once
// The catalogue index's database: one SQLite file of IndexedGame rows. Used
// by the index thread only. Texts are stored as blobs, byte for byte, since
// they are GBK and SQLite's text type means UTF-8. Every statement is
// prepared with parameters; no record text ever becomes part of SQL.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "catalogue/indexed_game.h"

struct sqlite3;
struct sqlite3_stmt;

namespace gb {

class GameIndexStore {
 public:
  enum class Opened {
    Loaded,    // the rows were read
    Fresh,     // the database was missing, damaged or of another layout and starts empty
    Unusable,  // locked by another copy, unreadable, no room: the index lives in memory
  };

  GameIndexStore() = default;
  ~GameIndexStore();
  GameIndexStore(const GameIndexStore&) = delete;
  GameIndexStore& operator=(const GameIndexStore&) = delete;

  // Opens (creating it when missing) the database and reads its rows into
  // rows. A file that is not a database or is damaged is removed and made
  // afresh. A lock held by another copy is waited for up to busyTimeoutMs.
  Opened open(const std::filesystem::path& file, int busyTimeoutMs, std::vector<IndexedGame>& rows);
  bool isOpen() const { return db_ != nullptr; }
  void close();

  enum class Written {
    Done,
    Failed,   // nothing of it was written (a full disk, say); later writes may work
    Locked,   // another copy kept the database to itself past the time-out
    Damaged,  // the database broke: it is closed and removed, so the next start rebuilds it
  };
  // Inserts or updates the rows in one transaction: all of them or none.
  // addedSeconds[i] is the play time the change added to rows[i] (none when
  // missing): a kept row grows by it, whatever another copy wrote there
  // meanwhile; a new row takes the row's own play time.
  Written write(const std::vector<IndexedGame>& rows, const std::vector<std::int64_t>& addedSeconds = {});

 private:
  int openFile(const std::filesystem::path& file, int busyTimeoutMs);
  int readRows(std::vector<IndexedGame>& rows);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
};

}  // namespace gb
