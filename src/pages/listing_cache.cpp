#include "pages/listing_cache.h"

#include <system_error>
#include <utility>

#include "catalogue/record_files.h"

namespace gb {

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

}  // namespace gb
