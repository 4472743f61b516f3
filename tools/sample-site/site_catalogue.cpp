#include "site_catalogue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "site_random.h"
#include "word_lists.h"

namespace gb::sample {
namespace {

constexpr std::array<CategoryInfo, 10> kCategories = {{
    {"39", "益智类", "益智", 20},
    {"40", "动作类", "动作", 18},
    {"41", "体育类", "体育", 13},
    {"42", "射击类", "射击", 16},
    {"43", "搞笑类", "搞笑", 12},
    {"44", "冒险类", "冒险", 14},
    {"45", "休闲类", "休闲", 22},
    {"46", "策略类", "策略", 15},
    {"128", "装扮类", "装扮", 3},  // a short listing: its pager shows every page
    {"347", "儿童类", "儿童", 80},
}};

constexpr int kChildrenIndex = 9;
constexpr int kWeekHotSmallIndex = 8;  // "128" has only twenty hot games

// A picture address must not hold "75" or "50" outside its size suffix, or the
// scraper's size substitution would change it there too.
bool holdsSizeDigits(const std::string& text) {
  return text.find("75") != std::string::npos || text.find("50") != std::string::npos;
}

std::uint32_t colourFromHsv(double hue, double saturation, double value) {
  double c = value * saturation;
  double h = hue / 60.0;
  double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
  double r = 0, g = 0, b = 0;
  if (h < 1) r = c, g = x;
  else if (h < 2) r = x, g = c;
  else if (h < 3) g = c, b = x;
  else if (h < 4) g = x, b = c;
  else if (h < 5) r = x, b = c;
  else r = c, b = x;
  double m = value - c;
  auto byte = [m](double v) { return static_cast<std::uint32_t>(std::lround((v + m) * 255)); };
  return byte(r) << 16 | byte(g) << 8 | byte(b);
}

std::string gameName(SiteRandom& r, int categoryIndex) {
  const char* prefix = r.pick(words::namePrefixes());
  const char* hero = r.pick(words::nameHeroes());
  const char* suffix = r.pick(words::nameSuffixes(categoryIndex));
  int shape = r.between(1, 10);
  if (shape <= 5) return std::string(prefix) + hero + suffix;
  if (shape <= 8) return std::string(hero) + suffix;
  return std::string(prefix) + hero + (shape == 9 ? "2" : "3");
}

// Days before 2012-06-30 to a date text and the picture folder of that month.
// (The civil calendar by hand: <chrono>'s calendar header carries a unit
// suffix that the GBK execution character set cannot hold.)
void setDate(SampleGame& game, int daysBefore) {
  constexpr long kLastDay = 15521;  // 2012-06-30, in days since 1970-01-01
  long z = kLastDay - daysBefore + 719468;
  long era = z / 146097;
  long dayOfEra = z - era * 146097;
  long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  long mp = (5 * dayOfYear + 2) / 153;
  long day = dayOfYear - (153 * mp + 2) / 5 + 1;
  long month = mp < 10 ? mp + 3 : mp - 9;
  long year = yearOfEra + era * 400 + (month <= 2);
  char text[48];
  std::snprintf(text, sizeof text, "%04ld-%02ld-%02ld", year, month, day);
  game.date = text;
  game.imageDir = "/img/" + game.date.substr(0, 4) + "/" + game.date.substr(5, 2) + "/";
}

}  // namespace

std::span<const CategoryInfo> categories() { return kCategories; }

const CategoryInfo* findCategory(std::string_view code) {
  int i = categoryIndex(code);
  return i < 0 ? nullptr : &kCategories[static_cast<std::size_t>(i)];
}

int categoryIndex(std::string_view code) {
  for (std::size_t i = 0; i < kCategories.size(); ++i)
    if (code == kCategories[i].code) return static_cast<int>(i);
  return -1;
}

std::string SampleGame::picturePath(int size, bool round) const {
  return imageDir + id + "_" + std::to_string(size) + (round ? "_round" : "") + ".jpg";
}

std::string SampleGame::typeText() const {
  std::string text;
  for (const auto& tag : tags) text += tag;
  return text;
}

SiteCatalogue::SiteCatalogue(std::uint64_t seed) : seed_(seed) {
  generateGames();
  buildListings();
  markEdgeItems();
}

void SiteCatalogue::generateGames() {
  SiteRandom r(seed_);
  struct Draft {
    SampleGame game;
    int daysBefore;
    std::uint64_t order;
  };
  std::vector<Draft> drafts;
  for (std::size_t c = 0; c < kCategories.size(); ++c) {
    int ci = static_cast<int>(c);
    int perPage = ci == kChildrenIndex ? kChildrenPerPage : kCategoryPerPage;
    int pages = kCategories[c].listingPages;
    // Every page but the last is full; the children's listing is full to its end.
    int count = (pages - 1) * perPage + (ci == kChildrenIndex ? perPage : r.between(7, perPage));
    for (int n = 0; n < count; ++n) {
      SampleGame g;
      g.name = gameName(r, ci);
      g.category = kCategories[c].code;
      auto tagList = words::tags(ci);
      int first = r.between(0, static_cast<int>(tagList.size()) - 1);
      g.tags.push_back(tagList[static_cast<std::size_t>(first)]);
      if (ci != kChildrenIndex && r.chance(60))
        g.tags.push_back(tagList[static_cast<std::size_t>((first + r.between(1, 3)) % tagList.size())]);
      g.rating = r.chance(20) ? r.between(1, 5) : r.between(6, 10);
      g.weeklyPlays = r.between(120, 98000);
      g.colour = colourFromHsv(r.between(0, 359), r.between(55, 85) / 100.0, r.between(70, 95) / 100.0);
      g.thumbnailMissing = r.between(1, 97) == 1;
      drafts.push_back({std::move(g), r.between(0, 1700), r.next()});
    }
  }
  // Ids grow with the day a game was added, as on a real site; the ids skip
  // every number that holds "75" or "50".
  std::sort(drafts.begin(), drafts.end(), [](const Draft& a, const Draft& b) {
    return a.daysBefore != b.daysBefore ? a.daysBefore > b.daysBefore : a.order < b.order;
  });
  int id = 10000;
  games_.reserve(drafts.size());
  for (auto& d : drafts) {
    do id += r.between(1, 23);
    while (holdsSizeDigits(std::to_string(id)));
    d.game.id = std::to_string(id);
    setDate(d.game, d.daysBefore);
    games_.push_back(std::move(d.game));
  }
}

void SiteCatalogue::buildListings() {
  byCategory_.assign(kCategories.size(), {});
  // games_ is oldest first; listings show the newest first.
  for (std::size_t i = games_.size(); i-- > 0;) {
    newest_.push_back(i);
    byCategory_[static_cast<std::size_t>(categoryIndex(games_[i].category))].push_back(i);
  }
  newest_.resize(static_cast<std::size_t>(kNewestPages * kNewestPerPage));

  auto hotter = [this](std::size_t a, std::size_t b) {
    return games_[a].weeklyPlays != games_[b].weeklyPlays ? games_[a].weeklyPlays > games_[b].weeklyPlays : a > b;
  };
  // The hot block of the newest pages: the most played of the hundred newest.
  std::vector<std::size_t> recent(newest_.begin(), newest_.begin() + 100);
  std::stable_sort(recent.begin(), recent.end(), hotter);
  hotBlock_.assign(recent.begin(), recent.begin() + kHotBlockSize);

  for (const auto& list : byCategory_) {
    std::vector<std::size_t> hot = list;
    std::stable_sort(hot.begin(), hot.end(), hotter);
    hot.resize(std::min<std::size_t>(hot.size(), kWeekHotPages * kWeekHotPerPage));
    weekHot_.push_back(std::move(hot));
  }
  weekHot_[kWeekHotSmallIndex].resize(20);
}

// A few items are made to test the edges on purpose (see README.md).
void SiteCatalogue::markEdgeItems() {
  auto at = [this](const std::vector<std::size_t>& list, std::size_t i) -> SampleGame& {
    return games_[list.at(i)];
  };
  // Small thumbnails answered with the 404 page.
  at(newest_, 6).thumbnailMissing = true;   // newest page 1, item 7
  at(newest_, 41).thumbnailMissing = true;  // newest page 2, item 6
  at(weekHot_[0], 8).thumbnailMissing = true;
  for (const auto& list : byCategory_) at(list, 4).thumbnailMissing = true;  // each listing's page 1, item 5
  at(byCategory_[kChildrenIndex], 3).thumbnailMissing = true;
  // "75" (and "50" on the children's listing) outside the size suffix, in a
  // folder name: the derived picture and game addresses change there too, and
  // the site serves them at the changed folders as well.
  at(newest_, 72).imageDir = "/img/pic75/";  // newest page 3, item 1
  at(weekHot_[0], 3).imageDir = "/img/pic75/";
  at(byCategory_[kChildrenIndex], 10).imageDir = "/img/pic50/";  // children's page 2, item 1
  // An id holding "75": its derived picture and game addresses name another
  // id, which the site does not have (they answer 404).
  at(newest_, 73).id = "87512";  // newest page 3, item 2
  // The game that keeps a save: it counts its own starts.
  at(newest_, kCountingGameIndex).countsStarts = true;
}

const SampleGame* SiteCatalogue::find(std::string_view id) const {
  for (const auto& g : games_)
    if (g.id == id) return &g;
  return nullptr;
}

const SampleGame& SiteCatalogue::countingGame() const { return games_[newest_[kCountingGameIndex]]; }

std::vector<const SampleGame*> SiteCatalogue::slice(const std::vector<std::size_t>& list, std::size_t from,
                                                    std::size_t count) const {
  std::vector<const SampleGame*> out;
  for (std::size_t i = from; i < list.size() && i < from + count; ++i) out.push_back(&games_[list[i]]);
  return out;
}

std::vector<const SampleGame*> SiteCatalogue::newestPage(int page) const {
  if (page < 1 || page > kNewestPages) return {};
  return slice(newest_, static_cast<std::size_t>((page - 1) * kNewestPerPage), kNewestPerPage);
}

std::vector<const SampleGame*> SiteCatalogue::newestHotBlock() const { return slice(hotBlock_, 0, hotBlock_.size()); }

std::vector<const SampleGame*> SiteCatalogue::weekHotPage(std::string_view code, int page) const {
  int c = categoryIndex(code);
  if (c < 0 || page < 1 || page > kWeekHotPages) return {};
  const auto& list = weekHot_[static_cast<std::size_t>(c)];
  // The short hot list of "128" splits twelve and eight.
  std::size_t first = c == kWeekHotSmallIndex ? 12 : kWeekHotPerPage;
  return page == 1 ? slice(list, 0, first) : slice(list, first, kWeekHotPerPage);
}

std::vector<const SampleGame*> SiteCatalogue::categoryPage(std::string_view code, int page) const {
  int c = categoryIndex(code);
  if (c < 0 || page < 1 || page > lastPage(code)) return {};
  std::size_t perPage = c == kChildrenIndex ? kChildrenPerPage : kCategoryPerPage;
  return slice(byCategory_[static_cast<std::size_t>(c)], static_cast<std::size_t>(page - 1) * perPage, perPage);
}

std::vector<const SampleGame*> SiteCatalogue::childrenPage(int page) const { return categoryPage(kChildrenCode, page); }

int SiteCatalogue::lastPage(std::string_view code) const {
  const CategoryInfo* info = findCategory(code);
  return info ? info->listingPages : 0;
}

int SiteCatalogue::childrenPromoPosition(int page) const { return page >= 1 && page <= 3 ? 2 : -1; }

}  // namespace gb::sample
