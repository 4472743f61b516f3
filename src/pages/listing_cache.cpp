#include "pages/listing_cache.h"

#include <iterator>
#include <system_error>
#include <utility>

#include "catalogue/record_files.h"
#include "net/ordered_fetch.h"

namespace gb {
namespace {

// The records the load shows; anyCame: at least one listing page came.
RecordList keepOrRewriteCache(const std::filesystem::path& cache, RecordList fetched, bool anyCame,
                              std::int64_t now) {
  if (!anyCame) {
    std::error_code unknown;  // a cache that cannot even be looked at reads as none
    if (std::filesystem::exists(cache, unknown)) return readListFile(cache);
    return fetched;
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
  return keepOrRewriteCache(listing.cache, std::move(games), anyCame, options.now());
}

}  // namespace gb
