// The catalogue index as the program keeps it: the order of results (plays,
// then listings), what survives a restart, writes queued from several
// threads, one transaction per listing, a database that is missing, garbage,
// locked by another copy or out of room, and queries of any bytes.
#include "catalogue/game_index.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/host_settings.h"
#include "catalogue/catalogue_texts.h"
#include "catalogue/durable_file.h"
#include "catalogue/list_file.h"
#include "catalogue/record_files.h"
#include "game_index_fixture.h"
#include "support/file_size_limit.h"

namespace gb {
namespace {

using testing::foundIds;
using testing::game;
using Ids = std::vector<std::string>;

class GameIndex : public testing::GameIndexTest {
 protected:
  std::filesystem::path database() const { return dataPath(kGameIndexFile); }

  void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  // Every list file the index is rebuilt from: two hot caches, the newest
  // cache, the favourites and a history whose plays are out of file order.
  void writeListFiles() {
    ASSERT_TRUE(writeCacheFile(dataPath(hotCacheFile("39")), {game("h1", "坦克大战"), game("n1", "连连看")}, 1000));
    ASSERT_TRUE(writeCacheFile(dataPath(hotCacheFile("40")), {game("h2", "泡泡龙")}, 3000));
    ASSERT_TRUE(writeCacheFile(dataPath(kNewestCacheFile), {game("n1", "连连看"), game("n2", "连连看2")}, 2000));
    ASSERT_TRUE(writeGameSection(dataPath(kFavouritesFile), game("f1", "连连乐")));
    for (const auto& [id, name, last] : {std::tuple{"p1", "连连看3", "500"}, {"p2", "连连看4", "900"}}) {
      ASSERT_TRUE(editListFile(dataPath(kHistoryFile), [&, id = id, name = name, last = last](ListFile& file) {
        file.setValue(id, recordKeys.name, name);
        file.setValue(id, recordKeys.lastPlay, last);
        file.setValue(id, recordKeys.playCount, "2");
      }));
    }
  }

