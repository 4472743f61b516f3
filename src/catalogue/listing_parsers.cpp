#include "catalogue/listing_parsers.h"

#include <optional>

#include "base/html_text.h"
#include "catalogue/catalogue_texts.h"
#include "catalogue/marker_cut.h"

namespace gb {
namespace {

// A field's start and end marker; a cleaned field loses its markup and blanks.
struct FieldMarkers {
  std::string_view start, end;
  bool cleaned = false;
  bool present() const { return !start.empty(); }
};

enum class RatingSource { Field, Fixed, LastByteOfId };

// Where one listing keeps the fields of an item.
struct ItemLayout {
  FieldMarkers name;
  FieldMarkers image;
  FieldMarkers rating;  // for RatingSource::Field
  FieldMarkers type;    // absent on listings without a type line
  RatingSource ratingSource = RatingSource::Field;
  std::string_view fixedRating;
  std::string_view smallSize;  // the size in the thumbnail address that becomes "300"
};

constexpr FieldMarkers kIdField{"\"/game/", ".shtml", false};
constexpr FieldMarkers kImageField{"<img src=\"", "\" alt=", false};

constexpr FieldMarkers kNone{};

constexpr ItemLayout kNewestHotLayout{.name = {"<span class=\"txt\">", "</span>"},
                                      .image = kImageField,
                                      .rating = kNone,
                                      .type = kNone,
                                      .ratingSource = RatingSource::Fixed,
                                      .fixedRating = "10",
                                      .smallSize = "75"};

constexpr ItemLayout kNewestLayout{.name = {"<span class=\"txt\">", "</span>", true},
                                   .image = kImageField,
                                   .rating = {"<span class=\"i_heart h", "\"></span>"},
                                   .type = kNone,
                                   .ratingSource = RatingSource::Field,
                                   .fixedRating = {},
                                   .smallSize = "75"};

// The name marker has a blank before its closing bracket, and the rating
// keeps the rest of the heart's opening tag ("4\">").
constexpr ItemLayout kWeekHotLayout{.name = {" target=\"_blank\" >", "</a></strong>", true},
                                    .image = kImageField,
                                    .rating = {"<i class=\"i_heart h", "</i>"},
                                    .type = kNone,
                                    .ratingSource = RatingSource::Field,
                                    .fixedRating = {},
                                    .smallSize = "75"};

// Layouts whose markers come from the text table are made at start-up.
const ItemLayout kCategoryLayout{.name = {".shtml\" target=\"_blank\">", "</a></strong>", true},
                                     .image = kImageField,
                                     .rating = {"<em class=\"c_num\">", "</em>"},
                                     .type = {listingMarkers.categoryTypeStart, "</dl>", true},
                                     .ratingSource = RatingSource::Field,
                                     .fixedRating = {},
                                     .smallSize = "75"};

const ItemLayout kChildrenLayout{.name = {"onclick=\"mgpPvStat('stat.child.sider.txt');\">", "</a></strong>", true},
                                     .image = {"src=\"", "\" alt="},
                                     .rating = kNone,
                                     .type = {listingMarkers.childrenTypeStart, "</a>]</dd>", true},
                                     .ratingSource = RatingSource::LastByteOfId,
                                     .fixedRating = {},
                                     .smallSize = "50"};

constexpr std::string_view kItemEnd = "</li>";

// Markup removed, then every blank. Most names hold neither markup nor an
// entity, and htmlToText leaves those as they are.
std::string cleanName(std::string_view text) {
  if (text.find_first_of("<&") == std::string_view::npos) return cut::replaced(text, " ", "", true);
  return cut::replaced(htmlToText(text), " ", "", true);
}

std::optional<std::string> cutField(std::string_view item, const FieldMarkers& markers) {
  std::optional<std::string_view> piece = cut::field(item, markers.start, markers.end);
  if (!piece) return std::nullopt;
  return markers.cleaned ? cleanName(*piece) : std::string(*piece);
}

void deriveAddresses(GameRecord& record, std::string_view image, std::string_view smallSize) {
  record.iconUrl = cut::replaced(image, "_round", "");
  record.pictureUrl = cut::replaced(record.iconUrl, smallSize, "300");
  record.address = cut::replaced(cut::replaced(record.pictureUrl, "_300.jpg", ".swf"), "/img/", "/flash/");
}

// The record of one item, or nothing when a field marker is missing.
std::optional<GameRecord> parseItem(std::string_view item, const ItemLayout& layout) {
  std::optional<std::string> id = cutField(item, kIdField);
  std::optional<std::string> name = cutField(item, layout.name);
  std::optional<std::string_view> image = cut::field(item, layout.image.start, layout.image.end);
  if (!id || !name || !image) return std::nullopt;
  GameRecord record;
  record.id = std::move(*id);
  record.name = std::move(*name);
  switch (layout.ratingSource) {
    case RatingSource::Field: {
      std::optional<std::string> rating = cutField(item, layout.rating);
      if (!rating) return std::nullopt;
      record.rating = std::move(*rating);
      break;
    }
    case RatingSource::Fixed:
      record.rating = std::string(layout.fixedRating);
      break;
    case RatingSource::LastByteOfId:
      if (!record.id.empty()) record.rating = record.id.substr(record.id.size() - 1);
      break;
  }
  if (layout.type.present()) {
    std::optional<std::string> type = cutField(item, layout.type);
    if (!type) return std::nullopt;
    record.type = std::move(*type);
  }
  deriveAddresses(record, *image, layout.smallSize);
  return record;
}

void appendItems(std::optional<std::string_view> block, std::string_view delimiter, const ItemLayout& layout,
                 RecordList& records) {
  if (!block) return;
  std::size_t taken = 0;
  for (std::string_view item : cut::items(*block, delimiter)) {
    if (taken == kMaxListedGames) break;
    if (std::optional<GameRecord> record = parseItem(item, layout)) {
      records.push_back(std::move(*record));
      ++taken;
    }
  }
}

}  // namespace

void parseNewestPage(std::string_view page, RecordList& hot, RecordList& newest) {
  const std::string_view kHotHeader = listingMarkers.hotHeader;
  const std::string_view kNewestHeader = listingMarkers.newestHeader;
  if (cut::find(page, kHotHeader) == std::string_view::npos) return;
  appendItems(cut::block(page, kHotHeader, "</ul>"), kItemEnd, kNewestHotLayout, hot);
  appendItems(cut::block(page, kNewestHeader, listingMarkers.previousDisabled), kItemEnd, kNewestLayout, newest);
}

// The pager values: a category page's pager names its last page in this piece
// (counted from 0) of the pager split at the page links, and the children's
// listing always reports this many pages.
struct PagerValues {
  std::size_t lastPagePiece = 11;
  std::string_view childrenPageCount = "80";
};
constexpr PagerValues kPager;

void parseWeekHotPage(std::string_view page, RecordList& records) {
  constexpr std::string_view kHeader = "<ul class=\"mod_game_intro\" id=\"mod_game_list\">";
  std::optional<std::string_view> list = cut::block(page, kHeader, listingMarkers.previousDisabled);
  if (list) list = cut::before(*list, "</ul>");
  appendItems(list, kItemEnd, kWeekHotLayout, records);
}

void parseCategoryPage(std::string_view page, std::string_view categoryCode, std::string& lastPage,
                       RecordList& records) {
  constexpr std::string_view kHeader = "<ul class=\"mod_game_intro\" id=\"type_generate_result_id\">";
  std::optional<std::string_view> rest = cut::after(page, kHeader);
  if (!rest) return;

  // The pager follows the list: after the previous-page label stand links to
  // the following pages, and one piece of them names the last one.
  const std::string_view disabled = listingMarkers.previousDisabled, link = listingMarkers.previousLink;
  std::size_t pagerAt = cut::find(*rest, disabled);
  std::string_view pagerMarker = pagerAt != std::string_view::npos ? disabled : link;
  if (pagerAt == std::string_view::npos) pagerAt = cut::find(*rest, link);
  if (pagerAt != std::string_view::npos) {
    std::string_view afterLabel = rest->substr(pagerAt + pagerMarker.size());
    std::string_view pager = afterLabel.substr(0, cut::find(afterLabel, pagerMarker));
    std::vector<std::string_view> links = cut::pieces(pager, "<a href='" + std::string(categoryCode) + "_new_");
    if (links.size() > kPager.lastPagePiece) {
      std::string_view piece = links[kPager.lastPagePiece];
      std::size_t end = cut::find(piece, ".shtml");
      if (end != std::string_view::npos) lastPage = std::string(piece.substr(0, end));
    }
  }
  // The list: before the pager label, then before the list's end.
  std::optional<std::string_view> list = cut::before(rest->substr(0, pagerAt), "</ul>");
  appendItems(list, kItemEnd, kCategoryLayout, records);
}

void parseChildrenPage(std::string_view page, std::string& pageCount, RecordList& records) {
  constexpr std::string_view kHeader = "<div class=\"recom_game_list\" id=\"recom_game_list_id\">";
  std::optional<std::string_view> list = cut::block(page, kHeader, "</div>");
  if (!list) return;
  pageCount = std::string(kPager.childrenPageCount);
  std::size_t taken = 0;
  for (std::string_view item : cut::items(*list, "</dl>")) {
    if (taken == kMaxListedGames) break;
    if (cut::find(item, "\"/game/") == std::string_view::npos) continue;
    if (std::optional<GameRecord> record = parseItem(item, kChildrenLayout)) {
      records.push_back(std::move(*record));
      ++taken;
    }
  }
}

}  // namespace gb
