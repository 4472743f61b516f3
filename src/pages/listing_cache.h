#pragma once
// What the newest and hot pages keep of a load of listing pages. A load in
// which at least one listing page came (listed games, catalogue_scraper.h)
// rewrites the cache with what came and shows that, unless it holds fewer
// games than a cache younger than twice its limit: then some pages did not
// come (324 games would become 126), and the old cache stays. A load in
// which no listing page came (no network, the site down, a login page in its
// place) leaves an existing cache exactly as it was too. A kept cache keeps
// its fetch time, so it is shown and, as its time stays old, the next load
// fetches again: the last good catalogue survives. Without a cache a load
// with nothing that came writes nothing and shows nothing, so the next load
// fetches again too.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "catalogue/game_record.h"
#include "pages/page_options.h"

namespace gb {

// A listing the newest and hot pages keep in a cache file.
struct CachedListing {
  std::filesystem::path cache;
  std::int64_t freshSeconds = 0;  // the cache is used while at most this old
  int pages = 0;                  // listing pages fetched for a stale cache
  // Listing page index (0-based); nothing when it did not come. Runs on a
  // fetching thread.
  std::function<std::optional<RecordList>(std::size_t index)> fetchPage;
  // Runs on the calling thread once page index was taken, in page order.
  std::function<void(std::size_t index)> onTaken{};
};

// The cached records while the cache is fresh; otherwise the listing pages,
// several at a time but taken in page order (so records and progress come as
// from one fetch after another), kept or not as said above. What was
// taken so far once stopping is set, the cache untouched.
RecordList cachedOrFetchedListing(const CachedListing& listing, const PageOptions& options,
                                  const std::atomic<bool>& stopping);

}  // namespace gb
