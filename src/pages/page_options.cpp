/*
 * Settles how many requests a page keeps in flight: a positive limit in its options wins over the
 * process-wide default.
 */
#include "pages/page_options.h"

#include <cstdlib>
#include <string_view>

namespace gb {

int PageOptions::fetchesAtOnce() const { return fetchLimit > 0 ? fetchLimit : defaultPageFetchesAtOnce(); }

int defaultPageFetchesAtOnce() {
  const char* serial = std::getenv("GAMEBOX_SERIAL_FETCH");
  return serial && std::string_view(serial) == "1" ? 1 : kPageFetchesAtOnce;
}

}  // namespace gb