  std::vector<std::string> listFileBytes() {
    std::vector<std::string> bytes;
    for (const std::string& file : {std::string(kHistoryFile), std::string(kFavouritesFile),
                                    std::string(kNewestCacheFile), hotCacheFile("39")})
      bytes.push_back(readWholeFile(dataPath(file)).value_or("(missing)"));
    return bytes;
  }
};

// What writeListFiles gives, in order: the history by its last plays, then
// the favourites, then the caches by their fetch times (the newest cache's
// "n1" seen again there after hot cache 39).
const Ids kRebuiltOrder{"p2", "p1", "f1", "n1", "n2"};

TEST_F(GameIndex, PlayedGamesComeFirstLatestPlayFirstThenTheMostRecentlySeen) {
  openGameIndex();
  rememberGames({game("a", "连连看A"), game("b", "连连看B"), game("c", "连连看C")});
  rememberGames({game("d", "连连看D")});
  EXPECT_EQ(foundIds("llk"), (Ids{"d", "a", "b", "c"}));

  rememberPlay(game("b", "连连看B"), 100);
  rememberPlay(game("c", "连连看C"), 200);
  EXPECT_EQ(foundIds("llk"), (Ids{"c", "b", "d", "a"}));
  rememberPlay(game("b", "连连看B"), 300);
  rememberGames({game("a", "连连看A")});  // seen again: ahead of d, still behind the plays
  EXPECT_EQ(foundIds("llk"), (Ids{"b", "c", "a", "d"}));

  reopen();
  EXPECT_EQ(foundIds("llk"), (Ids{"b", "c", "a", "d"}));
}

TEST_F(GameIndex, PlayOfAGameNoListingShowedAddsIt) {
  openGameIndex();
  rememberGames({game("a", "连连看A")});
  rememberPlay(game("z", "连连看Z"), 50);
  EXPECT_EQ(foundIds("llk"), (Ids{"z", "a"}));
}

TEST_F(GameIndex, RecordPlayRemembersThePlayedGame) {
  openGameIndex();
  rememberGames({game("a", "连连看A"), game("b", "连连看B")});
  ASSERT_TRUE(recordPlay(game("b", "连连看B"), nowSeconds()));
  EXPECT_EQ(foundIds("llk"), (Ids{"b", "a"}));
}

TEST_F(GameIndex, AListingWithoutATypeKeepsTheKnownOneAndUpdatesTheRest) {
  openGameIndex();
  rememberGames({game("a", "连连看", "益智")});
  GameRecord renamed = game("a", "连连看新版");
  renamed.type.clear();
  renamed.rating = "5";
  rememberGames({renamed});
  reopen();
  const FoundGames found = findGames("llk");
  ASSERT_EQ(found.games.size(), 1u);
  EXPECT_EQ(found.games[0].name, "连连看新版");
  EXPECT_EQ(found.games[0].rating, "5");
  EXPECT_EQ(found.games[0].type, "益智");
  EXPECT_TRUE(foundIds("连连看新").size() == 1 && foundIds("llkxb").size() == 1);  // the new name is searched
}

// One listing renames a game, then lists an unchanged one and a new one: the
// searched names must follow the rename, however the rows after it look.
TEST_F(GameIndex, ARenameFollowedByUnchangedAndNewGamesIsSearchedByItsNewName) {
  const std::vector<RecordList> listings = {
      {game("a", "坦克大战"), game("b", "泡泡龙"), game("c", "大鱼吃小鱼")},
      {game("a", "坦克大战"), game("c", "大鱼吃小鱼"), game("b", "泡泡龙")},
      {game("c", "大鱼吃小鱼"), game("a", "坦克大战"), game("b", "泡泡龙"), game("d", "连连乐")},
  };
  for (const RecordList& listing : listings) {
    std::filesystem::remove(database());
    openGameIndex();
    rememberGames({game("a", "连连看"), game("b", "泡泡龙")});
    rememberGames(listing);
    for (bool reopened : {false, true}) {
      SCOPED_TRACE(reopened ? "after a restart" : "in the same run");
      EXPECT_EQ(foundIds("坦克"), Ids{"a"});
      EXPECT_EQ(foundIds("tkdz"), Ids{"a"});
      EXPECT_EQ(foundIds("连连看"), Ids{}) << "the old name is gone";
      EXPECT_EQ(foundIds("dyc"), Ids{"c"});
      EXPECT_EQ(foundIds("ppl"), Ids{"b"});
      if (!reopened) reopen();
    }
    closeGameIndex();
  }
}

TEST_F(GameIndex, ListingsRememberedBeforeOpeningAreNotKept) {
  rememberGames({game("a", "连连看")});
  openGameIndex();
  EXPECT_EQ(foundIds("llk"), Ids{});
}

TEST_F(GameIndex, WritesQueuedFromSeveralThreadsAreAllKept) {
  openGameIndex();
  constexpr int kThreads = 4, kListings = 25, kPerListing = 20;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      for (int l = 0; l < kListings; ++l) {
        RecordList listing;
        for (int g = 0; g < kPerListing; ++g) {
          const std::string id = std::to_string(t) + "-" + std::to_string(l) + "-" + std::to_string(g);
          listing.push_back(game(id, "游戏" + id));
        }
        const GameRecord played = listing.front();
        rememberGames(std::move(listing));
        rememberPlay(played, 1000 + l);
        // A search meanwhile sees whole listings only.
        EXPECT_EQ(findGames("游戏", 0).total % kPerListing, 0u);
      }
    });
  for (std::thread& thread : threads) thread.join();
  const std::size_t all = kThreads * kListings * kPerListing;
  waitForGameIndex();
  EXPECT_EQ(findGames("游戏", 0).total, all);
  reopen();
  const FoundGames found = findGames("游戏", all);
  EXPECT_EQ(found.total, all);
  const Ids foundIds = testing::ids(found);
  EXPECT_EQ(std::set<std::string>(foundIds.begin(), foundIds.end()).size(), all);
  // Each thread's last play comes first, at time 1024.
  for (int k = 0; k < kThreads; ++k) EXPECT_TRUE(found.games[k].id.ends_with("-24-0")) << found.games[k].id;
}

