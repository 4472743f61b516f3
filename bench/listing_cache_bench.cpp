// A huge weekly listing page, as a fault or an attack might send it: parsed
// (at most kMaxListedGames records a block), written to its cache file and
// read back, at one size and at ten times that size; then the cache alone
// with ten times the records, up to the newest page's nine full pages. The
// times should grow with the size, not with its square: ten times the items
// within about twelve times the time.
//
//   build/bench/listing_cache_bench [--page-mb 64] [--records 90000]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include <time.h>

#include "catalogue/listing_parsers.h"
#include "catalogue/record_files.h"

namespace {

// <chrono> does not build with the GBK execution character set.
struct Clock {
  using time_point = double;
  static double now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
  }
};

double msSince(double start) { return Clock::now() - start; }

std::string fixture() {
  std::ifstream in(std::string(GB_TEST_INPUTS) + "/catalogue/week_hot.html", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The fixture with its first item repeated until the page is about bytes
// long, each copy with an id of its own.
std::string hugePage(const std::string& page, std::size_t bytes, std::size_t& items) {
  const std::size_t start = page.find("<li"), end = page.find("</li>", start) + 5;
  const std::string item = page.substr(start, end - start);
  const std::string id = "/game/301.shtml";
  std::string out = page.substr(0, start);
  out.reserve(bytes + page.size());
  items = 0;
  while (out.size() < bytes) {
    std::string copy = item;
    const std::string own = "/game/" + std::to_string(1000000 + items) + ".shtml";
    for (std::size_t at = copy.find(id); at != std::string::npos; at = copy.find(id, at + own.size()))
      copy.replace(at, id.size(), own);
    out += copy;
    ++items;
  }
  return out + page.substr(start);
}

struct Figures {
  double parse = 0, write = 0, read = 0;
  std::size_t records = 0;
};

Figures pageFigures(const std::string& page, const std::filesystem::path& cache) {
  Figures f;
  auto t = Clock::now();
  gb::RecordList records;
  gb::parseWeekHotPage(page, records);
  f.parse = msSince(t);
  f.records = records.size();
  t = Clock::now();
  if (!gb::writeCacheFile(cache, records, 1700000000)) std::fprintf(stderr, "cache write failed\n");
  f.write = msSince(t);
  t = Clock::now();
  const gb::RecordList back = gb::readListFile(cache);
  f.read = msSince(t);
  if (back.size() != records.size()) std::fprintf(stderr, "read back %zu of %zu\n", back.size(), records.size());
  return f;
}

Figures cacheFigures(std::size_t count, const std::filesystem::path& cache) {
  gb::RecordList records(count);
  for (std::size_t i = 0; i < count; ++i)
    records[i] = {std::to_string(2000000 + i), "game" + std::to_string(i), "http://pic.example.test/img/1_75.jpg",
                  "http://pic.example.test/img/1_300.jpg", "4", "http://pic.example.test/flash/1.swf", {}, {}, {}};
  Figures f;
  f.records = count;
  auto t = Clock::now();
  if (!gb::writeCacheFile(cache, records, 1700000000)) std::fprintf(stderr, "cache write failed\n");
  f.write = msSince(t);
  t = Clock::now();
  f.read = static_cast<double>(gb::readListFile(cache).size());
  f.read = msSince(t);
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t pageMb = 64, records = 90000;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::string_view(argv[i]) == "--page-mb") pageMb = std::strtoul(argv[i + 1], nullptr, 10);
    if (std::string_view(argv[i]) == "--records") records = std::strtoul(argv[i + 1], nullptr, 10);
  }
  const std::filesystem::path cache = std::filesystem::temp_directory_path() / "listing_cache_bench.Q-MDB";
  const std::string base = fixture();
  std::printf("%-22s %10s %9s %10s %10s %10s\n", "", "items", "records", "parse ms", "write ms", "read ms");
  for (std::size_t mb : {pageMb / 10, pageMb}) {
    std::size_t items = 0;
    const std::string page = hugePage(base, mb << 20, items);
    const Figures f = pageFigures(page, cache);
    std::printf("page of %4zu MB        %10zu %9zu %10.1f %10.1f %10.1f\n", mb, items, f.records, f.parse, f.write,
                f.read);
  }
  for (std::size_t count : {records / 10, records}) {
    const Figures f = cacheFigures(count, cache);
    std::printf("cache of %7zu records %10s %9zu %10s %10.1f %10.1f\n", count, "", f.records, "", f.write, f.read);
  }
  std::filesystem::remove(cache);
}
