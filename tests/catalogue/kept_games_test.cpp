// Kept game copies: where a game's copy lives whatever its id, which copies
// are taken for whole, and that a download is kept only when every byte of a
// whole movie arrived and was written, never a part of one. Narrow literals
// are GBK.
#include "catalogue/kept_games.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <thread>
#include <vector>

#include "base/host_settings.h"
#include "catalogue/durable_file.h"
#include "fixtures.h"
#include "support/file_size_limit.h"
#include "support/hostile_ids.h"
#include "support/local_server.h"
#include "support/movie_bytes.h"

namespace gb {
namespace {

namespace fs = std::filesystem;

const std::string kMovie = test::wholeMovie(0x336699, 4000);
const std::string kOtherMovie = test::wholeMovie(0x993366, 4000);

void writeBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Everything in the folder, temporaries included.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    names.push_back(it->path().filename().string());
  return names;
}

class KeptGames : public testing::DataRootTest {
 protected:
  fs::path gamesFolder() const { return root_ / "Temp" / "Games"; }
  bool keep(const std::string& id, const std::string& path, std::uintmax_t cap = keptGamesCap()) {
    return keepGameCopy(id, site.url(path), stop, cap);
  }
  // The copy of the game with this id at the site's path.
  fs::path copyOf(const std::string& id, const std::string& path = "/whole.swf") {
    return keptGamePath(id, site.url(path)).value_or(fs::path());
  }
  std::optional<fs::path> usable(const std::string& id, const std::string& path = "/whole.swf") {
    return usableKeptGame(id, site.url(path));
  }
  // The copies in the folder, without their notes.
  std::vector<std::string> copiesIn(const fs::path& folder) {
    std::vector<std::string> copies;
    for (const std::string& name : namesIn(folder))
      if (!name.ends_with(".ok")) copies.push_back(name);
    std::sort(copies.begin(), copies.end());
    return copies;
  }

  std::atomic<bool> stop{false};
  std::atomic<bool> releaseSlow{false};
  test::LocalServer site{[this](httplib::Server& s) {
    s.Get("/whole.swf", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(kMovie, "application/x-shockwave-flash");
    });
    s.Get("/other.swf", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(kOtherMovie, "application/x-shockwave-flash");
    });
    // The server's own file is cut: the answer is complete, the movie is not.
    s.Get("/short.swf", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(kMovie.substr(0, kMovie.size() - 100), "application/x-shockwave-flash");
    });
    // Content-Length promises more than the movie; the movie comes whole
    // (a check of its own header would pass it), then the connection closes.
    s.Get("/cut.swf", [](const httplib::Request&, httplib::Response& r) {
      r.set_content_provider(kMovie.size() + 1000, "application/x-shockwave-flash",
                             [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                               if (offset == 0) sink.write(kMovie.data(), kMovie.size());
                               return offset == 0;
                             });
    });
    s.Get("/missing.swf", [](const httplib::Request&, httplib::Response& r) {
      r.status = 404;
      r.set_content(kMovie, "application/x-shockwave-flash");  // even a movie body does not count
    });
    s.Get("/page.swf", [](const httplib::Request&, httplib::Response& r) {
      r.set_content("<html><title>404 Not Found</title></html>", "text/html");
    });
    // A byte every 20 ms until the test lets go.
    s.Get("/slow.swf", [this](const httplib::Request&, httplib::Response& r) {
      r.set_content_provider(kMovie.size(), "application/x-shockwave-flash",
                             [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                               if (releaseSlow || offset + 1 >= kMovie.size()) return false;
                               usleep(20000);
                               return sink.write(kMovie.data() + offset, 1);
                             });
    });
  }};
};

TEST_F(KeptGames, TheCopyIsNamedByTheIdAndAddressAndStaysInsideItsFolder) {
  struct Case {
    std::string id;
    std::string name;  // UTF-8 on disk, before "-" and the key
  };
  const std::vector<Case> cases = {
      {"1001", "1001"},
      {"../x", ".._x"},
      {"..\\..\\x", ".._.._x"},
      {"a/b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i"},
      {"连连看", "\xE8\xBF\x9E\xE8\xBF\x9E\xE7\x9C\x8B"},
      {"..", ".."},
      {".", "."},
  };
  for (const Case& c : cases) {
    const fs::path path = copyOf(c.id);
    ASSERT_FALSE(path.empty()) << c.id;
    EXPECT_EQ(path.parent_path(), gamesFolder()) << c.id;
    const std::string name = path.filename().string();
    EXPECT_EQ(name.substr(0, name.size() - 17), c.name) << c.id;
    EXPECT_EQ(name.size(), c.name.size() + 17) << c.id;
  }
  EXPECT_FALSE(keptGamePath("", site.url("/whole.swf"))) << "a game without an id keeps no copy";
  for (const std::string& id : test::hostileIds()) {
    const std::optional<fs::path> path = keptGamePath(id, site.url("/whole.swf"));
    ASSERT_TRUE(path) << id;
    EXPECT_TRUE(test::isFlatIn(*path, gamesFolder())) << id;
  }
}

