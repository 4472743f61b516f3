#pragma once
// File names made from catalogue data (a game's id or name). Every name a
// file of ours takes from such data goes through withFileNameCharacters, so
// that thumbnails, help pages, kept copies and screenshots all stay flat
// inside their folders, whatever bytes the catalogue sent.
#include <string>
#include <string_view>

namespace gb {

// The GBK text with every character a file name may not hold on any desktop
// (\ / : * ? " < > | and the zero byte) replaced by "_", so that the name
// stays inside the folder it is put in. Two-byte characters stay whole, even
// those whose second byte is the code of \ or |. A byte of 128 or more that
// starts no two-byte character (a stray or lone lead byte) becomes "_" as
// well: it never takes the byte after it along, so a "/" behind it is
// replaced like any other. The result is well-formed GBK.
std::string withFileNameCharacters(std::string_view text);

// withFileNameCharacters in UTF-8, as the name is written to disk.
std::string fileNameOnDisk(std::string_view text);

}  // namespace gb
