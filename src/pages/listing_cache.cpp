#include "pages/listing_cache.h"

#include <iterator>
#include <string_view>
#include <system_error>
#include <unordered_set>
#include <utility>

#include "catalogue/record_files.h"
#include "net/ordered_fetch.h"

namespace gb {
namespace {

// The games a cache of these records holds: a repeated id is one section.
std::size_t gamesHeld(const RecordList& records) {
  std::unordered_set<std::string_view> ids;
  for (const GameRecord& record : records) ids.insert(record.id);
  return ids.size();
}

// The records the load shows; anyCame: at least one listing page came.
RecordList keepOrRewriteCache(const CachedListing& listing, RecordList fetched, bool anyCame, std::int64_t now) {
  const std::filesystem::path& cache = listing.cache;
  std::error_code unknown;  // a cache that cannot even be looked at reads as none
  const bool cached = std::filesystem::exists(cache, unknown);
  if (!anyCame) return cached ? readListFile(cache) : fetched;
  // Fewer games than a cache not yet twice its limit old: some listing pages
  // did not come, and the catalogue has hardly shrunk so fast. The old cache
  // stays as it was, its time included, so the next load fetches again; an
  // older cache gives way, as the catalogue may really have shrunk.
  if (cached && now - cacheTime(cache) < 2 * listing.freshSeconds) {
    RecordList old = readListFile(cache);
    if (gamesHeld(fetched) < old.size()) return old;
  }
  // A cache that could not be written leaves the old one (or none), which is
  // stale or missing and so fetched again; this run shows what came.
  static_cast<void>(writeCacheFile(cache, fetched, now));
  return fetched;
}

}  // namespace

RecordList cachedOrFetchedListing(const CachedListing& listing, const PageOptions& options,
                                  const std::atomic<bool>& stopping) {
  if (isCacheFresh(listing.cache, listing.freshSeconds, options.now())) return readListFile(listing.cache);
  using Page = std::optional<RecordList>;
  RecordList games;
  bool anyCame = false;
  const auto take = [&](std::size_t index, Page&& page) {
    if (page) {
      anyCame = true;
      games.insert(games.end(), std::make_move_iterator(page->begin()), std::make_move_iterator(page->end()));
    }
    if (listing.onTaken) listing.onTaken(index);
  };
  fetchInOrder<Page>(static_cast<std::size_t>(listing.pages), options.fetchesAtOnce(), listing.fetchPage, take,
                     &stopping);
  if (stopping) return games;
  return keepOrRewriteCache(listing, std::move(games), anyCame, options.now());
}

}  // namespace gb
