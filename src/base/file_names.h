#pragma once
// File names made from catalogue data (a game's id or name).
#include <string>
#include <string_view>

namespace gb {

// The GBK text with every character a file name may not hold on any desktop
// (\ / : * ? " < > | and the zero byte) replaced by "_", so that the name
// stays inside the folder it is put in. Two-byte characters stay whole, even
// those whose second byte is the code of \ or |.
std::string withFileNameCharacters(std::string_view text);

}  // namespace gb
