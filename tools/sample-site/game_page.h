#pragma once
// A game's own page on the catalogue site: the description sections that the
// game box cuts into its help page (name, type, introduction, goal, how to
// start, controls), around the usual page furniture.
#include <string>

#include "site_catalogue.h"

namespace gb::sample {

// The description of one game, as served and as the help page's cleaning
// reads it (tags and entities removed, then every blank removed).
struct GameHelp {
  std::string name;          // inside <h1> of the "game_desc" block
  std::string typeName;      // the category's short name ("益智")
  std::string introHtml;     // the introduction section as served
  std::string goalHtml;
  std::string startHtml;
  std::string controlsHtml;  // key list, a script element, maybe an event handler
  std::string introText;     // cleaned introduction
  std::string goalText;
  std::string startText;
  bool controlsHaveHandlers = false;  // an onclick attribute and a javascript: link
};

GameHelp gameHelp(const SiteCatalogue& catalogue, const SampleGame& game);

// The whole page (GBK). base is the site's address; the page embeds the
// game's file.
std::string gamePage(const SiteCatalogue& catalogue, const std::string& base, const SampleGame& game);

// Where the site keeps a game's file: "/flash/2012/03/12345.swf".
std::string gameFilePath(const SampleGame& game);

}  // namespace gb::sample
