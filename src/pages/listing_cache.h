#pragma once
// What the newest and hot pages keep of a load of listing pages. A load in
// which at least one listing page came (listed games, catalogue_scraper.h)
// rewrites the cache with what came and shows that. A load in which no
// listing page came (no network, the site down, a login page in its place)
// leaves an existing cache exactly as it was, its fetch time included, and
// shows its records: the last good catalogue survives, and as its time stays
// old the next load fetches again. Without a cache such a load writes
// nothing and shows nothing, so the next load fetches again too.
#include <cstdint>
#include <filesystem>

#include "catalogue/game_record.h"

namespace gb {

// The records the load shows; anyCame: at least one listing page came.
RecordList keepOrRewriteCache(const std::filesystem::path& cache, RecordList fetched, bool anyCame,
                              std::int64_t now);

}  // namespace gb
