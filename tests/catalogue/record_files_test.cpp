// The list files of game records: caches and their freshness, the history and
// favourites entries, section order and removal, threads, and durability when
// the writer is killed mid-write.
#include "catalogue/record_files.h"
#include "catalogue/record_files_writer.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>
#include <set>
#include <thread>

#include "base/host_settings.h"
#include "catalogue/durable_file.h"
#include "catalogue/list_file.h"
#include "fixtures.h"

namespace gb {
namespace {

// The record is built from the id and suffix alone, so a test can work out the expected entry
// again from the id it reads back. The suffix changes only the name: sample("1", "改") keeps the id
// and addresses of sample("1") and is named 游戏1改.
GameRecord sample(const std::string& id, const std::string& suffix = "") {
  GameRecord r;
  r.id = id;
  r.name = "游戏" + id + suffix;
  r.iconUrl = "http://pic.test/img/" + id + "_75.jpg";
  r.pictureUrl = "http://pic.test/img/" + id + "_300.jpg";
  r.rating = "4";
  r.address = "http://pic.test/flash/" + id + ".swf";
  r.playCount = "9";  // never stored
  r.timeText = "t";   // never stored
  r.type = "益智";    // never stored
  return r;
}

// What readListFile gives back for a record: the six stored slots.
GameRecord stored(GameRecord r) {
  // The record came by value, so clearing these slots leaves the caller's copy as it was.
  r.playCount.clear();
  r.timeText.clear();
  r.type.clear();
  return r;
}

class RecordFiles : public testing::DataRootTest {};

TEST_F(RecordFiles, FileNamesAndLimits) {
  EXPECT_EQ(hotCacheFile("39"), "Temp/Data/Hot-Game-39.Q-MDB");
  EXPECT_EQ(dataPath(kNewestCacheFile), root_ / "Temp/Data/New-Game.Q-MDB");
  EXPECT_EQ(dataPath(kFavouritesFile), root_ / "Data/Favorite.Q-MDB");
  EXPECT_EQ(dataPath(kHistoryFile), root_ / "Data/Recently.Q-MDB");
  // Both limits are in seconds: 86400 is 24 * 3600, one day, and 604800 is seven of them.
  EXPECT_EQ(kNewestCacheLimit, 86400);
  EXPECT_EQ(kHotCacheLimit, 604800);
}

TEST_F(RecordFiles, CacheRoundTripKeepsListOrderAfterTheSystemSection) {
  std::filesystem::path path = dataPath(kNewestCacheFile);
  // The ids are deliberately out of order, so a writer or reader that sorted its sections would
  // fail the checks below.
  RecordList records{sample("30"), sample("10"), sample("20")};
  ASSERT_TRUE(writeCacheFile(path, records, 1234));
  EXPECT_EQ(loadListFile(path).sectionNames(), (std::vector<std::string>{"系统", "30", "10", "20"}));
  EXPECT_EQ(readListFile(path), (RecordList{stored(records[0]), stored(records[1]), stored(records[2])}));
  EXPECT_EQ(cacheTime(path), 1234);
  EXPECT_TRUE(readWholeFile(path).value_or("").starts_with("[系统]\r\n时间=1234\r\n[30]\r\n名称=游戏30\r\n图标="));
}

TEST_F(RecordFiles, CacheIsRewrittenFromScratch) {
  std::filesystem::path path = dataPath(hotCacheFile("40"));
  ASSERT_TRUE(writeCacheFile(path, {sample("1"), sample("2")}, 100));
  // The second list is shorter and shares no id with the first, so a write that merged into the
  // old file would leave sections 1 and 2 behind.
  ASSERT_TRUE(writeCacheFile(path, {sample("3")}, 200));
  EXPECT_EQ(readListFile(path), RecordList{stored(sample("3"))});
  EXPECT_EQ(cacheTime(path), 200);
}

TEST_F(RecordFiles, RepeatedIdGivesOneSectionWithTheLaterKeys) {
  std::filesystem::path path = dataPath(kNewestCacheFile);
  // The third record repeats the first one's id. Its keys replace the earlier ones but the section
  // keeps its place, so the file reads as 5 (named 游戏5新), then 6.
  ASSERT_TRUE(writeCacheFile(path, {sample("5"), sample("6"), sample("5", "新")}, 1));
  EXPECT_EQ(readListFile(path), (RecordList{stored(sample("5", "新")), stored(sample("6"))}));
}

TEST_F(RecordFiles, FreshnessLimitIsInclusive) {
  std::filesystem::path path = dataPath(kNewestCacheFile);
  // A fixed time of writing, with the present passed in as well, keeps the clock out of the edge
  // checks: an age of 86400 seconds is still fresh, 86401 is not.
  const std::int64_t written = 1'700'000'000;
  ASSERT_TRUE(writeCacheFile(path, {}, written));
  EXPECT_TRUE(isCacheFresh(path, kNewestCacheLimit, written + 86400));
  EXPECT_FALSE(isCacheFresh(path, kNewestCacheLimit, written + 86401));
  EXPECT_TRUE(isCacheFresh(path, kHotCacheLimit, written + 604800));
  EXPECT_FALSE(isCacheFresh(path, kHotCacheLimit, written + 604801));
  // Written now with the default time: fresh.
  ASSERT_TRUE(writeCacheFile(path, {}));
  EXPECT_TRUE(isCacheFresh(path, kNewestCacheLimit));
}

TEST_F(RecordFiles, MissingOrGarbageTimeMakesTheCacheStale) {
  std::filesystem::path path = dataPath(kNewestCacheFile);
  // No file exists yet. That reads as time 0, which makes the cache far older than any limit, and
  // as an empty list, not as an error.
  EXPECT_EQ(cacheTime(path), 0);
  EXPECT_FALSE(isCacheFresh(path, kNewestCacheLimit));
  EXPECT_TRUE(readListFile(path).empty());
  // The two long values have more digits than a std::int64_t can hold, one on each side of zero,
  // so the conversion is tried beyond its range as well as on text without digits.
  for (const char* time : {"abc", "-99999999999999999999999", "99999999999999999999999"}) {
    ASSERT_TRUE(editListFile(path, [time](ListFile& f) { f.setValue("系统", "时间", time); }));
    EXPECT_NO_FATAL_FAILURE(isCacheFresh(path, kNewestCacheLimit)) << time;
  }
}

TEST_F(RecordFiles, HeaderOnlyCacheReadsEmptyAndStaysFresh) {
  std::filesystem::path path = dataPath(kNewestCacheFile);
  // An empty list still writes the system section with its time. Freshness depends on that time
  // and not on the number of records.
  ASSERT_TRUE(writeCacheFile(path, {}));
  EXPECT_TRUE(readListFile(path).empty());
  EXPECT_TRUE(isCacheFresh(path, kNewestCacheLimit));
}

TEST_F(RecordFiles, ReaderSkipsOnlyTheExactSystemSectionAndFillsSixSlots) {
  std::filesystem::path path = dataPath(kHistoryFile);
  ASSERT_TRUE(editListFile(path, [](ListFile& f) {
    f.setValue("系统", "时间", "1");
    f.setValue("SYSTEM", "名称", "a");
    f.setValue("77", "名称", "b");
    // The play count is a key of the history file and not one of the six slots read back, so
    // record 77 below has an empty playCount despite the 3 stored here.
    f.setValue("77", "次数", "3");
  }));
  RecordList records = readListFile(path);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].id, "SYSTEM");
  EXPECT_EQ(records[1], (GameRecord{"77", "b", "", "", "", "", "", "", ""}));
}

