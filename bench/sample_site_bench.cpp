// The sample site's costs: generating the catalogue (done once when a site is
// made; it must stay well under a second), writing a listing page, painting a
// thumbnail and writing a game file.
#include <benchmark/benchmark.h>

#include "game_movie.h"
#include "listing_pages.h"
#include "site_catalogue.h"
#include "thumbnail_painter.h"

namespace {

const gb::sample::SiteCatalogue& catalogue() {
  static const gb::sample::SiteCatalogue instance(20120630);
  return instance;
}

void GenerateCatalogue(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(gb::sample::SiteCatalogue(20120630).games().size());
}
BENCHMARK(GenerateCatalogue)->Unit(benchmark::kMillisecond);

void WriteCategoryListing(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(gb::sample::categoryListing(catalogue(), "http://127.0.0.1:18617", "39", 7));
}
BENCHMARK(WriteCategoryListing)->Unit(benchmark::kMicrosecond);

void PaintThumbnail(benchmark::State& state) {
  const auto& game = catalogue().games().front();
  for (auto _ : state) benchmark::DoNotOptimize(gb::sample::paintThumbnail(game, static_cast<int>(state.range(0))));
}
BENCHMARK(PaintThumbnail)->Arg(75)->Arg(300)->Unit(benchmark::kMicrosecond);

void WriteGameMovie(benchmark::State& state) {
  const auto& game = catalogue().games().front();
  for (auto _ : state) benchmark::DoNotOptimize(gb::sample::gameMovie(game));
}
BENCHMARK(WriteGameMovie)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
