#pragma once
// A 3 x 5 cell font of the ten digits, shared by the thumbnails and the game
// files so that both show the game's id without depending on installed fonts.
#include <array>
#include <cstdint>
#include <string>

namespace gb::sample {

// Row-major, top row first; bit 2 is the left column.
inline constexpr std::array<std::array<std::uint8_t, 5>, 10> kDigitCells = {{
    {7, 5, 5, 5, 7},  // 0
    {2, 6, 2, 2, 7},  // 1
    {7, 1, 7, 4, 7},  // 2
    {7, 1, 7, 1, 7},  // 3
    {5, 5, 7, 1, 1},  // 4
    {7, 4, 7, 1, 7},  // 5
    {7, 4, 7, 5, 7},  // 6
    {7, 1, 1, 1, 1},  // 7
    {7, 5, 7, 5, 7},  // 8
    {7, 5, 7, 1, 7},  // 9
}};

// Calls cell(column, row) for every lit cell of a digit text, digits four
// columns apart (three cells and a gap); other characters are skipped.
template <class Fn>
void forEachDigitCell(const std::string& digits, Fn&& cell) {
  for (std::size_t i = 0; i < digits.size(); ++i) {
    int d = digits[i] - '0';
    if (d < 0 || d > 9) continue;
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col)
        if (kDigitCells[static_cast<std::size_t>(d)][static_cast<std::size_t>(row)] & (4 >> col))
          cell(static_cast<int>(i) * 4 + col, row);
  }
}

}  // namespace gb::sample
