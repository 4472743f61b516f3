/*
 * Builds the shared start and end of a page as plain byte strings, with CRLF line ends inside the
 * markup. pageStart leaves the body and the main column open, so a page is pageStart, its own
 * content, then pageEnd, which closes both. Links are site-relative, so the frame needs no server
 * address.
 */
#include "site_frame.h"

#include "site_catalogue.h"

namespace gb::sample {

// The charset is only named in the meta tag and converts nothing, and the title goes in unescaped.
std::string pageStart(std::string_view title, std::string_view charset) {
  std::string page =
      "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
      "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n"
      "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n<head>\r\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=";
  page += charset;
  page += "\" />\r\n<title>";
  page += title;
  page += " - ";
  page += kSiteName;
  page +=
      "</title>\r\n<style type=\"text/css\">\r\n"
      "body{margin:0;font:12px/1.6 sans-serif;background:#f4f7ee;color:#333}\r\n"
      ".header{background:#6a9a1f;color:#fff;padding:8px 16px}.header a{color:#fff}\r\n"
      ".nav{margin:0;padding:0;list-style:none}.nav li{display:inline;margin-right:12px}\r\n"
      ".main{width:960px;margin:0 auto;padding:10px 0}\r\n"
      ".pages span,.pages a{margin:0 3px}.pages .current{font-weight:bold;color:#c00}\r\n"
      "</style>\r\n</head>\r\n<body>\r\n<div class=\"header\">\r\n<a class=\"logo\" href=\"/\">";
  page += kSiteName;
  page += "</a>\r\n<ul class=\"nav\">\r\n<li><a href=\"/\">首页</a></li>\r\n"
          "<li><a href=\"/top/new.shtml\">最新游戏</a></li>\r\n";
  for (const auto& c : categories()) {
    // The string_view makes this compare the text of the codes; two bare char pointers would
    // compare addresses.
    std::string href = std::string_view(c.code) == kChildrenCode ? "/games/child_list.shtml"
                                                                 : "/games/" + std::string(c.code) + "_new.shtml";
    page += "<li><a href=\"" + href + "\">" + c.shortName + "</a></li>\r\n";
  }
  page += "</ul>\r\n</div>\r\n<div class=\"main\">\r\n";
  return page;
}

std::string pageEnd() {
  return "</div>\r\n<div class=\"footer\">\r\n<p>本站所有小游戏均来自互联网，仅供学习交流。"
         "<a href=\"/GameBox/Content.Html\">游戏盒子</a></p>\r\n"
         "<p>Copyright &copy; 2012 " + std::string(kSiteName) + "</p>\r\n</div>\r\n</body>\r\n</html>\r\n";
}

// Works byte by byte on GBK too: the second byte of a GBK character is 0x40 or higher, above all
// four escaped characters.
std::string escapeHtml(std::string_view text) {
  std::string out;
  for (char ch : text) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += ch;
    }
  }
  return out;
}

}  // namespace gb::sample