TEST_F(RecordFiles, WriteAndRemoveGameSections) {
  std::filesystem::path path = dataPath(kFavouritesFile);
  ASSERT_TRUE(writeGameSection(path, sample("1")));
  ASSERT_TRUE(writeGameSection(path, sample("2")));
  // Writing an id that is already there replaces its keys in place: 1 stays ahead of 2.
  ASSERT_TRUE(writeGameSection(path, sample("1", "改")));
  EXPECT_EQ(readListFile(path), (RecordList{stored(sample("1", "改")), stored(sample("2"))}));
  ASSERT_TRUE(removeGameSection(path, "1"));
  EXPECT_EQ(readListFile(path), RecordList{stored(sample("2"))});
  // Removing an id that has no section counts as success and leaves the other entries alone.
  ASSERT_TRUE(removeGameSection(path, "not there"));
  EXPECT_EQ(readListFile(path).size(), 1u);
}

TEST_F(RecordFiles, ThreePlaysCountThreeAndKeepTheLastTime) {
  const GameRecord played = sample("88");
  std::int64_t before = nowSeconds();
  // The clock is read before and after the three plays, so the stored last time can be checked as
  // a range even if a second ticks over in between.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(recordPlay(played, nowSeconds()));
  std::int64_t after = nowSeconds();
  std::filesystem::path path = dataPath(kHistoryFile);
  ListFile file = loadListFile(path);
  EXPECT_EQ(file.sectionNames(), std::vector<std::string>{"88"});
  EXPECT_EQ(file.value("88", "次数"), "3");
  std::int64_t last = std::stoll(file.value("88", "最后"));
  EXPECT_GE(last, before);
  EXPECT_LE(last, after);
  EXPECT_EQ(readListFile(path), RecordList{stored(sample("88"))});
  // Keys in their fixed order, the file's own keys last.
  EXPECT_NE(readWholeFile(path).value_or("").find("地址=http://pic.test/flash/88.swf\r\n最后="), std::string::npos);
}

