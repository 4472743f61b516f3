#pragma once
// The product's fixed texts, shown in the main window's caption, the update
// message and the player's texts.
#include <string>

namespace gb {

inline constexpr char productName[] = "Plenvo游戏盒子";
inline constexpr char productVersion[] = "Ver: 1.0.0";

// The vendor's home page: the vendor site's base address, opened when the
// main window closes.
std::string homePage();

}  // namespace gb