// Another connection counts the rows while one large listing is written: it
// must never see a part of it.
TEST_F(GameIndex, AListingIsWrittenInOneTransaction) {
  openGameIndex();
  rememberGames({game("first", "第一")});
  waitForGameIndex();

  sqlite3* reader = nullptr;
  ASSERT_EQ(sqlite3_open(database().c_str(), &reader), SQLITE_OK);
  sqlite3_busy_timeout(reader, 5000);
  const auto countRows = [reader] {
    sqlite3_stmt* count = nullptr;
    int rows = -1;
    if (sqlite3_prepare_v2(reader, "SELECT count(*) FROM games", -1, &count, nullptr) == SQLITE_OK &&
        sqlite3_step(count) == SQLITE_ROW)
      rows = sqlite3_column_int(count, 0);
    sqlite3_finalize(count);
    return rows;
  };
  constexpr int kListing = 3000;
  std::set<int> counts;
  std::atomic<bool> done = false;
  std::thread counter([&] {
    while (!done) counts.insert(countRows());
  });
  RecordList listing;
  for (int g = 0; g < kListing; ++g) listing.push_back(game("g" + std::to_string(g), "游戏"));
  rememberGames(listing);
  waitForGameIndex();
  done = true;
  counter.join();
  counts.insert(countRows());
  sqlite3_close(reader);
  counts.erase(1);  // before the listing's commit
  EXPECT_EQ(counts, std::set<int>{1 + kListing});
}

// The database in every state that is no use: the index is rebuilt from the
// list files at the next start, which change not at all.
TEST_F(GameIndex, UnusableDatabaseIsRebuiltFromTheListFiles) {
  struct State {
    const char* what;
    std::string bytes;  // written as the database file
  };
  const State states[] = {
      {"missing", ""},
      {"garbage", std::string(5000, '\x5a') + "\xC1\xAC"},
      {"a database header over garbage", std::string("SQLite format 3\0", 16) + std::string(4096, '\x01')},
      {"empty file", "\x01"},
  };
  for (const State& state : states) {
    SCOPED_TRACE(state.what);
    std::filesystem::remove_all(dataRoot());
    writeListFiles();
    if (!state.bytes.empty()) writeBytes(database(), state.bytes == "\x01" ? "" : state.bytes);
    const std::vector<std::string> before = listFileBytes();
    openGameIndex();
    EXPECT_EQ(foundIds("连连"), kRebuiltOrder);
    EXPECT_EQ(foundIds("tkdz"), Ids{"h1"});
    EXPECT_EQ(foundIds("泡泡"), Ids{"h2"});
    closeGameIndex();
    EXPECT_EQ(listFileBytes(), before);

    // The rebuilt database holds them: it is read, not rebuilt, next time.
    std::filesystem::remove(dataPath(kHistoryFile));
    std::filesystem::remove(dataPath(kNewestCacheFile));
    reopen();
    EXPECT_EQ(foundIds("连连"), kRebuiltOrder);
    closeGameIndex();
  }
}

TEST_F(GameIndex, AFolderWhereTheDatabaseShouldBeLeavesTheIndexInMemory) {
  writeListFiles();
  std::filesystem::create_directories(database() / "inside");
  openGameIndex();
  EXPECT_EQ(foundIds("连连"), kRebuiltOrder);
  rememberGames({game("new", "连连新")});
  EXPECT_EQ(foundIds("连连新"), Ids{"new"});
  EXPECT_TRUE(std::filesystem::is_directory(database() / "inside"));
}