TEST_F(KeptGames, OnlyAWholeMovieOnDiskIsUsable) {
  struct Case {
    const char* what;
    std::string bytes;
    bool usable;
  };
  const std::vector<Case> cases = {
      {"whole", kMovie, true},
      {"cut by one byte", kMovie.substr(0, kMovie.size() - 1), false},
      {"empty", "", false},
      {"an error page", "<html>404</html>", false},
  };
  const std::string id = "连连看";
  EXPECT_FALSE(usable(id)) << "no copy yet";
  for (const Case& c : cases) {
    writeBytes(copyOf(id), c.bytes);
    EXPECT_EQ(usable(id).has_value(), c.usable) << c.what;
  }
  fs::remove(copyOf(id));
  fs::create_directories(copyOf(id));
  EXPECT_FALSE(usable(id)) << "a folder in the copy's place";
}

// Once a copy was found whole, a later start compares its size and time with
// the note beside it instead of reading the movie: bytes changed behind the
// note's back (same size, same time) are not looked at; a copy whose size or
// time changed is checked in full again.
TEST_F(KeptGames, AWholeCopyIsReadAndCheckedOncePerCopy) {
  ASSERT_TRUE(keep("7", "/whole.swf"));
  const fs::path copy = copyOf("7");
  ASSERT_TRUE(fs::exists(copy.string() + ".ok"));
  const fs::file_time_type time = fs::last_write_time(copy);
  writeBytes(copy, std::string(kMovie.size(), 'x'));
  fs::last_write_time(copy, time);
  EXPECT_TRUE(usable("7")) << "the note stood for the copy: it was not read";
  fs::last_write_time(copy, time - std::chrono::seconds(5));
  EXPECT_FALSE(usable("7")) << "a changed time: the copy is read and found broken";
  writeBytes(copy, kMovie);
  EXPECT_TRUE(usable("7"));
  EXPECT_EQ(readWholeFile(copy.string() + ".ok").value_or("").find(site.url("/whole.swf")) != std::string::npos, true);
}

TEST_F(KeptGames, AWholeDownloadIsKeptByteForByte) {
  ASSERT_TRUE(keep("连连看", "/whole.swf"));
  EXPECT_EQ(readWholeFile(copyOf("连连看")).value_or(""), kMovie);
  EXPECT_EQ(copiesIn(gamesFolder()), std::vector<std::string>{copyOf("连连看").filename().string()});
  EXPECT_TRUE(usable("连连看"));
}

// A game whose address changed plays its new movie: the old copy is not
// taken for it, the new address is fetched and kept as a copy of its own.
TEST_F(KeptGames, AChangedAddressIsFetchedAnew) {
  ASSERT_TRUE(keep("连连看", "/whole.swf"));
  EXPECT_FALSE(usable("连连看", "/other.swf"));
  ASSERT_TRUE(keep("连连看", "/other.swf"));
  ASSERT_TRUE(usable("连连看", "/other.swf"));
  EXPECT_EQ(readWholeFile(*usable("连连看", "/other.swf")).value_or(""), kOtherMovie);
  EXPECT_EQ(readWholeFile(*usable("连连看", "/whole.swf")).value_or(""), kMovie);
}

// "a/b" and "a:b" both make the file name "a_b"; each keeps its own movie.
TEST_F(KeptGames, TwoIdsThatCleanToOneNameKeepACopyEach) {
  ASSERT_TRUE(keep("a/b", "/whole.swf"));
  EXPECT_FALSE(usableKeptGame("a:b", site.url("/whole.swf"))) << "the other id's copy is not shared";
  ASSERT_TRUE(keepGameCopy("a:b", site.url("/other.swf"), stop));
  EXPECT_NE(copyOf("a/b"), copyOf("a:b", "/other.swf"));
  EXPECT_EQ(readWholeFile(*usable("a/b")).value_or(""), kMovie);
  EXPECT_EQ(readWholeFile(*usable("a:b", "/other.swf")).value_or(""), kOtherMovie);
  EXPECT_EQ(copiesIn(gamesFolder()).size(), 2u);
}

