/*
 * Turns catalogue games into the HTML text of the site's listing pages. Each listing function
 * fetches one page of games, stops with an empty string when there are none, and otherwise appends
 * the page start, block headings, one item per game, a pager and the page end, in that order.
 * Shared helpers write the links, picture tags, titles and pagers. No state is kept between calls,
 * so a page follows from the arguments, the catalogue and the frame helpers alone.
 */
#include "listing_pages.h"

#include <algorithm>

#include "site_frame.h"

namespace gb::sample {
namespace {

std::string gameLink(const SampleGame& g) { return "/game/" + g.id + ".shtml"; }

// The size goes into the picture's path as well as its width and height.
// SampleSite::expectedRecords asks picturePath for the same size and shape per listing (75 round
// for the hot block, 50 for children, plain 75 elsewhere), so a change at a call here needs the
// same change there.
std::string image(const std::string& base, const SampleGame& g, int size, bool round, const std::string& name) {
  std::string px = std::to_string(size);
  return "<img src=\"" + base + g.picturePath(size, round) + "\" alt=\"" + name + "\" width=\"" + px + "\" height=\"" +
         px + "\" />";
}

// Names in the newest block and the category listings pass through the
// scraper's cleaning (tags, entities and blanks removed), so the site dresses
// some of them up the way editors do.
std::string dressedName(const SampleGame& g, int position) {
  // The position counts from 0 on each page, so the forms repeat every six games: 1, 7 and 13 are
  // coloured, 3 and 9 end in an entity, 4 and 10 are bold between blanks, and 0, 2 and 5 stay
  // plain.
  switch (position % 6) {
    case 1: return "<font color=\"#CC0000\">" + g.name + "</font>";
    case 3: return g.name + "&nbsp;";
    case 4: return " <b>" + g.name + "</b> ";
    default: return g.name;
  }
}

// Page 1 keeps the bare title; page 3 gets " 第3页" after it.
std::string listingTitle(std::string_view what, int page) {
  std::string title(what);
  if (page > 1) title += " 第" + std::to_string(page) + "页";
  return title;
}

// Previous-page label: a disabled span on page 1, a link around a span after
// it, so every page carries the text "上一页</span>".
std::string previousWithSpan(int page, const std::string& firstHref, const std::string& hrefPrefix) {
  // The first page has an address without a number, so page 2 must link back to firstHref. In the
  // newest listing page 2 leads to /top/new.shtml, while page 3 leads to /top/new_2.shtml.
  if (page <= 1) return "<span class=\"disabled\">上一页</span>";
  std::string href = page == 2 ? firstHref : hrefPrefix + std::to_string(page - 1) + ".shtml";
  return "<a href=\"" + href + "\"><span>上一页</span></a>";
}

// Used by the newest, weekly and children listings. The labels that lead nowhere on the current
// page are written as disabled spans instead of being left out, so the pager has the same parts on
// every page.
std::string simplePager(int page, int last, const std::string& firstHref, const std::string& hrefPrefix) {
  auto href = [&](int n) { return n == 1 ? firstHref : hrefPrefix + std::to_string(n) + ".shtml"; };
  std::string out = "<div class=\"pages\">";
  out += page > 1 ? "<a href=\"" + firstHref + "\">首页</a>" : "<span class=\"disabled\">首页</span>";
  out += previousWithSpan(page, firstHref, hrefPrefix);
  // A window of at most nine numbers, four of them before the current page where there is room.
  // With last = 20, page 10 shows 6 to 14, page 2 shows 1 to 9 and page 19 shows 12 to 20. With
  // last = 5, last - 8 is negative and the outer max brings the start back to 1, giving 1 to 5.
  int from = std::max(1, std::min(page - 4, last - 8));
  int to = std::min(last, from + 8);
  for (int n = from; n <= to; ++n)
    out += n == page ? "<span class=\"current\">" + std::to_string(n) + "</span>"
                     : "<a href=\"" + href(n) + "\">" + std::to_string(n) + "</a>";
  if (page < last) {
    out += "<a href=\"" + href(page + 1) + "\">下一页</a><a href=\"" + href(last) + "\">尾页</a>";
  } else {
    out += "<span class=\"disabled\">下一页</span><span class=\"disabled\">尾页</span>";
  }
  return out + "</div>\r\n";
}

}  // namespace

// The hot block does not depend on the page number, so it stands on top of every page of this
// listing; only the second list follows the page. Names in the hot block are left plain, those in
// the second list are dressed.
std::string newestListing(const SiteCatalogue& catalogue, const std::string& base, int page) {
  auto games = catalogue.newestPage(page);
  if (games.empty()) return {};
  std::string out = pageStart(listingTitle("最新小游戏", page));
  out += "<div class=\"box hot\">\r\n<h2><span>最新热门小游戏</span></h2>\r\n<ul class=\"pic_list\">\r\n";
  for (const SampleGame* g : catalogue.newestHotBlock()) {
    out += "<li><a href=\"" + gameLink(*g) + "\" target=\"_blank\">" + image(base, *g, 75, true, g->name) +
           "<span class=\"txt\">" + g->name + "</span></a></li>\r\n";
  }
  out += "</ul>\r\n</div>\r\n<div class=\"box new\">\r\n<h2><span>最新小游戏</span></h2>\r\n<ul class=\"game_list\">\r\n";
  int position = 0;
  for (const SampleGame* g : games) {
    // The date is shown from its sixth character on, so 2012-06-30 would appear as 06-30. A date
    // of fewer than five characters would make substr throw.
    out += "<li><a class=\"pic\" href=\"" + gameLink(*g) + "\" target=\"_blank\">" + image(base, *g, 75, false, g->name) +
           "</a>\r\n<a class=\"name\" href=\"" + gameLink(*g) + "\" target=\"_blank\"><span class=\"txt\">" +
           dressedName(*g, position++) + "</span></a>\r\n<span class=\"i_heart h" + std::to_string(g->rating) +
           "\"></span><span class=\"date\">" + g->date.substr(5) + "</span></li>\r\n";
  }
  out += "</ul>\r\n";
  out += simplePager(page, SiteCatalogue::kNewestPages, "/top/new.shtml", "/top/new_");
  out += "</div>\r\n";
  return out + pageEnd();
}

std::string weekHotListing(const SiteCatalogue& catalogue, const std::string& base, std::string_view code, int page) {
  auto games = catalogue.weekHotPage(code, page);
  const CategoryInfo* info = findCategory(code);
  // This check must come before info is used: the pointer is null for an unknown code.
  if (games.empty() || !info) return {};
  std::string out = pageStart(listingTitle(std::string(info->name) + " 本周排行", page));
  out += "<div class=\"box\">\r\n<h2><span>" + std::string(info->name) + "本周热门小游戏</span></h2>\r\n";
  out += "<ul class=\"mod_game_intro\" id=\"mod_game_list\">\r\n";
  // Ranks run on across pages. If a page held 30 games, page 2 would start from 30 and its first
  // game would be numbered 31.
  int rank = (page - 1) * SiteCatalogue::kWeekHotPerPage;
  for (const SampleGame* g : games) {
    ++rank;
    // Bold goes by overall rank, not by place on the page. The title attribute below keeps the
    // plain name.
    std::string shownName = rank <= 3 ? "<b>" + g->name + "</b>" : g->name;
    out += "<li><span class=\"num\">" + std::to_string(rank) + "</span><a class=\"img\" href=\"" + gameLink(*g) +
           "\" target=\"_blank\">" + image(base, *g, 75, false, g->name) + "</a>\r\n<div class=\"info\"><strong><a href=\"" +
           gameLink(*g) + "\" title=\"" + g->name + "\" target=\"_blank\" >" + shownName +
           "</a></strong>\r\n<p><i class=\"i_heart h" + std::to_string(g->rating) + "\"></i><span class=\"plays\">本周 " +
           std::to_string(g->weeklyPlays) + " 人玩过</span></p></div></li>\r\n";
  }
  out += "</ul>\r\n";
  // Code 39 gives /top/39_week.shtml for the first page and /top/39_week_2.shtml for the second.
  std::string prefix = "/top/" + std::string(code) + "_week_";
  out += simplePager(page, SiteCatalogue::kWeekHotPages, "/top/" + std::string(code) + "_week.shtml", prefix);
  out += "</div>\r\n";
  return out + pageEnd();
}

// Every link of this pager names its page as code + "_new_" + N, page 1
// included. From the previous-page label on, a page before the last shows ten
// number links (a window of eleven pages around the current one, which is not
// a link), then the last page's link, then the next page's: so the eleventh
// "_new_" link is always the last page. The last page itself shows only ten.
std::string categoryPager(std::string_view code, int page, int lastPage) {
  std::string c(code);
  // The address has no leading slash, so a browser resolves it against the folder of the listing
  // page it stands on.
  auto link = [&](int n, const std::string& text) {
    return "<a href='" + c + "_new_" + std::to_string(n) + ".shtml'>" + text + "</a>";
  };
  std::string out = page > 1 ? link(1, "首页") + link(page - 1, "上一页")
                             : "<span class=\"disabled\">首页</span><span class=\"disabled\">上一页</span>";
  int from = 1, to = lastPage;
  // Below twelve pages every number is listed. From twelve on, lastPage - 11 is at least 1, which
  // clamp needs for its bounds to be in order. With lastPage = 30, page 10 shows 5 to 15, page 2
  // shows 1 to 11, page 28 shows 19 to 29, and page 30 shows 20 to 30.
  if (lastPage >= 12) {
    from = page < lastPage ? std::clamp(page - 5, 1, lastPage - 11) : lastPage - 10;
    to = page < lastPage ? from + 10 : lastPage;
  }
  for (int n = from; n <= to; ++n)
    out += n == page ? "<span class=\"current\">" + std::to_string(n) + "</span>" : link(n, std::to_string(n));
  if (to < lastPage) {
    // Dots appear only where numbers are skipped: a window ending at 29 of 30 is followed directly
    // by the link to 30.
    if (to < lastPage - 1) out += "<span class=\"dots\">...</span>";
    out += link(lastPage, std::to_string(lastPage));
  }
  out += page < lastPage ? link(page + 1, "下一页") : "<span class=\"disabled\">下一页</span>";
  return out;
}

std::string categoryListing(const SiteCatalogue& catalogue, const std::string& base, std::string_view code, int page) {
  const CategoryInfo* info = findCategory(code);
  // The children's code is refused although it may be a known category, because childrenListing
  // writes that listing with its own markup.
  if (!info || code == kChildrenCode) return {};
  auto games = catalogue.categoryPage(code, page);
  if (games.empty()) return {};
  std::string out = pageStart(listingTitle(std::string(info->shortName) + "小游戏", page));
  out += "<div class=\"box\">\r\n<h2><span>" + std::string(info->shortName) + "小游戏</span> 按更新时间排列</h2>\r\n";
  out += "<ul class=\"mod_game_intro\" id=\"type_generate_result_id\">\r\n";
  int position = 0;
  for (const SampleGame* g : games) {
    out += "<li>\r\n<div class=\"img\"><a href=\"" + gameLink(*g) + "\" target=\"_blank\" title=\"" + g->name + "\">" +
           image(base, *g, 75, false, g->name) + "</a></div>\r\n<div class=\"info\">\r\n<dl><dt><strong><a href=\"" +
           gameLink(*g) + "\" target=\"_blank\">" + dressedName(*g, position++) +
           "</a></strong></dt>\r\n<dd>评分：<em class=\"c_num\">" + std::to_string(g->rating) + "</em> 分</dd><dd>更新：" +
           g->date + "</dd></dl>\r\n<dl class=\"tag\"><dt>标签</dt><dd>";
    for (std::size_t t = 0; t < g->tags.size(); ++t) {
      // Tags are numbered from 1 and the category code follows the number directly, so the first
      // tag of a game under code 39 links to /tag/139.html.
      if (t) out += " ";
      out += "<a href=\"/tag/" + std::to_string(t + 1) + std::string(code) + ".html\">" + g->tags[t] + "</a>";
    }
    out += "</dd></dl>\r\n</div>\r\n</li>\r\n";
  }
  out += "</ul>\r\n<div class=\"pages\">" + categoryPager(code, page, catalogue.lastPage(code)) + "</div>\r\n</div>\r\n";
  return out + pageEnd();
}

std::string childrenListing(const SiteCatalogue& catalogue, const std::string& base, int page) {
  auto games = catalogue.childrenPage(page);
  if (games.empty()) return {};
  // The head is given utf-8, the encoding in which this page is sent, although the text built here
  // is still GBK.
  std::string out = pageStart(listingTitle("儿童小游戏", page), "utf-8");
  out += "<div class=\"box\">\r\n<h2><span>儿童小游戏</span></h2>\r\n";
  out += "<div class=\"recom_game_list\" id=\"recom_game_list_id\">\r\n";
  int promo = catalogue.childrenPromoPosition(page);
  for (std::size_t i = 0; i < games.size(); ++i) {
    // The topic item goes in front of the game at this index and does not replace it, so the page
    // then has one more item than games. An index outside the list, such as -1, adds no topic
    // item.
    if (static_cast<int>(i) == promo) {
      // A topic item among the games: it links to no game page.
      std::string topic = base + "/zt/child.html";
      out += "<dl class=\"zt\">\r\n<dt><a href=\"" + topic +
             "\" target=\"_blank\" onclick=\"mgpPvStat('stat.child.sider.img');\"><img src=\"" + base +
             "/img/zt/child_50.jpg\" alt=\"儿童游戏专题\" width=\"50\" height=\"50\" /></a></dt>\r\n<dd><strong><a href=\"" +
             topic + "\" target=\"_blank\" onclick=\"mgpPvStat('stat.child.sider.txt');\">儿童游戏专题</a></strong></dd>\r\n"
             "<dd>类型：[<a href=\"" + topic + "\" target=\"_blank\">专题</a>]</dd>\r\n</dl>\r\n";
    }
    const SampleGame& g = *games[i];
    out += "<dl>\r\n<dt><a href=\"" + gameLink(g) +
           "\" target=\"_blank\" onclick=\"mgpPvStat('stat.child.sider.img');\">" + image(base, g, 50, false, g.name) +
           "</a></dt>\r\n<dd><strong><a href=\"" + gameLink(g) +
           "\" target=\"_blank\" onclick=\"mgpPvStat('stat.child.sider.txt');\">" + g.name +
           "</a></strong></dd>\r\n<dd>类型：[<a href=\"/games/child_list.shtml\" target=\"_blank\">" + g.typeText() +
           "</a>]</dd>\r\n</dl>\r\n";
  }
  out += "</div>\r\n";
  out += simplePager(page, catalogue.lastPage(kChildrenCode), "/games/child_list.shtml", "/games/child_list_");
  out += "</div>\r\n";
  return out + pageEnd();
}

}  // namespace gb::sample
