// Starting a game with a kept copy: a whole copy is played from its file and
// the site hears nothing; a game without one, or with a cut one, plays from
// its site and is kept whole for the next start; a full disk keeps nothing
// and the game still plays. Narrow literals are GBK.
#include <gtest/gtest.h>

#include <time.h>

#include <fstream>

#include "base/encoding.h"
#include "catalogue/durable_file.h"
#include "catalogue/kept_games.h"
#include "platform/web_address.h"
#include "player/game_keeper.h"
#include "player_fixture.h"
#include "support/file_size_limit.h"
#include "support/hostile_ids.h"
#include "support/local_server.h"
#include "support/movie_bytes.h"
#include "support/server_log.h"

namespace gb {
namespace {

namespace fs = std::filesystem;

const std::string kMovie = test::wholeMovie(0x4080C0, 2000);

double monotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

class KeptGameStart : public test::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    settings().keepGameCopies = true;
  }
  void TearDown() override {
    waitForKeptGames();
    PlayerTest::TearDown();
  }

  GameRecord flashGame(const std::string& id) {
    GameRecord record = game(id);
    record.address = site.url("/flash/" + gbkToUtf8(id) + ".swf");
    return record;
  }
  static fs::path copyOf(const GameRecord& record) {
    return keptGamePath(record.id, record.address).value_or(fs::path());
  }
  void writeCopy(const GameRecord& record, const std::string& bytes) {
    fs::create_directories(copyOf(record).parent_path());
    std::ofstream(copyOf(record), std::ios::binary) << bytes;
  }
  std::optional<fs::path> localMovie() const { return headless->browserInfo(gameBrowser())->localMovie; }
  // Opens the player and waits for the copy it may have started keeping.
  void play(const GameRecord& record) {
    open(record);
    waitForKeptGames();
  }

  test::ServerLog log;
  test::LocalServer site{[this](httplib::Server& s) {
    s.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
      log.record(request);
      response.set_content(kMovie, "application/x-shockwave-flash");
    });
  }};
};

TEST_F(KeptGameStart, AKeptCopyIsPlayedUnderTheGamesAddressAndTheSiteHearsNothing) {
  const GameRecord record = flashGame("连连看");
  writeCopy(record, kMovie);
  play(record);
  EXPECT_EQ(navigations(gameBrowser()), std::vector<std::string>{record.address});
  EXPECT_EQ(headless->browserAddress(gameBrowser()), platform::normalisedWebAddress(record.address));
  EXPECT_EQ(localMovie(), copyOf(record));
  // A replay starts from the copy too.
  replayGame(*player);
  waitForKeptGames();
  EXPECT_EQ(navigations(gameBrowser()).size(), 2u);
  EXPECT_EQ(localMovie(), copyOf(record));
  EXPECT_EQ(log.count(), 0u);
  EXPECT_EQ(playCount(record.id), "2");
}

TEST_F(KeptGameStart, TheFirstStartPlaysFromTheSiteAndKeepsACopyForTheNext) {
  const GameRecord record = flashGame("1001");
  play(record);
  EXPECT_EQ(navigations(gameBrowser()), std::vector<std::string>{record.address});
  EXPECT_FALSE(localMovie());
  EXPECT_EQ(readWholeFile(copyOf(record)).value_or(""), kMovie);
  EXPECT_EQ(log.count(), 1u) << "the copy's download; the browser's own fetch is not the headless backend's";

  play(flashGame("2002"));  // another game in between
  play(record);
  EXPECT_EQ(localMovie(), copyOf(record));
  EXPECT_EQ(log.count(), 2u) << "only the other game's download";
}

TEST_F(KeptGameStart, ACutOrBrokenCopyIsNeverPlayedAndIsKeptAgainWhole) {
  const std::vector<std::pair<const char*, std::string>> copies = {
      {"cut by one byte", kMovie.substr(0, kMovie.size() - 1)},
      {"cut to its header", kMovie.substr(0, 8)},
      {"empty", ""},
      {"an error page", "<html><title>404 Not Found</title></html>"},
  };
  for (const auto& [what, bytes] : copies) {
    SCOPED_TRACE(what);
    const GameRecord record = flashGame("7");
    writeCopy(record, bytes);
    play(record);
    EXPECT_EQ(navigations(gameBrowser()).back(), record.address);
    EXPECT_FALSE(localMovie()) << "the cut copy was handed to the browser";
    EXPECT_EQ(readWholeFile(copyOf(record)).value_or(""), kMovie);
  }
}

