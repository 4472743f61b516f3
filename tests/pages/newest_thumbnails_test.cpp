// Thumbnails on the newest page's tiles: fetched after the records, several
// at a time, and filled in tile order; bytes that are no picture are kept but not drawn, the
// site's 404 page becomes the built-in fallback picture; a dead picture host
// is asked once a day.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <set>

#include "assets.h"
#include "newest_fixture.h"
#include "support/local_server.h"
#include "support/pixels.h"
#include "support/raw_reply_server.h"

namespace gb::test {
namespace {

TEST_F(NewestPageTest, ThumbnailsFillTheTilesInOrderAndOnlyPicturesAreDrawn) {
  const std::string red = solidPng(77, 78, kRed);
  const std::string notAPicture = "<html><body>no picture here</body></html>";
  std::mutex seenMutex;
  std::vector<std::string> seen;
  LocalServer pictures([&](httplib::Server& s) {
    s.Get(R"(/pic/(.*))", [&](const httplib::Request& request, httplib::Response& r) {
      {
        std::lock_guard lock(seenMutex);
        seen.push_back(request.path);
      }
      const std::string file = request.matches[1];
      if (file == "g1.png")
        r.set_content(red, "image/png");
      else if (file == "g2.png")
        r.set_content(notAPicture, "image/png");
      else if (file == "g3.png")
        r.set_content("<html><title>404 Not Found</title></html>", "text/html");
      else
        r.status = 500;  // g4: an empty body, a failed download
    });
  });
  writeFreshCache(makeGames(4, pictures.url("/pic")));
  openAndLoad();
  {
    std::lock_guard lock(seenMutex);
    std::sort(seen.begin(), seen.end());  // asked for several at once
    EXPECT_EQ(seen, (std::vector<std::string>{"/pic/g1.png", "/pic/g2.png", "/pic/g3.png", "/pic/g4.png"}));
  }
  EXPECT_EQ(tilesInUse(), range(1, 4));
  EXPECT_EQ(tilePicture(1), red);
  EXPECT_EQ(tilePicture(2), notAPicture);
  EXPECT_EQ(tilePicture(3), assets::copy("fallback_thumbnail.png"));
  EXPECT_EQ(tilePicture(4), "");

  auto pixel = [&](int x, int y) { return headless->pixel(page->window(), x, y); };
  const std::uint32_t background = pixel(795, 300);  // right of the grid: never a control
  const Box tile1 = tilePictureBox(1), tile2 = tilePictureBox(2), tile4 = tilePictureBox(4), tile5 = tilePictureBox(5);
  EXPECT_TRUE(near(pixel(centreX(tile1), centreY(tile1)), kRed));
  EXPECT_EQ(pixel(centreX(tile2), centreY(tile2)), background) << "no picture drawn";
  EXPECT_NE(pixel(tile2.left, tile2.top + 10), background) << "the frame of a tile in use is drawn";
  EXPECT_EQ(pixel(centreX(tile4), centreY(tile4)), background);
  EXPECT_EQ(pixel(tile5.left, tile5.top + 10), background) << "a tile not in use has no frame";
  headless->savePng(host, std::string(GB_TEST_ARTEFACTS) + "/pages/newest_thumbnails.png");
}

// The thumbnails are asked for at once, but a tile is filled only after every
// tile before it: pictures 3 and 4 arriving first leave the grid empty.
TEST_F(NewestPageTest, TilesAreFilledInTileOrderWhateverOrderTheirPicturesCome) {
  std::mutex mutex;
  std::condition_variable changed;
  std::set<std::string> released;
  int answered = 0;
  LocalServer pictures([&](httplib::Server& s) {
    s.Get(R"(/pic/(g\d+)\.png)", [&](const httplib::Request& request, httplib::Response& r) {
      const std::string id = request.matches[1];
      std::unique_lock lock(mutex);
      changed.wait(lock, [&] { return released.count(id) > 0; });
      ++answered;
      r.set_content(solidPng(77, 78, kRed), "image/png");
    });
  });
  auto release = [&](const std::string& id) {
    std::lock_guard lock(mutex);
    released.insert(id);
    changed.notify_all();
  };
  auto answeredCount = [&] {
    std::lock_guard lock(mutex);
    return answered;
  };
  writeFreshCache(makeGames(4, pictures.url("/pic")));
  openPage();
  ASSERT_TRUE(pumpUntil([&] { return page->busy(); }));
  release("g3");
  release("g4");
  ASSERT_TRUE(pumpUntil([&] { return answeredCount() == 2; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  headless->dispatchPending();
  EXPECT_TRUE(tilesInUse().empty()) << "tiles 3 and 4 wait for tile 1";
  release("g1");
  ASSERT_TRUE(pumpUntil([&] { return tilesInUse() == range(1, 1); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  headless->dispatchPending();
  EXPECT_EQ(tilesInUse(), range(1, 1)) << "tile 3 waits for tile 2";
  release("g2");
  ASSERT_TRUE(pumpUntil([&] { return page->workerIdle(); }));
  EXPECT_EQ(tilesInUse(), range(1, 4));
  EXPECT_EQ(tilePicture(4), solidPng(77, 78, kRed));
}

}  // namespace
}  // namespace gb::test

namespace gb::test {
namespace {

// Seven tiles whose picture host is dead: the first showing asks it once per
// tile, "到首页" shows the page again without asking, and a showing a day
// later asks again.
TEST_F(NewestPageTest, ADeadPictureHostIsAskedOncePerTileADay) {
  RawReplyServer dead("");  // hangs up on every request without a word
  writeFreshCache(makeGames(7, dead.address() + "/pic"));
  openAndLoad();
  EXPECT_EQ(tilesInUse(), range(1, 7));
  EXPECT_EQ(dead.connections(), 7);
  clickPager(1);  // "到首页"
  EXPECT_EQ(tilesInUse(), range(1, 7));
  EXPECT_EQ(tilePicture(1), "");
  EXPECT_EQ(dead.connections(), 7) << "the failures were remembered";

  for (const auto& entry : std::filesystem::directory_iterator(cachePath("Temp/Pic")))
    std::filesystem::last_write_time(entry.path(), entry.last_write_time() - std::chrono::hours(25));
  clickPager(1);
  EXPECT_EQ(dead.connections(), 14) << "a day later every picture is asked for again";
}

}  // namespace
}  // namespace gb::test
