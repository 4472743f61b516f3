#pragma once
// The help page of one game, made from the game's page on the catalogue site:
// its name, type, introduction, goal, how to start and its key list, poured
// into the help template. The result is shown from a local file, so whatever
// the remote page holds that could run (scripts, event handlers, javascript:
// addresses, frames) is removed first.
#include <string>
#include <string_view>

namespace gb {

// The body that replaces the template's placeholder; a page without the
// expected sections gives a body with empty sections.
std::string helpPageBody(std::string_view gamePage);

// The whole page, GBK.
std::string helpPageFromGamePage(std::string_view gamePage);

}  // namespace gb
