#pragma once
// Parsers of the catalogue site's four listing pages. Each cuts its block out
// of the page with fixed markers, splits it into items and each item into
// fields (marker_cut.h), and appends one GameRecord per complete item, in page
// order, never removing anything. An item that lacks one of its field markers
// is skipped; a page without its block marker adds nothing. Pages are GBK
// (the children's listing arrives as UTF-8 and is converted before parsing).
//
// Every record gets the derived addresses: iconUrl is the item's image address
// without "_round"; pictureUrl is iconUrl with every "75" (children: "50")
// made "300"; address is pictureUrl with "_300.jpg" made ".swf" and "/img/"
// made "/flash/".
//
// A block gives at most kMaxListedGames records; items past them are not
// read, so a huge page (a fault or an attack) costs a bounded parse and a
// bounded cache.
#include <cstddef>
#include <string>
#include <string_view>

#include "catalogue/game_record.h"

namespace gb {

// Records one block of a listing page gives at most (the site lists 32).
inline constexpr std::size_t kMaxListedGames = 10000;

// The newest games page: its block of newest hot games (rating "10") goes to
// hot, its block of newest games to newest. Without the hot block's header
// neither block is read.
void parseNewestPage(std::string_view page, RecordList& hot, RecordList& newest);

// A weekly hot page of one category.
void parseWeekHotPage(std::string_view page, RecordList& records);

// A newest-by-category page; also sets lastPage when the pager shows enough
// pages (twelve or more pieces), otherwise leaves it unchanged.
void parseCategoryPage(std::string_view page, std::string_view categoryCode, std::string& lastPage,
                       RecordList& records);

// The children's listing, already converted to GBK; sets pageCount to "80"
// whenever the listing block is found. Items without a game link are skipped.
// Rating: the last byte of the id.
void parseChildrenPage(std::string_view page, std::string& pageCount, RecordList& records);

}  // namespace gb