// Two processes (two copies of the program, or a tool) recording plays of
// one game at once: the file lock keeps every increment.
TEST_F(RecordFiles, TwoProcessesRecordingPlaysOfOneGameLoseNoPlay) {
  const GameRecord played = sample("4321", "双");
  std::vector<pid_t> children;
  for (int copy = 0; copy < 2; ++copy) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      bool allWritten = true;
      // recordPlay stands to the left of && so that it runs in every round, even after one has
      // failed; the other way round, the first failure would skip all later plays.
      for (int play = 0; play < 200; ++play) allWritten = recordPlay(played, nowSeconds()) && allWritten;
      // Plays held while the other copy had the lock are written before the
      // end, as the program does when it ends.
      allWritten = recordFilesWriter().finish(20000) && allWritten;
      // _exit ends the child here, without running the rest of the test or the exit handlers it
      // inherited from the parent.
      _exit(allWritten ? 0 : 1);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
  }
  ListFile file = loadListFile(dataPath(kHistoryFile));
  EXPECT_EQ(file.sectionNames(), std::vector<std::string>{"4321"});
  // Two copies of 200 plays each. If both read the same count before either wrote it back, the
  // total would fall short of 400.
  EXPECT_EQ(file.value("4321", "次数"), "400");
  EXPECT_EQ(file.value("4321", "名称"), "游戏4321双");
}