// Another copy of the program holds the database to itself from before this
// one starts: this run keeps the index in memory, rebuilt from the files.
TEST_F(GameIndex, DatabaseLockedByAnotherCopyAtStart) {
  writeListFiles();
  std::filesystem::create_directories(database().parent_path());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(database().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE mine(x); BEGIN EXCLUSIVE; INSERT INTO mine VALUES(1)", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  const std::vector<std::string> before = listFileBytes();
  openGameIndex();
  EXPECT_EQ(foundIds("连连"), kRebuiltOrder);
  rememberGames({game("new", "连连新")});
  rememberPlay(game("n2", "连连看2"), 2000);
  EXPECT_EQ(foundIds("连连"), (Ids{"n2", "p2", "p1", "new", "f1", "n1"}));
  closeGameIndex();
  EXPECT_EQ(listFileBytes(), before);
  // The other copy's database was left alone.
  EXPECT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
}

// The other copy takes the database while this one runs: writes go on in
// memory for the rest of the run.
TEST_F(GameIndex, DatabaseLockedByAnotherCopyWhileRunning) {
  openGameIndex();
  rememberGames({game("a", "连连看A")});
  waitForGameIndex();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(database().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; DELETE FROM games", nullptr, nullptr, nullptr), SQLITE_OK);
  rememberGames({game("b", "连连看B")});
  rememberGames({game("c", "连连看C")});
  EXPECT_EQ(foundIds("llk"), (Ids{"c", "b", "a"}));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  rememberGames({game("d", "连连看D")});
  EXPECT_EQ(foundIds("llk"), (Ids{"d", "c", "b", "a"}));
}

// The last play the database holds for id, read as another program would.
std::int64_t storedLastPlay(const std::filesystem::path& database, const std::string& id) {
  sqlite3* db = nullptr;
  std::int64_t last = -1;
  sqlite3_stmt* select = nullptr;
  if (sqlite3_open(database.c_str(), &db) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT last_play FROM games WHERE id = ?1", -1, &select, nullptr) == SQLITE_OK) {
    sqlite3_bind_blob(select, 1, id.data(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(select) == SQLITE_ROW) last = sqlite3_column_int64(select, 0);
  }
  sqlite3_finalize(select);
  sqlite3_close(db);
  return last;
}

// A statement that fails on a table of other columns says nothing of the
// file: the table is laid out again in place and the file, with whatever
// else it holds, stays.
TEST_F(GameIndex, AFailedStatementIsNotTakenForDamage) {
  writeListFiles();
  std::filesystem::create_directories(database().parent_path());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(database().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE games(x); CREATE TABLE mine(y); INSERT INTO mine VALUES(7);"
                                " PRAGMA user_version = 1",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(other);
  openGameIndex();
  EXPECT_EQ(foundIds("连连"), kRebuiltOrder);
  closeGameIndex();
  ASSERT_EQ(sqlite3_open(database().c_str(), &other), SQLITE_OK);
  int kept = 0;
  EXPECT_EQ(sqlite3_exec(other, "SELECT y FROM mine",
                         [](void* out, int, char** values, char**) {
                           *static_cast<int*>(out) = std::atoi(values[0]);
                           return 0;
                         },
                         &kept, nullptr),
            SQLITE_OK);
  sqlite3_close(other);
  EXPECT_EQ(kept, 7) << "the database file was removed";
}

// Plays that another copy's lock kept out of the database reach it at the
// next start, from the history file: a known game's later play and a game
// the index never saw.
TEST_F(GameIndex, PlaysALockKeptOutCatchUpAtTheNextStart) {
  openGameIndex();
  rememberGames({game("a", "连连看A"), game("b", "连连看B")});
  waitForGameIndex();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(database().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  // One time for both plays: a second that ticks between them would tell
  // the two rows apart and fail the check below for no fault of the index.
  const std::int64_t now = nowSeconds();
  for (const char* id : {"a", "z"}) {
    ASSERT_TRUE(recordPlay(game(id, std::string("连连看") + id), now));
  }
  waitForGameIndex();
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  closeGameIndex();
  ASSERT_EQ(storedLastPlay(database(), "a"), 0) << "the planted lock did not keep the play out";
  ASSERT_EQ(storedLastPlay(database(), "z"), -1);

  openGameIndex();
  EXPECT_EQ(foundIds("llk"), (Ids{"z", "a", "b"}));
  closeGameIndex();
  const std::int64_t played = std::stoll(loadListFile(dataPath(kHistoryFile)).value("a", "最后"));
  EXPECT_EQ(storedLastPlay(database(), "a"), played);
  EXPECT_EQ(storedLastPlay(database(), "z"), played);
}

// Two copies share the database: a listing written from this copy's memory
// keeps the play another copy wrote to the row in the meantime.
TEST_F(GameIndex, AWriteFromMemoryKeepsAnotherCopysPlay) {
  openGameIndex();
  rememberGames({game("a", "连连看A"), game("b", "连连看B")});
  waitForGameIndex();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(database().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "UPDATE games SET last_play = 5000, play_order = 99 WHERE id = x'62'", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(other);
  rememberGames({game("b", "连连看B新"), game("a", "连连看A")});
  closeGameIndex();
  EXPECT_EQ(storedLastPlay(database(), "b"), 5000);
  openGameIndex();
  EXPECT_EQ(foundIds("llk"), (Ids{"b", "a"}));
  EXPECT_EQ(findGames("连连看B新").total, 1u);
}

// A file size limit stands in for a full disk: the listing is lost to the
// database, all of it, but searched in memory; the list files are untouched.
TEST_F(GameIndex, FullDiskLosesOnlyTheDatabaseWrite) {
  writeListFiles();
  openGameIndex();
  waitForGameIndex();
  const std::vector<std::string> before = listFileBytes();
  test::FileSizeLimit full(0);
  ASSERT_TRUE(full.applied());
  RecordList listing;
  for (int g = 0; g < 500; ++g) listing.push_back(game("g" + std::to_string(g), "大游戏" + std::string(200, 'x')));
  rememberGames(listing);
  const FoundGames during = (waitForGameIndex(), findGames("大游戏", 0));
  full.lift();
  EXPECT_EQ(during.total, 500u);
  rememberGames({game("after", "连连后")});
  EXPECT_EQ(foundIds("连连后"), Ids{"after"});

  reopen();
  EXPECT_EQ(findGames("大游戏", 0).total, 0u);  // none of the failed listing, not a part of it
  EXPECT_EQ(foundIds("连连"), (Ids{"p2", "p1", "after", "f1", "n1", "n2"}));
  EXPECT_EQ(listFileBytes(), before);
}

TEST_F(GameIndex, HostileTextsAreStoredAndSearchedByteForByte) {
  const std::string hostile[] = {
      "'); DROP TABLE games; --", "%_%", std::string("a\0b", 3), "\xC1", "连\xFF\x80", std::string(10000, '\xB0'),
  };
  openGameIndex();
  RecordList listing;
  for (std::size_t k = 0; k < std::size(hostile); ++k) listing.push_back(game(hostile[k], hostile[k]));
  rememberGames(listing);
  reopen();
  for (std::size_t k = 0; k < std::size(hostile); ++k) {
    SCOPED_TRACE(k);
    // "a b" is two words, which other names hold as well.
    const FoundGames found = findGames(hostile[k] == std::string("a\0b", 3) ? "a b" : hostile[k]);
    EXPECT_THAT(testing::ids(found), ::testing::Contains(hostile[k]));
  }
}

TEST_F(GameIndex, QueriesOfAnyBytesFindWithoutFailing) {
  openGameIndex();
  rememberGames({game("1", "连连看"), game("2", "Mario %1")});
  waitForGameIndex();
  std::string every;
  for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
  const std::string queries[] = {
      "\xC1", "\xC1\xAC\xC1", "'", "\"", "%", "_", "%%", std::string(10000, 'a'), std::string(10000, '\xC1'),
      std::string(10001, '\xC1'), every, std::string(1, '\0'), "\xFF", "\x80",
  };
  for (const std::string& query : queries) {
    const FoundGames found = findGames(query);
    EXPECT_LE(found.games.size(), found.total);
    EXPECT_LE(found.total, 2u);
  }
  EXPECT_EQ(foundIds("%"), Ids{"2"});
  EXPECT_EQ(foundIds("\xC1\xAC\xC1"), Ids{});  // the second 连 cut in half
}

TEST_F(GameIndex, OpeningTwiceOpensOnceAndClosingTwiceIsHarmless) {
  openGameIndex();
  openGameIndex();
  rememberGames({game("a", "连连看")});
  EXPECT_EQ(foundIds("llk"), Ids{"a"});
  closeGameIndex();
  closeGameIndex();
  EXPECT_EQ(findGames("llk").total, 0u);
  openGameIndex();
  EXPECT_EQ(foundIds("llk"), Ids{"a"});
}

}  // namespace
}  // namespace gb
