// What a load of listing pages keeps: a load that came back with fewer games
// than a cache younger than twice its limit keeps that cache, bytes and time;
// a load with as many games or more, or against an older cache, rewrites it.
#include "pages/listing_cache.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/durable_file.h"
#include "catalogue/record_files.h"

namespace gb {
namespace {

constexpr std::int64_t kNow = 1'700'000'000;
constexpr std::int64_t kDay = 86400;

// Games "g<first>" to "g<first + count - 1>", with Chinese names.
RecordList games(int first, int count) {
  RecordList records;
  for (int i = first; i < first + count; ++i)
    records.push_back({"g" + std::to_string(i), "游戏" + std::to_string(i), "", "", "3", "", "", "", ""});
  return records;
}

RecordList joined(const std::vector<std::optional<RecordList>>& pages) {
  RecordList all;
  for (const auto& page : pages)
    if (page) all.insert(all.end(), page->begin(), page->end());
  return all;
}

// One record per id, where it first stands (a repeat has the same texts here).
RecordList withoutRepeats(const RecordList& records) {
  RecordList once;
  for (const GameRecord& record : records)
    if (std::none_of(once.begin(), once.end(), [&](const GameRecord& r) { return r.id == record.id; }))
      once.push_back(record);
  return once;
}

class ListingCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "gb-listing-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  // Loads the listing pages (nullopt: that page did not come) at kNow.
  RecordList load(const std::vector<std::optional<RecordList>>& pages, std::int64_t limit) {
    const CachedListing listing{.cache = cache(),
                                .freshSeconds = limit,
                                .pages = static_cast<int>(pages.size()),
                                .fetchPage = [&pages](std::size_t index) { return pages.at(index); }};
    const std::atomic<bool> stopping = false;
    return cachedOrFetchedListing(listing, {.clock = [] { return kNow; }}, stopping);
  }
  std::filesystem::path cache() const { return root_ / "Temp/Data/New-Game.Q-MDB"; }

  std::filesystem::path root_;
};

TEST_F(ListingCacheTest, APartialLoadKeepsAYoungCacheWithMoreGames) {
  struct Case {
    const char* what;
    std::int64_t limit;
    int cached;        // games in the cache; 0: no cache
    std::int64_t age;  // of the cache, in seconds
    std::vector<std::optional<RecordList>> pages;
    bool kept;
  };
  const std::optional<RecordList> none;
  const Case cases[] = {
      {"one page of nine came", kDay, 40, 2 * kDay - 1, {games(1, 14), none, none, none, none, none, none, none, none},
       true},
      {"pages cut short lost the last pages", kDay, 40, kDay + 1, {games(1, 14), games(15, 14), none}, true},
      {"every page came, one game fewer", kDay, 40, kDay + 1, {games(1, 20), games(21, 19)}, true},
      {"repeated ids leave fewer games", kDay, 40, kDay + 1, {games(1, 21), games(1, 21)}, true},
      {"the cache is twice its limit old", kDay, 40, 2 * kDay, {games(1, 14), none}, false},
      {"the cache is older still", kDay, 40, 30 * kDay, {games(1, 14), none}, false},
      {"as many games", kDay, 40, kDay + 1, {games(101, 20), games(121, 20)}, false},
      {"as many games with repeats among more records", kDay, 40, kDay + 1, {games(1, 30), games(21, 20)}, false},
      {"more games", kDay, 40, kDay + 1, {games(1, 30), games(31, 30)}, false},
      {"no cache to keep", kDay, 0, 0, {games(1, 14), none}, false},
      {"a hot cache of 40 and 16 that came, within two weeks", 7 * kDay, 40, 14 * kDay - 1, {games(1, 16), none},
       true},
      {"a hot cache of 40 two weeks old", 7 * kDay, 40, 14 * kDay, {games(1, 16), none}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(cache());
    const RecordList old = games(1, c.cached);
    if (c.cached > 0) {
      ASSERT_TRUE(writeCacheFile(cache(), old, kNow - c.age));
    }
    const std::string before = readWholeFile(cache()).value_or("(no file)");

    const RecordList shown = load(c.pages, c.limit);
    if (c.kept) {
      EXPECT_EQ(shown, old);
      EXPECT_EQ(readWholeFile(cache()).value_or("(no file)"), before) << "the cache is left as it was";
      EXPECT_EQ(cacheTime(cache()), kNow - c.age) << "so the next load fetches again";
    } else {
      const RecordList fetched = joined(c.pages);
      EXPECT_EQ(shown, fetched);
      EXPECT_EQ(cacheTime(cache()), kNow);
      EXPECT_EQ(readListFile(cache()), withoutRepeats(fetched));
    }
  }
}

}  // namespace
}  // namespace gb