// Room for two movies: a third removes the one played least recently, with
// its note; a movie larger than the cap is not kept and removes nothing.
TEST_F(KeptGames, TheCapRemovesTheLeastRecentlyPlayedCopiesFirst) {
  const std::uintmax_t cap = 2 * kMovie.size() + 100;
  ASSERT_TRUE(keep("A", "/whole.swf", cap));
  ASSERT_TRUE(keep("B", "/whole.swf", cap));
  ASSERT_TRUE(usable("A")) << "A is played after B was kept";
  ASSERT_TRUE(keep("C", "/whole.swf", cap));
  EXPECT_TRUE(usable("A"));
  EXPECT_TRUE(usable("C"));
  EXPECT_FALSE(fs::exists(copyOf("B")));
  EXPECT_FALSE(fs::exists(copyOf("B").string() + ".ok"));
  EXPECT_EQ(copiesIn(gamesFolder()).size(), 2u);

  EXPECT_FALSE(keep("D", "/whole.swf", kMovie.size() - 1));
  EXPECT_EQ(copiesIn(gamesFolder()).size(), 2u);
  EXPECT_FALSE(keep("E", "/whole.swf", 0)) << "a cap of 0 keeps nothing";
}

// A full disk while the cap makes room: the old copies still go (removing
// needs no space), the new one is not written, no part of it is left, and
// the copy that stays is still whole.
TEST_F(KeptGames, TheCapOnAFullDiskLeavesWholeCopiesOnly) {
  const std::uintmax_t cap = 2 * kMovie.size() + 100;
  ASSERT_TRUE(keep("A", "/whole.swf", cap));
  ASSERT_TRUE(keep("B", "/whole.swf", cap));
  test::FileSizeLimit full(1024);
  ASSERT_TRUE(full.applied());
  const bool kept = keep("C", "/whole.swf", cap);
  full.lift();
  EXPECT_FALSE(kept);
  EXPECT_FALSE(fs::exists(copyOf("A"))) << "the least recently played made room";
  EXPECT_EQ(copiesIn(gamesFolder()), std::vector<std::string>{copyOf("B").filename().string()});
  EXPECT_EQ(readWholeFile(*usable("B")).value_or(""), kMovie);
  EXPECT_FALSE(usable("C"));
}

TEST(KeptGamesCap, IsReadInMegabytesWithAGigabyteByDefault) {
  struct Case {
    const char* setting;  // nullptr: unset
    std::uintmax_t bytes;
  } cases[] = {
      {nullptr, 1024ull << 20}, {"", 1024ull << 20}, {"200", 200ull << 20},
      {"0", 0},                 {"-5", 1024ull << 20}, {"12x", 1024ull << 20},
  };
  for (const Case& c : cases) {
    if (c.setting) setenv("GAMEBOX_KEPT_GAMES_MB", c.setting, 1);
    else unsetenv("GAMEBOX_KEPT_GAMES_MB");
    EXPECT_EQ(keptGamesCap(), c.bytes) << (c.setting ? c.setting : "(unset)");
  }
  unsetenv("GAMEBOX_KEPT_GAMES_MB");
}

TEST_F(KeptGames, NothingIsKeptOfADownloadThatIsNotAWholeMovie) {
  for (const char* path : {"/cut.swf", "/short.swf", "/missing.swf", "/page.swf", "/nowhere.swf"}) {
    EXPECT_FALSE(keep("7", path)) << path;
    EXPECT_EQ(namesIn(gamesFolder()), std::vector<std::string>{}) << path << ": no copy, no temporary";
  }
}

TEST_F(KeptGames, AWholeDownloadReplacesACutCopy) {
  writeBytes(copyOf("7"), kMovie.substr(0, 100));
  ASSERT_TRUE(keep("7", "/whole.swf"));
  EXPECT_EQ(readWholeFile(copyOf("7")).value_or(""), kMovie);
}

TEST_F(KeptGames, AStoppedDownloadKeepsNothing) {
  std::thread stopper([this] {
    usleep(300000);
    stop = true;
  });
  const bool kept = keep("7", "/slow.swf");
  stopper.join();
  releaseSlow = true;
  EXPECT_FALSE(kept);
  EXPECT_EQ(namesIn(gamesFolder()), std::vector<std::string>{});
}

// A file-size limit makes write() fail the way a full disk does.
TEST_F(KeptGames, AFullDiskLeavesNoPartOfTheCopy) {
  test::FileSizeLimit full(1024);
  ASSERT_TRUE(full.applied());
  const bool kept = keep("7", "/whole.swf");
  full.lift();

  EXPECT_FALSE(kept);
  EXPECT_EQ(namesIn(gamesFolder()), std::vector<std::string>{});
  EXPECT_FALSE(usable("7"));
}

}  // namespace
}  // namespace gb
