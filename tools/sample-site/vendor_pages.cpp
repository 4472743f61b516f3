/*
 * Builds the texts and HTML pages of the sample site as strings with CRLF line ends. The game box
 * pages share a small shell, vendorPageStart() and vendorPageEnd(), while the home and topic pages
 * use the site's common frame from pageStart() and pageEnd(). Game rows on both kinds come from
 * gameTiles(), fed with lists from the catalogue. The two error pages are fixed text and depend on
 * neither.
 */
#include "vendor_pages.h"

#include "game_page.h"
#include "site_frame.h"

namespace gb::sample {
namespace {

constexpr const char* kProduct = "Plenvo游戏盒子";

// Leaves the body element open, so a page that starts with this has to finish with
// vendorPageEnd().
std::string vendorPageStart(const std::string& title) {
  return "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
         "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n"
         "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n<head>\r\n"
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\" />\r\n<title>" +
         title + "</title>\r\n<style type=\"text/css\">\r\n"
         "body{margin:0;padding:8px;font:12px/1.7 sans-serif;background:#fff;color:#444}\r\n"
         "h1{font-size:16px;color:#2d6ca2}.games a{display:inline-block;width:90px;margin:4px;text-align:center}\r\n"
         "</style>\r\n</head>\r\n<body>\r\n";
}

std::string vendorPageEnd() { return "</body>\r\n</html>\r\n"; }

// A row of game tiles linking to the games' pages (in a new window).
std::string gameTiles(const std::string& base, const std::vector<const SampleGame*>& games, std::size_t count) {
  std::string out = "<div class=\"games\">\r\n";
  // count is an upper limit: five games with a count of 8 give five tiles, and an empty list gives
  // an empty div. The entries are dereferenced unchecked, so none may be null.
  for (std::size_t i = 0; i < games.size() && i < count; ++i) {
    const SampleGame& g = *games[i];
    // base is joined directly to paths that begin with a slash, so it must not end with one
    // itself. The 75 asked of picturePath() matches the width and height given to the image.
    out += "<a href=\"" + base + "/game/" + g.id + ".shtml\" target=\"_blank\"><img src=\"" + base +
           g.picturePath(75) + "\" alt=\"" + g.name + "\" width=\"75\" height=\"75\" /><br />" + g.name + "</a>\r\n";
  }
  return out + "</div>\r\n";
}

}  // namespace

// After a title line, each setting takes one line of the form name=[value]. An adSeconds of 10,
// for example, becomes 广告时间=[10]. The addresses are derived from base, so only the version and the
// two advertisement numbers vary with the settings.
std::string settingsText(const std::string& base, const VendorSettings& s) {
  // The conversion to std::string is needed because two C strings cannot be joined with +.
  return std::string(kProduct) + " 在线设置\r\n" +
         "软件版本=[" + s.version + "]\r\n"
         "更新地址=[" + base + "/GameBox/Update.Html]\r\n"
         "广告时间=[" + std::to_string(s.adSeconds) + "]\r\n"
         "广告机率=[" + std::to_string(s.adChance) + "]\r\n"
         "广告地址=[" + base + "/GameBox/Content.Html]\r\n"
         "浏览地址=[" + base + "/GameBox/Free.Html]\r\n"
         "下载网站=[" + base + "/GameBox/]\r\n";
}

std::string advertisementPage(const std::string& base, const SiteCatalogue& catalogue) {
  std::string out = vendorPageStart(std::string(kProduct) + " - 精彩推荐");
  out += "<h1>" + std::string(kProduct) + " 精彩推荐</h1>\r\n<p>游戏马上开始，先看看这些热门小游戏吧！</p>\r\n";
  // Shows the first eight of the hot block at most, in catalogue order.
  out += gameTiles(base, catalogue.newestHotBlock(), 8);
  out += "<p><a href=\"" + base + "/\" target=\"_blank\">访问官方网站，发现更多好玩的小游戏</a></p>\r\n";
  return out + vendorPageEnd();
}

std::string browsePage(const std::string& base, const SiteCatalogue& catalogue) {
  std::string out = vendorPageStart(std::string(kProduct) + " - 免费小游戏");
  out += "<h1>免费小游戏</h1>\r\n<p>游戏加载中，请稍候。这里有几千个免费小游戏，每天更新！</p>\r\n";
  // Takes at most six games from page 1 of the newest list; the link below leads to the full list.
  out += gameTiles(base, catalogue.newestPage(1), 6);
  out += "<p><a href=\"" + base + "/top/new.shtml\" target=\"_blank\">查看全部最新小游戏</a></p>\r\n";
  return out + vendorPageEnd();
}

std::string updatePage(const std::string& base) {
  std::string out = vendorPageStart(std::string(kProduct) + " - 下载最新版本");
  out += "<h1>" + std::string(kProduct) + " 最新版本</h1>\r\n<p>新版本修正了若干问题，请下载后覆盖安装。</p>\r\n";
  out += "<p><a href=\"" + base + "/GameBox/\">返回游戏盒子首页</a></p>\r\n";
  return out + vendorPageEnd();
}

std::string downloadPage(const std::string& base, const SiteCatalogue& catalogue, const std::string& gameId) {
  std::string out = vendorPageStart(std::string(kProduct) + " - 官方下载");
  out += "<h1>" + std::string(kProduct) + "</h1>\r\n<p>几千个小游戏，一个盒子全装下！</p>\r\n";
  // An empty id skips the lookup, and an id that find() does not know yields null. Both give the
  // ordinary download page without the line about a shared game.
  if (const SampleGame* g = gameId.empty() ? nullptr : catalogue.find(gameId)) {
    out += "<p>你的朋友分享了游戏：<a href=\"" + base + "/game/" + g->id + ".shtml\">" + g->name + "</a></p>\r\n";
  }
  out += "<p><a href=\"" + base + "/GameBox/Update.Html\">下载 " + kProduct + "</a></p>\r\n";
  return out + vendorPageEnd();
}

std::string homePage(const std::string& base, const SiteCatalogue& catalogue) {
  std::string out = pageStart("好玩的小游戏");
  // The tiles carry base in their addresses, while the ranking and game box links below are
  // relative to the site root.
  out += "<div class=\"box\">\r\n<h2>今日推荐</h2>\r\n" + gameTiles(base, catalogue.newestHotBlock(), 8) + "</div>\r\n";
  out += "<div class=\"box\">\r\n<h2>分类排行</h2>\r\n<ul>\r\n";
  // One ranking link per category, in the order of categories(); the category's code forms the
  // file name, followed by _week.shtml.
  for (const auto& c : categories())
    out += "<li><a href=\"/top/" + std::string(c.code) + "_week.shtml\">" + c.name + "本周排行</a></li>\r\n";
  out += "</ul>\r\n</div>\r\n<div class=\"box\">\r\n<h2>" + std::string(kProduct) + "</h2>\r\n"
         "<p><a href=\"/GameBox/\">下载游戏盒子</a> <a href=\"/GameBox/Free.Html\">免费小游戏</a></p>\r\n</div>\r\n";
  return out + pageEnd();
}

std::string topicPage(const std::string& base, const SiteCatalogue& catalogue) {
  std::string out = pageStart("儿童游戏专题");
  // At most ten tiles, taken from page 1 of the children's list.
  out += "<div class=\"box\">\r\n<h2>儿童游戏专题</h2>\r\n<p>适合小朋友的益智小游戏，边玩边学。</p>\r\n" +
         gameTiles(base, catalogue.childrenPage(1), 10) + "</div>\r\n";
  return out + pageEnd();
}

// Takes no catalogue or base, so it can be produced for any address, whatever was asked for.
std::string notFoundPage() {
  return "<html>\r\n<head><title>404 Not Found</title></head>\r\n<body bgcolor=\"white\">\r\n"
         "<center><h1>404 Not Found</h1></center>\r\n<hr><center>您访问的页面不存在</center>\r\n</body>\r\n</html>\r\n";
}

std::string serverErrorPage() {
  return "<html>\r\n<head><title>500 Internal Server Error</title></head>\r\n<body bgcolor=\"white\">\r\n"
         "<center><h1>500 Internal Server Error</h1></center>\r\n<hr><center>服务器繁忙，请稍后再试</center>\r\n"
         "</body>\r\n</html>\r\n";
}

}  // namespace gb::sample
