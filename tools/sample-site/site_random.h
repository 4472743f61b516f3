#pragma once
// A small deterministic random source (SplitMix64). The sample site draws every
// name, number and colour from it, so one seed always gives the same site.
#include <cstddef>
#include <cstdint>
#include <span>

namespace gb::sample {

class SiteRandom {
 public:
  explicit SiteRandom(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // A whole number in [low, high].
  int between(int low, int high) {
    return low + static_cast<int>(next() % static_cast<std::uint64_t>(high - low + 1));
  }

  // True with the chance percent / 100.
  bool chance(int percent) { return between(1, 100) <= percent; }

  template <class T>
  const T& pick(std::span<const T> items) {
    return items[static_cast<std::size_t>(next() % items.size())];
  }

 private:
  std::uint64_t state_;
};

// A seed for one game's own texts, so a game page can be made on its own
// without walking the whole catalogue.
inline std::uint64_t mixSeed(std::uint64_t seed, std::uint64_t salt) {
  SiteRandom r(seed ^ (salt * 0x9E3779B97F4A7C15ull));
  return r.next();
}

}  // namespace gb::sample
