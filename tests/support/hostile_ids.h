#pragma once
// Game ids a catalogue might send that try to make folders or leave one:
// stray GBK lead bytes before a separator (the lead byte must not take the
// "/" along as its second byte), lone trailing lead bytes, zero bytes, dots.
// Every place that makes a file name from an id is checked against all of
// them. Narrow literals are GBK.
#include <filesystem>
#include <string>
#include <vector>

namespace gb::test {

inline const std::vector<std::string>& hostileIds() {
  using namespace std::string_literals;
  static const std::vector<std::string> ids = {
      "\x81/..\x81/..\x81/x"s,      // lead byte, then "/": Temp/Pic/0-?/..?/..?/ before
      "\x81/"s,
      "\x80/x"s,                    // bytes 0x80 and 0xFF lead no GBK character
      "\xFF/x"s,
      "\xFE/\xFE/"s,
      "\x81\\x"s,
      "\x81:x"s,
      "\x81\0/x"s,
      "\0/../x"s,
      "x\x81"s,                     // a lone lead byte at the end
      "\xD6"s,
      ".."s,
      "."s,
      "../../Data/Favorite.Q-MDB"s,
      "..\\..\\x"s,
      "\x81/../\x81/.."s,
      "乗/癨\\弢"s,                 // second bytes 5C and 7C belong to their characters
  };
  return ids;
}

// True when path names a file directly inside folder: one component, not
// "." or "..", no zero byte.
inline bool isFlatIn(const std::filesystem::path& path, const std::filesystem::path& folder) {
  const std::string name = path.filename().string();
  return path.parent_path() == folder && !name.empty() && name != "." && name != ".." &&
         name.find('\0') == std::string::npos;
}

}  // namespace gb::test
