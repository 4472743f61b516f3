#pragma once
// The sample site's games and listings, generated once from a seed. Nothing
// here knows the server's address: pictures are kept as paths and turned into
// absolute addresses when a page is written.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gb::sample {

struct CategoryInfo {
  const char* code;       // "39"
  const char* name;       // "益智类"
  const char* shortName;  // "益智"
  int listingPages;       // pages of the category (or children's) listing
};

// The ten categories in button order; "347" is the children's category.
std::span<const CategoryInfo> categories();
// The category of a code, or nullptr.
const CategoryInfo* findCategory(std::string_view code);
// Position of a code in categories(), or -1.
int categoryIndex(std::string_view code);

inline constexpr const char* kChildrenCode = "347";

struct SampleGame {
  std::string id;                 // decimal digits
  std::string name;               // GBK, no blanks
  std::string category;           // code from categories()
  std::vector<std::string> tags;  // GBK tag words (category listing and children's type)
  int rating = 0;                 // 1 to 10
  int weeklyPlays = 0;            // orders the weekly hot listings
  std::string date;               // "2012-03-07", the day it was added
  std::string imageDir;           // "/img/2012/03/": where its pictures live
  bool thumbnailMissing = false;  // its small thumbnails answer with the 404 page
  std::uint32_t colour = 0;       // 0xRRGGBB: background of its pictures and game
  bool countsStarts = false;      // its game is the movie that counts its starts in a save

  // "/img/2012/03/12345_75.jpg" (or "..._75_round.jpg").
  std::string picturePath(int size, bool round = false) const;
  // The tags joined without blanks: what a listing's cleaned type text reads.
  std::string typeText() const;
};

class SiteCatalogue {
 public:
  static constexpr int kNewestPages = 12;
  static constexpr int kNewestPerPage = 36;
  static constexpr int kHotBlockSize = 8;
  static constexpr int kWeekHotPages = 2;
  static constexpr int kWeekHotPerPage = 20;
  static constexpr int kCategoryPerPage = 36;
  static constexpr int kChildrenPerPage = 10;
  // The game whose movie counts its starts: newest page 1, item 3.
  static constexpr int kCountingGameIndex = 2;

  explicit SiteCatalogue(std::uint64_t seed);

  std::uint64_t seed() const { return seed_; }
  const std::vector<SampleGame>& games() const { return games_; }
  const SampleGame* find(std::string_view id) const;
  const SampleGame& countingGame() const;

  // The games of one listing page, in page order; empty for a page the site
  // does not have. Page numbers start at 1.
  std::vector<const SampleGame*> newestPage(int page) const;
  std::vector<const SampleGame*> newestHotBlock() const;
  std::vector<const SampleGame*> weekHotPage(std::string_view code, int page) const;
  std::vector<const SampleGame*> categoryPage(std::string_view code, int page) const;
  std::vector<const SampleGame*> childrenPage(int page) const;
  // Number of pages of a category listing (the children's listing for "347");
  // 0 for an unknown code.
  int lastPage(std::string_view code) const;
  // The position (0-based, among the game items) before which a children's
  // page shows a promotion item that links to no game page; -1 for none.
  int childrenPromoPosition(int page) const;

 private:
  void generateGames();
  void buildListings();
  void markEdgeItems();
  std::vector<const SampleGame*> slice(const std::vector<std::size_t>& list, std::size_t from,
                                       std::size_t count) const;

  std::uint64_t seed_;
  std::vector<SampleGame> games_;
  std::vector<std::size_t> newest_;                       // game indices, newest first
  std::vector<std::size_t> hotBlock_;
  std::vector<std::vector<std::size_t>> byCategory_;      // per category, newest first
  std::vector<std::vector<std::size_t>> weekHot_;         // per category, hottest first
};

}  // namespace gb::sample
