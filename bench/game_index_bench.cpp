// How long a search of the catalogue index takes per keystroke over a
// synthetic index of 100,000 games with GBK Chinese names (a tenth of their
// characters from GB2312 level 2): one-, two- and five-character queries cut
// from the names, initials typed letter by letter, full pinyin typed letter by
// letter (every keystroke of "konglong" is a query), two words ("ll k"), and
// a single ASCII letter. Also how long the index takes to write the 100,000
// games in listings of 100 and to load them back at the next start.
//
//   game_index_bench [--games N] [--queries N]
//
// Prints the median, the 90th percentile and the slowest of each kind of
// query and the mean number of matches. A figure, not a test: nothing is
// asserted.
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
// <thread> brings the clocks; the full <chrono> does not compile with a GBK
// execution character set.
#include <thread>
#include <vector>

#include "catalogue/game_index.h"
#include "catalogue/pinyin_readings.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Two to eight characters, a tenth of them from level 2, a tenth of the names
// with an ASCII word or a number, as game names run.
std::string syntheticName(std::mt19937& random) {
  std::uniform_int_distribution<int> length(2, 8), lead(0xB0, 0xD7), secondLead(0xD8, 0xF7), trail(0xA1, 0xFE),
      odds(0, 9);
  std::string name;
  if (odds(random) == 0) name += "QQ";
  const int characters = length(random);
  for (int k = 0; k < characters; ++k) {
    const int l = odds(random) == 0 ? secondLead(random) : lead(random);
    const int t = l == 0xD7 ? std::min(trail(random), 0xF9) : trail(random);
    name += static_cast<char>(l);
    name += static_cast<char>(t);
  }
  if (odds(random) == 0) name += std::to_string(odds(random) + 2);
  return name;
}

struct Figures {
  double median = 0, p90 = 0, slowest = 0, meanMatches = 0;
};

Figures measure(const std::vector<std::string>& queries) {
  std::vector<double> times;
  double matches = 0;
  for (const std::string& query : queries) {
    const Clock::time_point start = Clock::now();
    const gb::FoundGames found = gb::findGames(query);
    times.push_back(millisecondsSince(start));
    matches += static_cast<double>(found.total);
  }
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times[times.size() * 9 / 10], times.back(),
          matches / static_cast<double>(queries.size())};
}

// A run of whole characters cut from a random name (shorter names give all
// they have).
std::string cut(const std::vector<std::string>& names, std::size_t characters, std::mt19937& random) {
  const std::string& name = names[std::uniform_int_distribution<std::size_t>(0, names.size() - 1)(random)];
  std::size_t start = name.starts_with("QQ") ? 2 : 0;
  const std::size_t chinese = (name.size() - start) / 2;
  if (chinese > characters) start += 2 * std::uniform_int_distribution<std::size_t>(0, chinese - characters)(random);
  return name.substr(start, 2 * characters);
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t games = 100000, queryCount = 300;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--games") == 0) games = std::strtoul(argv[i + 1], nullptr, 10);
    if (std::strcmp(argv[i], "--queries") == 0) queryCount = std::strtoul(argv[i + 1], nullptr, 10);
  }
  std::string root = (std::filesystem::temp_directory_path() / "gb-index-bench-XXXXXX").string();
  if (!mkdtemp(root.data())) return 1;
  setenv("GAMEBOX_HOME", root.c_str(), 1);

  std::mt19937 random(13);
  std::vector<std::string> names;
  for (std::size_t k = 0; k < games; ++k) names.push_back(syntheticName(random));

  gb::openGameIndex();
  Clock::time_point start = Clock::now();
  for (std::size_t first = 0; first < games; first += 100) {
    gb::RecordList listing;
    for (std::size_t k = first; k < std::min(games, first + 100); ++k) {
      gb::GameRecord record;
      record.id = std::to_string(k + 1);
      record.name = names[k];
      record.address = "http://127.0.0.1/flash/" + record.id + ".swf";
      listing.push_back(std::move(record));
    }
    gb::rememberGames(std::move(listing));
  }
  // Every 97th game played once; a play with only the id keeps the name.
  for (std::size_t k = 0; k < games; k += 97) {
    gb::GameRecord played;
    played.id = std::to_string(k + 1);
    gb::rememberPlay(played, 1'700'000'000 + static_cast<std::int64_t>(k));
  }
  gb::waitForGameIndex();
  const double writeMs = millisecondsSince(start);
  gb::closeGameIndex();
  start = Clock::now();
  gb::openGameIndex();
  gb::waitForGameIndex();
  const double loadMs = millisecondsSince(start);

  struct Kind {
    const char* what;
    std::vector<std::string> queries;
  };
  std::vector<Kind> kinds{{"1 character", {}},        {"2 characters", {}},
                          {"5 characters", {}},       {"initials, 1 letter", {}},
                          {"initials, 2 letters", {}}, {"initials, 3 letters", {}},
                          {"full pinyin, typed", {}}, {"two words (\"ll k\")", {}},
                          {"ASCII letter 'q'", {}}};
  for (std::size_t q = 0; q < queryCount; ++q) {
    kinds[0].queries.push_back(cut(names, 1, random));
    kinds[1].queries.push_back(cut(names, 2, random));
    kinds[2].queries.push_back(cut(names, 5, random));
    const std::string initials = gb::pinyinInitials(cut(names, 3, random));
    for (std::size_t letters = 1; letters <= 3; ++letters) kinds[2 + letters].queries.push_back(initials.substr(0, letters));
    // Every keystroke of two characters' full pinyin, one query each.
    const std::string spelled = gb::fullPinyin(cut(names, 2, random));
    for (std::size_t letters = 1; letters <= spelled.size(); ++letters)
      kinds[6].queries.push_back(spelled.substr(0, letters));
    // Two characters' initials, then the initial of a third from the same name.
    const std::string three = gb::pinyinInitials(cut(names, 3, random));
    kinds[7].queries.push_back(three.substr(0, 2) + " " + three.substr(2, 1));
    kinds[8].queries.push_back("q");
  }

  std::printf("catalogue index search, %zu games, %zu queries of each kind (every keystroke of %zu full pinyin), "
              "limit 40\n",
              games, queryCount, queryCount);
  std::printf("  write (listings of 100, one transaction each): %.0f ms; load at the next start: %.0f ms\n", writeMs,
              loadMs);
  std::printf("  %-22s %10s %10s %10s %14s\n", "query", "median ms", "p90 ms", "slowest ms", "mean matches");
  for (const Kind& kind : kinds) {
    const Figures figures = measure(kind.queries);
    std::printf("  %-22s %10.3f %10.3f %10.3f %14.0f\n", kind.what, figures.median, figures.p90, figures.slowest,
                figures.meanMatches);
  }
  std::printf("  goal: every keystroke under 5 ms\n");
  gb::closeGameIndex();
  std::filesystem::remove_all(root);
  return 0;
}
