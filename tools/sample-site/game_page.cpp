/*
 * Composes the description of a game from word lists and sets it into the game's page. gamePage
 * calls gameHelp afresh, which draws the phrases, builds the served sections and derives the plain
 * texts from that same markup, so the two forms cannot drift apart. The random generator is local
 * to each call and seeded from the catalogue and the id, so no state passes between calls.
 */
#include "game_page.h"

#include "site_frame.h"
#include "site_random.h"
#include "word_lists.h"

namespace gb::sample {
namespace {

// What the help page's cleaning leaves of a section: tags and named entities
// dropped, every blank removed. The site's texts carry no escaped markup.
std::string cleaned(const std::string& html) {
  std::string out;
  for (std::size_t i = 0; i < html.size(); ++i) {
    char ch = html[i];
    if (ch == '<') {
      std::size_t end = html.find('>', i);
      // An unclosed tag drops the rest of the text, as an entity without its semicolon does below.
      if (end == std::string::npos) break;
      i = end;
    } else if (ch == '&') {
      std::size_t end = html.find(';', i);
      // Stops on the semicolon itself; the loop's own increment steps past it.
      i = end == std::string::npos ? html.size() : end;
    } else if (static_cast<unsigned char>(ch) >= 0x80 && i + 1 < html.size()) {
      // A high byte and its follower are copied as one two-byte character, so the second is never
      // tested as markup. A high byte at the very end is copied alone by the last branch.
      out += ch;
      out += html[++i];
    } else if (ch != ' ') {
      out += ch;
    }
  }
  return out;
}

std::string controlsFor(SiteRandom& r, bool withHandlers) {
  std::string html = "<ul class=\"game_keyboard\">\r\n";
  int keys = r.between(2, 4);
  auto hints = words::keyHints();
  std::size_t first = static_cast<std::size_t>(r.between(0, static_cast<int>(hints.size()) - 1));
  for (int k = 0; k < keys; ++k) {
    // Steps of 5 from a random start, wrapping round: with 12 hints and a start of 9, the picks
    // would be 9, 2, 7 and 0. The list must not be empty.
    const auto& hint = hints[(first + static_cast<std::size_t>(k) * 5) % hints.size()];
    html += "<li><span class=\"" + std::string(hint.iconClass) + "\">" + hint.label + "</span>" + hint.action +
            "</li>\r\n";
  }
  if (withHandlers)
    html += "<li><a href=\"javascript:void(0)\" onclick=\"showAllKeys();return false;\">查看全部按键</a></li>\r\n";
  // gameKeys counts the key rows only, not the extra link.
  html += "</ul>\r\n<script type=\"text/javascript\">\r\nvar gameKeys = " + std::to_string(keys) +
          ";\r\nif (window.showKeyTips) { showKeyTips(gameKeys); }\r\n</script>\r\n";
  return html;
}

}  // namespace

GameHelp gameHelp(const SiteCatalogue& catalogue, const SampleGame& game) {
  SiteRandom r(mixSeed(catalogue.seed(), std::stoull(game.id)));
  const CategoryInfo* info = findCategory(game.category);
  GameHelp help;
  help.name = game.name;
  help.typeName = info ? info->shortName : "";
  // Drawn once and kept, because the introduction and the goal must name the same hero.
  const char* hero = r.pick(words::nameHeroes());
  help.introHtml = std::string("<p>这是一款") + r.pick(words::moods()) + "的" + help.typeName + "小游戏 ，" + hero +
                   r.pick(words::plots()) + "。<br />\r\n" + r.pick(words::cheers()) + "</p>";
  help.goalHtml = std::string("<p>帮助") + hero + r.pick(words::goals()) + "，" + r.pick(words::goalEnds()) + "。</p>";
  help.startHtml = std::string("<p>游戏加载完毕后点击 ") + r.pick(words::startButtons()) + " 按钮 ，" +
                   r.pick(words::startThens()) + "</p>";
  // An even last digit gives handlers: 12346 has them, 12345 does not. This fixes the case by id,
  // independent of the random draws.
  help.controlsHaveHandlers = (game.id.back() - '0') % 2 == 0;
  help.controlsHtml = controlsFor(r, help.controlsHaveHandlers);
  help.introText = cleaned(help.introHtml);
  help.goalText = cleaned(help.goalHtml);
  help.startText = cleaned(help.startHtml);
  return help;
}

std::string gameFilePath(const SampleGame& game) {
  std::string dir = game.imageDir;
  // Replaces the first five characters unchecked, so imageDir has to begin with "/img/"; it also
  // has to end in a slash, since the id is appended directly.
  dir.replace(0, 5, "/flash/");  // "/img/..." to "/flash/..."
  return dir + game.id + ".swf";
}

std::string gamePage(const SiteCatalogue& catalogue, const std::string& base, const SampleGame& game) {
  GameHelp help = gameHelp(catalogue, game);
  std::string listing = "/games/" + (game.category == kChildrenCode ? std::string("child_list")
                                                                     : game.category + "_new") + ".shtml";
  std::string out = pageStart(game.name + "小游戏,在线玩");
  out += "<div class=\"crumb\"><a href=\"/\">" + std::string(kSiteName) + "</a> &gt; <a href=\"" + listing + "\">" +
         help.typeName + "小游戏</a> &gt; " + game.name + "</div>\r\n";
  out += "<div class=\"game_desc\"><h1>" + game.name + "</h1><p class=\"info\">更新时间：" + game.date + " 评分：" +
         std::to_string(game.rating) + " 分</p></div>\r\n";
  // The first tag is read without a check, so a game needs at least one.
  out += "<p id=\"game_type_id\">类型：<a href=\"" + listing + "\" target=\"_blank\">" + help.typeName +
         "</a><em>|</em>标签：" + game.tags.front() + "</p>\r\n";
  // The file path starts with a slash, so base is expected without one at its end.
  out += "<div class=\"game_box\"><embed src=\"" + base + gameFilePath(game) +
         "\" width=\"550\" height=\"400\" type=\"application/x-shockwave-flash\" quality=\"high\" /></div>\r\n";
  out += "<div class=\"game_help\">\r\n";
  out += "<div class=\"intro\"><h3>小游戏简介：</h3>" + help.introHtml + "</div>\r\n";
  out += "<div class=\"goal\"><h3>小游戏目标：</h3>" + help.goalHtml + "</div>\r\n";
  out += "<div class=\"start\"><h3>如何开始：</h3>" + help.startHtml + "</div>\r\n";
  out += "<div class=\"operate\"><h3>操作指南：</h3>" + help.controlsHtml + "</div>\r\n";
  out += "</div>\r\n";
  return out + pageEnd();
}

}  // namespace gb::sample
