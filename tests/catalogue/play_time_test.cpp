// Play time: the history's "时长" (whole seconds) as addPlayTime adds to it,
// files from before it was kept, other processes adding at once or holding
// the lock, and the catalogue index's play time column: its sums, the played
// games longest first, an index file of the layout before the column, a
// rebuild and a catch-up from the history file. Narrow literals are GBK.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/host_settings.h"
#include "catalogue/catalogue_texts.h"
#include "catalogue/durable_file.h"
#include "catalogue/game_index.h"
#include "catalogue/list_file.h"
#include "catalogue/record_files.h"
#include "catalogue/record_files_writer.h"
#include "game_index_fixture.h"

namespace gb {
namespace {

using testing::game;

std::filesystem::path history() { return dataPath(kHistoryFile); }

std::string playTimeText(const std::string& id) { return loadListFile(history()).value(id, "时长"); }

void writeHistoryEntry(const std::string& id, const std::string& playTime) {
  ASSERT_TRUE(editListFile(history(), [&](ListFile& file) {
    file.setValue(id, "名称", "连连看" + id);
    file.setValue(id, "最后", "1000");
    file.setValue(id, "次数", "2");
    if (!playTime.empty()) file.setValue(id, "时长", playTime);
  }));
}

class PlayTimeFiles : public testing::DataRootTest {};

// What an entry's "时长" reads as and becomes once 25 seconds are added;
// the other keys of the entry stay as they were.
TEST_F(PlayTimeFiles, SecondsAddToTheEntrysKeyWhateverItHeldBefore) {
  struct Case {
    const char* what;
    std::string before;  // empty: no key, as in a file of an older program
    std::int64_t reads;
    std::string after;
  } cases[] = {
      {"a file from before play time was kept", "", 0, "25"},
      {"seconds kept before", "3600", 3600, "3625"},
      {"garbage", "很久", 0, "25"},
      {"a negative value", "-40", 0, "25"},
      {"blanks around it", " 60 ", 60, "85"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(history());
    writeHistoryEntry("7", c.before);
    EXPECT_EQ(playTimeIn(loadListFile(history()), "7"), c.reads);
    ASSERT_TRUE(addPlayTime(game("7", "连连看7"), 25));
    const ListFile file = loadListFile(history());
    EXPECT_EQ(file.value("7", "时长"), c.after);
    EXPECT_EQ(file.value("7", "名称"), "连连看7");
    EXPECT_EQ(file.value("7", "最后"), "1000");
    EXPECT_EQ(file.value("7", "次数"), "2");
  }
}

TEST_F(PlayTimeFiles, NothingToAddOrNoEntryLeavesTheFileAsItWas) {
  writeHistoryEntry("7", "30");
  const std::string before = readWholeFile(history()).value_or("");
  ASSERT_TRUE(addPlayTime(game("7", "连连看7"), 0));
  ASSERT_TRUE(addPlayTime(game("7", "连连看7"), -5));
  // A game whose entry was removed while it played is not brought back.
  ASSERT_TRUE(addPlayTime(game("8", "连连看8"), 40));
  EXPECT_EQ(readWholeFile(history()).value_or(""), before);
}

// A start records a play over the entry: the seconds stay.
TEST_F(PlayTimeFiles, APlayRecordedLaterKeepsTheSeconds) {
  const GameRecord played = game("9", "坦克大战");
  ASSERT_TRUE(recordPlay(played, 1000));
  ASSERT_TRUE(addPlayTime(played, 70));
  ASSERT_TRUE(recordPlay(played, 2000));
  ASSERT_TRUE(addPlayTime(played, 5));
  const ListFile file = loadListFile(history());
  EXPECT_EQ(file.value("9", "时长"), "75");
  EXPECT_EQ(file.value("9", "次数"), "2");
  EXPECT_EQ(file.value("9", "最后"), "2000");
}

// Two copies of the program playing one game at once, one of them also
// starting it over and over: the file lock keeps every second and play.
TEST_F(PlayTimeFiles, TwoProcessesAddingToOneGameLoseNoSecond) {
  const GameRecord played = game("4321", "双人游戏");
  ASSERT_TRUE(recordPlay(played, 1000));
  std::vector<pid_t> children;
  for (int copy = 0; copy < 2; ++copy) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      bool allWritten = true;
      for (int round = 0; round < 150; ++round) {
        allWritten = addPlayTime(played, 3) && allWritten;
        if (copy == 1) allWritten = recordPlay(played, 1000 + round) && allWritten;
      }
      // What the other copy's lock held back is written before the end.
      allWritten = recordFilesWriter().finish(20000) && allWritten;
      _exit(allWritten ? 0 : 1);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
  }
  const ListFile file = loadListFile(history());
  EXPECT_EQ(file.value("4321", "时长"), "900");
  EXPECT_EQ(file.value("4321", "次数"), "151");
}

// Another process holds the lock on the history's folder (another copy in
// the middle of its write): the seconds, and a play started meanwhile, are
// held without waiting and written in their order once it lets go.
TEST_F(PlayTimeFiles, SecondsAddedWhileAnotherProcessHoldsTheLockReachTheFile) {
  writeHistoryEntry("7", "100");
  int toChild[2], fromChild[2];
  ASSERT_EQ(pipe(toChild), 0);
  ASSERT_EQ(pipe(fromChild), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int folder = ::open(history().parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    const bool locked = folder >= 0 && ::flock(folder, LOCK_EX) == 0;
    char byte = locked ? 'L' : 'x';
    if (::write(fromChild[1], &byte, 1) != 1) _exit(2);
    if (::read(toChild[0], &byte, 1) != 1) _exit(3);  // held until told to let go
    _exit(locked ? 0 : 1);
  }
  char byte = 0;
  ASSERT_EQ(::read(fromChild[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'L');
  const GameRecord played = game("7", "连连看7");
  EXPECT_TRUE(addPlayTime(played, 30));
  EXPECT_TRUE(recordPlay(played, 2000));
  EXPECT_TRUE(addPlayTime(played, 12));
  EXPECT_EQ(recordFilesWriter().pending(), 3u);
  EXPECT_EQ(playTimeText("7"), "100") << "written through another process's lock";
  ASSERT_EQ(::write(toChild[1], "g", 1), 1);
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(recordFilesWriter().finish(10000));
  const ListFile file = loadListFile(history());
  EXPECT_EQ(file.value("7", "时长"), "142");
  EXPECT_EQ(file.value("7", "次数"), "3");
  EXPECT_EQ(file.value("7", "最后"), "2000");
  for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) ::close(fd);
}

// --- The catalogue index -----------------------------------------------------

class PlayTimeIndex : public testing::GameIndexTest {
 protected:
  std::filesystem::path database() const { return dataPath(kGameIndexFile); }

  struct Shown {
    std::string id;
    std::int64_t seconds;
    bool operator==(const Shown&) const = default;
  };
  static std::vector<Shown> played(std::size_t limit = 40) {
    waitForGameIndex();
    std::vector<Shown> shown;
    for (const PlayedGame& g : findPlayedGames(limit).games) shown.push_back({g.record.id, g.playSeconds});
    return shown;
  }

  std::int64_t storedSeconds(const std::string& id) const {
    sqlite3* db = nullptr;
    std::int64_t seconds = -1;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_open(database().c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT play_seconds FROM games WHERE id = ?1", -1, &select, nullptr) == SQLITE_OK) {
      sqlite3_bind_blob(select, 1, id.data(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
      if (sqlite3_step(select) == SQLITE_ROW) seconds = sqlite3_column_int64(select, 0);
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return seconds;
  }

  void exec(const std::string& sql) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
  }
};

// The played games longest first; a play without seconds (a file from before
// play time was kept) after every game with some, the latest play first among
// equals; a game never played is not listed.
TEST_F(PlayTimeIndex, PlayedGamesComeLongestPlayedFirst) {
  openGameIndex();
  waitForGameIndex();
  rememberGames({game("seen", "只是看过"), game("a", "连连看"), game("b", "坦克大战"), game("c", "泡泡龙")});
  for (const char* id : {"a", "b", "c", "d"}) rememberPlay(game(id, std::string("游戏") + id), 1000);
  rememberPlay(game("c", "泡泡龙"), 2000);
  rememberPlayTime(game("a", "连连看"), 50);
  rememberPlayTime(game("b", "坦克大战"), 3600);
  rememberPlayTime(game("a", "连连看"), 20);
  rememberPlayTime(game("b", "坦克大战"), 0);
  EXPECT_EQ(played(), (std::vector<Shown>{{"b", 3600}, {"a", 70}, {"c", 0}, {"d", 0}}));
  EXPECT_EQ(played(2), (std::vector<Shown>{{"b", 3600}, {"a", 70}}));
  EXPECT_EQ(findPlayedGames(2).total, 4u);
  EXPECT_EQ(findPlayedGames().games.front().record.name, "坦克大战") << "the record comes with the seconds";

  reopen();
  EXPECT_EQ(played(), (std::vector<Shown>{{"b", 3600}, {"a", 70}, {"c", 0}, {"d", 0}}));
  EXPECT_EQ(storedSeconds("b"), 3600);
}

// addPlayTime is what the player calls: the history and the index both get
// the seconds.
TEST_F(PlayTimeIndex, AddPlayTimeReachesTheIndexToo) {
  openGameIndex();
  waitForGameIndex();
  ASSERT_TRUE(recordPlay(game("a", "连连看"), 1000));
  ASSERT_TRUE(addPlayTime(game("a", "连连看"), 25));
  EXPECT_EQ(played(), (std::vector<Shown>{{"a", 25}}));
  EXPECT_EQ(playTimeText("a"), "25");
}

// An index file of the layout before play time opens with every game it
// holds, at 0 seconds, and keeps the seconds from then on.
TEST_F(PlayTimeIndex, AnIndexFileFromBeforePlayTimeOpensWithItsGames) {
  std::filesystem::create_directories(database().parent_path());
  exec("CREATE TABLE games(id BLOB PRIMARY KEY NOT NULL, name BLOB NOT NULL, icon_url BLOB NOT NULL,"
       " picture_url BLOB NOT NULL, rating BLOB NOT NULL, address BLOB NOT NULL, type BLOB NOT NULL,"
       " seen_at INTEGER NOT NULL, seen_order INTEGER NOT NULL, last_play INTEGER NOT NULL,"
       " play_order INTEGER NOT NULL);"
       "INSERT INTO games VALUES(x'61', x'C1ACC1ACBFB4', x'', x'', x'', x'', x'', 10, 1, 900, 1);"
       "INSERT INTO games VALUES(x'62', x'CCB9BFCBB4F3D5BD', x'', x'', x'', x'', x'', 20, 2, 0, 0);"
       "PRAGMA user_version = 1;");
  openGameIndex();
  EXPECT_EQ(testing::foundIds("llk"), std::vector<std::string>{"a"}) << "the old rows were not kept";
  EXPECT_EQ(testing::foundIds("tkdz"), std::vector<std::string>{"b"});
  EXPECT_EQ(played(), (std::vector<Shown>{{"a", 0}}));
  rememberPlayTime(game("a", "连连看"), 15);
  reopen();
  EXPECT_EQ(played(), (std::vector<Shown>{{"a", 15}}));
  EXPECT_EQ(storedSeconds("a"), 15);
}

// The index is rebuilt from the list files with the history's seconds; and
// seconds that reached the history but not the index (another copy's lock)
// catch up at the next start.
TEST_F(PlayTimeIndex, TheHistorysSecondsRebuildTheIndexAndCatchUp) {
  writeHistoryEntry("a", "300");
  writeHistoryEntry("b", "");
  openGameIndex();
  EXPECT_EQ(played(), (std::vector<Shown>{{"a", 300}, {"b", 0}}));
  closeGameIndex();

  // The history says more than the index holds: the difference is added.
  writeHistoryEntry("b", "500");
  reopen();
  EXPECT_EQ(played(), (std::vector<Shown>{{"b", 500}, {"a", 300}}));
  // The index holding more than the history (an entry the cap removed and a
  // new play since) keeps its own.
  exec("UPDATE games SET play_seconds = 900 WHERE id = x'61'");
  reopen();
  EXPECT_EQ(played(), (std::vector<Shown>{{"a", 900}, {"b", 500}}));
}

// Seconds added while the index opens (rebuilding, or catching up with the
// history) are never counted twice: through the file or through the change,
// and after a restart exactly once.
TEST_F(PlayTimeIndex, SecondsAddedWhileTheIndexOpensCountOnce) {
  for (const bool rebuilt : {true, false}) {
    SCOPED_TRACE(rebuilt ? "rebuilt from the list files" : "caught up with the history");
    std::filesystem::remove_all(dataRoot());
    writeHistoryEntry("a", "100");
    if (!rebuilt) reopen();  // a database that holds the game
    closeGameIndex();
    openGameIndex();
    ASSERT_TRUE(addPlayTime(game("a", "连连看"), 25));
    const std::vector<Shown> during = played();
    ASSERT_EQ(during.size(), 1u);
    EXPECT_TRUE(during[0].seconds == 125 || during[0].seconds == 100) << during[0].seconds;
    reopen();
    EXPECT_EQ(played(), (std::vector<Shown>{{"a", 125}}));
    closeGameIndex();
  }
}

// Two copies share the index file: each adds its own seconds to the row, so
// what the other wrote meanwhile is kept.
TEST_F(PlayTimeIndex, AnotherCopysSecondsAreKept) {
  openGameIndex();
  waitForGameIndex();
  rememberPlay(game("a", "连连看"), 1000);
  rememberPlayTime(game("a", "连连看"), 10);
  waitForGameIndex();
  exec("UPDATE games SET play_seconds = play_seconds + 40 WHERE id = x'61'");  // the other copy
  rememberPlayTime(game("a", "连连看"), 5);
  rememberGames({game("a", "连连看新")});
  closeGameIndex();
  EXPECT_EQ(storedSeconds("a"), 55);
}

}  // namespace
}  // namespace gb
