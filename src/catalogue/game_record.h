#pragma once
// One game as the program shows, plays, remembers and caches it, and the list
// of them that each page keeps.
#include <string>
#include <vector>

namespace gb {

// Nine GBK texts, empty where the source gives nothing. Copied by value
// whenever a record moves between lists or becomes the player's game.
struct GameRecord {
  std::string id;          // the game's id on the catalogue site; section name in list files
  std::string name;        // "名称"
  std::string iconUrl;     // "图标": the small thumbnail
  std::string pictureUrl;  // "图片": the large (300-pixel) picture
  std::string rating;      // "星级": as cut from the page
  std::string address;     // "地址": the game file the player loads
  std::string playCount;   // shown by the history and favourites pages only
  std::string timeText;    // shown by the history and favourites pages only
  std::string type;        // the all-games page's type line; never stored in a file

  bool operator==(const GameRecord&) const = default;
};

// Records in page order; new records go at the end.
using RecordList = std::vector<GameRecord>;

}  // namespace gb
