#pragma once
// The order of a record-list page: newest first, found by a plain exchange over
// every pair of entries. Equal times end where this exchange leaves them, which
// is neither file order nor its reverse in general; the user sees that order,
// so it is kept as it is rather than replaced by a library sort.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gb {

// times[k] is the time of the file's k-th section (0-based, file order).
// Returns the section positions newest first: with y the sections in file
// order, for i = 1..n and within it j = 1..n, y[i] and y[j] swap when the time
// of y[i] is earlier than that of y[j]; the result is y read from its end.
// Compares every pair: the reference for newestFirstFew.
std::vector<std::size_t> newestFirst(const std::vector<std::int64_t>& times);

// The first count positions of newestFirst(times), exactly, in time about
// linear in the number of sections (count times it at worst), so a file of
// tens of thousands of sections fills a page at once.
std::vector<std::size_t> newestFirstFew(const std::vector<std::int64_t>& times, std::size_t count);

}  // namespace gb
