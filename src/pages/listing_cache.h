#pragma once
// What the newest and hot pages keep of a load of listing pages. A load in
// which at least one listing page came rewrites the cache with what came
// (nothing, when the pages listed no game) and shows that. A load in which
// every listing page failed (no network, the site down) leaves an existing
// cache exactly as it was, its fetch time included, and shows its records:
// the last good catalogue survives, and as its time stays old the next load
// fetches again. Without a cache such a load writes its empty one as any
// other load would.
#include <cstdint>
#include <filesystem>

#include "catalogue/game_record.h"

namespace gb {

// The records the load shows; anyCame: at least one listing page came.
RecordList keepOrRewriteCache(const std::filesystem::path& cache, RecordList fetched, bool anyCame,
                              std::int64_t now);

}  // namespace gb