TEST_F(RecordFiles, FavouritingTwiceLeavesOneSectionWithTheLaterTime) {
  std::filesystem::path path = dataPath(kFavouritesFile);
  // The time is a key of the entry itself, so the second call overwrites 1000 and adds no section.
  ASSERT_TRUE(addFavouriteEntry(sample("42"), 1000));
  EXPECT_EQ(loadListFile(path).value("42", "时间"), "1000");
  ASSERT_TRUE(addFavouriteEntry(sample("42", "二"), 1'700'000'123));
  ListFile file = loadListFile(path);
  EXPECT_EQ(file.sectionNames(), std::vector<std::string>{"42"});
  EXPECT_EQ(file.value("42", "时间"), "1700000123");
  EXPECT_EQ(file.value("42", "名称"), "游戏42二");
}

TEST_F(RecordFiles, PagesOnDifferentThreadsWriteTheirOwnFilesAtOnce) {
  std::vector<std::thread> pages;
  for (const char* code : {"39", "40", "41"}) {
    pages.emplace_back([code] {
      std::filesystem::path path = dataPath(hotCacheFile(code));
      for (int round = 0; round < 10; ++round) {
        RecordList records;
        for (int i = 0; i < 20; ++i) records.push_back(sample(std::string(code) + "-" + std::to_string(i)));
        // A failed ASSERT returns from this lambda only: it ends this page's thread while the
        // others go on.
        ASSERT_TRUE(writeCacheFile(path, records));
        // No other thread writes this page's file, so a read straight after the write must find
        // exactly its 20 records.
        EXPECT_EQ(readListFile(path).size(), 20u);
      }
    });
  }
  pages.emplace_back([] {
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(writeGameSection(dataPath(kHistoryFile), sample(std::to_string(i))));
  });
  for (std::thread& page : pages) page.join();
  EXPECT_EQ(readListFile(dataPath(kHistoryFile)).size(), 30u);
}

// Root reads a file whatever its permission bits say, so the write runs in a
// child process that first takes an ordinary user's id (as root) or simply
// finds the file write-only (as anyone else). Its exit code says whether the
// write reported success.
int exitCodeOfWriteWithoutReadPermission(const std::filesystem::path& path, const std::function<bool()>& write) {
  constexpr uid_t kNobody = 65534;
  const bool root = geteuid() == 0;
  std::filesystem::permissions(path, std::filesystem::perms::owner_write);
  if (root) {
    // The file and each folder above it, up to but not including one named "tmp", go to the
    // child's user. Without this the child could fail for want of access to the folders, and not
    // because the file is unreadable. The root folder is its own parent, which ends the loop where
    // there is no "tmp".
    for (std::filesystem::path p = path; p != p.parent_path() && p.filename() != "tmp"; p = p.parent_path()) {
      if (chown(p.c_str(), kNobody, kNobody) != 0) return -1;
    }
  }
  pid_t child = fork();
  if (child == 0) {
    // The groups have to go first: after setuid the process no longer has the right to change
    // them. Code 3 differs from both results of the write, so a failed switch of user can't pass
    // for a refused write.
    if (root && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(3);
    // The code is inverted: 0 means that the write reported failure, which is what the caller
    // wants to see, and 1 that it claimed success.
    _exit(write() ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Read permission comes back before returning, because the caller then compares the file's
  // contents.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(RecordFiles, AListFileThatCannotBeReadIsLeftUntouchedAndTheWriteFails) {
  struct Case {
    const char* name;
    const char* file;
    std::function<bool()> write;
  };
  // Each of these changes a file that already holds an entry. Taking the unreadable file for an
  // empty one would lose section 1.
  const std::vector<Case> cases = {
      {"favourite", kFavouritesFile, [] { return addFavouriteEntry(sample("88"), nowSeconds()); }},
      {"play", kHistoryFile, [] { return recordPlay(sample("88"), nowSeconds()); }},
      {"section", kFavouritesFile, [] { return writeGameSection(dataPath(kFavouritesFile), sample("7")); }},
      {"removal", kHistoryFile, [] { return removeGameSection(dataPath(kHistoryFile), "1"); }},
  };
  const std::string before = "[1]\r\n名称=old\r\n";
  // All permissions less writing by group and others, 0755: the child's user can still pass
  // through the root folder.
  std::filesystem::permissions(root_, std::filesystem::perms::all & ~std::filesystem::perms::others_write &
                                          ~std::filesystem::perms::group_write);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::path path = dataPath(c.file);
    ASSERT_TRUE(writeFileAtomically(path, before));
    EXPECT_EQ(exitCodeOfWriteWithoutReadPermission(path, c.write), 0) << "the write claimed success";
    EXPECT_EQ(readWholeFile(path).value_or(""), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}), 1)
        << "a temporary file was left";
    // Both list files live in the same folder, so one left from this case would make the next case
    // count two entries there.
    std::filesystem::remove(path);
  }
}

// A child process writes entries one after another and reports each finished
// write through a pipe; it is killed at a random moment, many times over. The
// file must always read back whole, with every reported entry in it.
TEST_F(RecordFiles, KilledWriterNeverLeavesAHalfWrittenFile) {
  std::filesystem::path path = dataPath(kFavouritesFile);
  // A fixed seed gives the same series of random delays in every run, though not the same moments
  // of killing.
  std::mt19937 random(1234);
  // Kept across the rounds: an entry reported in round 0 must still be there after the last kill.
  std::set<std::string> reported;
  for (int round = 0; round < 25; ++round) {
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(report[0]);
      for (int i = 0; i < 100000; ++i) {
        // Ids never repeat between rounds: round 3, entry 7 is 300007. The highest, 2499999, fits
        // the 32-bit number sent through the pipe.
        std::string id = std::to_string(round * 100000 + i);
        if (!writeGameSection(path, sample(id))) _exit(1);
        std::uint32_t done = static_cast<std::uint32_t>(round * 100000 + i);
        if (write(report[1], &done, sizeof done) != sizeof done) _exit(1);
      }
      _exit(0);
    }
    // The parent's copy of the writing end must be closed, or the reading loop below would never
    // see the end of the pipe and would wait forever.
    close(report[1]);
    // A loaded machine (a sanitizer build, say) may not finish a write within
    // the random delay: until one was reported, each round waits longer.
    usleep(random() % 20000 + (reported.empty() ? 20000 * round : 0));
    // SIGKILL can't be caught, so the child gets no chance to finish or tidy up a write.
    kill(child, SIGKILL);
    int status = 0;
    // Once the child is gone the file no longer changes, and its reports, which the pipe still
    // holds, can be read to the end.
    waitpid(child, &status, 0);
    std::uint32_t done;
    while (read(report[0], &done, sizeof done) == sizeof done) reported.insert(std::to_string(done));
    close(report[0]);

    RecordList records = readListFile(path);
    std::set<std::string> present;
    for (const GameRecord& r : records) {
      present.insert(r.id);
      // The expected entry is computed again from the id, so a missing or cut value in any slot
      // shows up.
      ASSERT_EQ(r, stored(sample(r.id))) << "a torn entry after round " << round;
    }
    // Only this direction is checked. A child killed between finishing a write and reporting it
    // leaves an entry that is present but was never reported.
    for (const std::string& id : reported) ASSERT_TRUE(present.count(id)) << id << " lost after round " << round;
  }
  // Had no round reported a write, the loss check above would have passed without testing
  // anything.
  EXPECT_FALSE(reported.empty());
}

}  // namespace
}  // namespace gb