TEST_F(KeptGameStart, HostileIdsKeepTheirCopyInsideTheGamesFolder) {
  for (const std::string& id : test::hostileIds()) {
    SCOPED_TRACE(id);
    GameRecord record = game(id);
    record.address = site.url("/flash/x.swf");
    play(record);
    play(record);
    EXPECT_EQ(localMovie(), copyOf(record));
    EXPECT_TRUE(test::isFlatIn(copyOf(record), root_ / "Temp" / "Games"));
    EXPECT_EQ(readWholeFile(copyOf(record)).value_or(""), kMovie);
  }
  EXPECT_FALSE(fs::exists(root_ / "Temp" / "x"));
  for (const auto& entry : fs::recursive_directory_iterator(root_)) {
    if (entry.is_regular_file() && entry.path().filename() != "Recently.Q-MDB") {
      EXPECT_EQ(entry.path().parent_path(), root_ / "Temp" / "Games") << entry.path();
    }
  }
}

// A game whose address changed is played from its new address and kept
// anew; the copy of its old address is not taken for it.
TEST_F(KeptGameStart, AKeptIdWithANewAddressIsFetchedAnew) {
  GameRecord record = flashGame("连连看");
  play(record);
  ASSERT_EQ(readWholeFile(copyOf(record)).value_or(""), kMovie);
  record.address = site.url("/flash/new-address.swf");
  play(record);
  EXPECT_FALSE(localMovie()) << "the old address's copy was played";
  EXPECT_EQ(navigations(gameBrowser()).back(), record.address);
  EXPECT_EQ(log.count(), 2u) << "the new address was fetched for its copy";
  play(record);
  EXPECT_EQ(localMovie(), copyOf(record));
}

TEST_F(KeptGameStart, OnlyFlashGamesAreKeptAndOnlyWhenTheProgramAsks) {
  GameRecord page = flashGame("8");
  page.address = site.url("/game/8.html");
  play(page);
  EXPECT_EQ(navigations(gameBrowser()).back(), page.address);
  settings().keepGameCopies = false;
  play(flashGame("9"));
  EXPECT_EQ(log.count(), 0u);
  EXPECT_FALSE(fs::exists(root_ / "Temp" / "Games"));
}

// A file-size limit makes write() fail the way a full disk does.
TEST_F(KeptGameStart, AFullDiskKeepsNothingAndTheGameStillPlays) {
  const GameRecord record = flashGame("7");
  test::FileSizeLimit full(1024);  // room for the history, not for the movie
  ASSERT_TRUE(full.applied());
  play(record);
  full.lift();

  EXPECT_EQ(navigations(gameBrowser()), std::vector<std::string>{record.address});
  EXPECT_EQ(playCount(record.id), "1");
  EXPECT_EQ(log.count(), 1u);
  EXPECT_TRUE(fs::is_empty(root_ / "Temp" / "Games")) << "no copy, no temporary";
  play(record);
  EXPECT_FALSE(localMovie());
  EXPECT_EQ(readWholeFile(copyOf(record)).value_or(""), kMovie) << "kept at the next start";
}

// Quitting while a copy's download hangs: the server takes the request and
// never answers, so the download can end only through the keeper's stop
// flag (the transfer's own limit would take 30 s). The bound below is far
// from both: a dropped flag fails it, a working one ends within a second.
TEST_F(KeptGameStart, StoppingTheKeeperEndsAHangingDownloadThroughItsStopFlag) {
  test::SilentServer silent;
  GameRecord record = game("挂起");
  record.address = silent.address() + "/flash/hang.swf";
  open(record);
  const double before = monotonicSeconds();
  stopKeptGames();
  EXPECT_LT(monotonicSeconds() - before, 15.0) << "the download did not see the stop flag";
  EXPECT_FALSE(fs::exists(copyOf(record)));

  // The keeper keeps copies again afterwards.
  const GameRecord next = flashGame("1");
  play(next);
  EXPECT_TRUE(fs::exists(copyOf(next)));
}

}  // namespace
}  // namespace gb
