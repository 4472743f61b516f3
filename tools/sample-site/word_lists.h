#pragma once
// The word lists the sample site builds its Chinese names and texts from (GBK
// literals). Lists indexed by category follow the order of categories().
#include <span>

namespace gb::sample::words {

using List = std::span<const char* const>;

List namePrefixes();  // "疯狂", "超级", ...
List nameHeroes();    // "小鸟", "坦克", ...
List nameSuffixes(int categoryIndex);
List tags(int categoryIndex);

// Pieces of the description texts on a game's page.
List moods();
List plots();
List cheers();
List goals();
List goalEnds();
List startButtons();
List startThens();

// One entry of a game's key list: the icon class of the help style sheet
// ("ico_key" carries a letter on the key), the key's label and what it does.
struct KeyHint {
  const char* iconClass;
  const char* label;
  const char* action;
};
std::span<const KeyHint> keyHints();

}  // namespace gb::sample::words
