// Kept game copies: where a game's copy lives whatever its id, which copies
// are taken for whole, and that a download is kept only when every byte of a
// whole movie arrived and was written, never a part of one. Narrow literals
// are GBK.
#include "catalogue/kept_games.h"

#include <gtest/gtest.h>
#include <unistd.h>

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
  bool keep(const std::string& id, const std::string& path) {
    const auto copy = keptGamePath(id);
    return copy && keepGameCopy(*copy, site.url(path), stop);
  }

  std::atomic<bool> stop{false};
  std::atomic<bool> releaseSlow{false};
  test::LocalServer site{[this](httplib::Server& s) {
    s.Get("/whole.swf", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(kMovie, "application/x-shockwave-flash");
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

TEST_F(KeptGames, TheCopyIsNamedByTheIdAndStaysInsideItsFolder) {
  struct Case {
    std::string id;
    std::string name;  // UTF-8 on disk; empty: no copy at all
  };
  const std::vector<Case> cases = {
      {"1001", "1001"},
      {"../x", ".._x"},
      {"..\\..\\x", ".._.._x"},
      {"a/b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i"},
      {"连连看", "\xE8\xBF\x9E\xE8\xBF\x9E\xE7\x9C\x8B"},
      {"..", ""},
      {".", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    const std::optional<fs::path> path = keptGamePath(c.id);
    if (c.name.empty()) {
      EXPECT_FALSE(path) << c.id;
      continue;
    }
    ASSERT_TRUE(path) << c.id;
    EXPECT_EQ(*path, gamesFolder() / c.name) << c.id;
    EXPECT_EQ(path->parent_path(), gamesFolder()) << c.id;
  }
  for (const std::string& id : test::hostileIds()) {
    const std::optional<fs::path> path = keptGamePath(id);
    if (path) {
      EXPECT_TRUE(test::isFlatIn(*path, gamesFolder())) << id;
    }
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
  EXPECT_FALSE(usableKeptGame(id)) << "no copy yet";
  for (const Case& c : cases) {
    writeBytes(*keptGamePath(id), c.bytes);
    EXPECT_EQ(usableKeptGame(id).has_value(), c.usable) << c.what;
  }
  fs::remove(*keptGamePath(id));
  fs::create_directories(*keptGamePath(id));
  EXPECT_FALSE(usableKeptGame(id)) << "a folder in the copy's place";
}

TEST_F(KeptGames, AWholeDownloadIsKeptByteForByte) {
  ASSERT_TRUE(keep("连连看", "/whole.swf"));
  EXPECT_EQ(readWholeFile(*keptGamePath("连连看")).value_or(""), kMovie);
  EXPECT_EQ(namesIn(gamesFolder()), std::vector<std::string>{"\xE8\xBF\x9E\xE8\xBF\x9E\xE7\x9C\x8B"});
  EXPECT_TRUE(usableKeptGame("连连看"));
}

TEST_F(KeptGames, NothingIsKeptOfADownloadThatIsNotAWholeMovie) {
  for (const char* path : {"/cut.swf", "/short.swf", "/missing.swf", "/page.swf", "/nowhere.swf"}) {
    EXPECT_FALSE(keep("7", path)) << path;
    EXPECT_EQ(namesIn(gamesFolder()), std::vector<std::string>{}) << path << ": no copy, no temporary";
  }
}

TEST_F(KeptGames, AWholeDownloadReplacesACutCopy) {
  writeBytes(*keptGamePath("7"), kMovie.substr(0, 100));
  ASSERT_TRUE(keep("7", "/whole.swf"));
  EXPECT_EQ(readWholeFile(*keptGamePath("7")).value_or(""), kMovie);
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
  EXPECT_FALSE(usableKeptGame("7"));
}

}  // namespace
}  // namespace gb
