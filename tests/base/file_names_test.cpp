// File names from catalogue data: every character a file name may not hold
// becomes "_", two-byte characters stay whole, and a byte that leads no
// character never takes a separator along. Narrow literals are GBK.
#include "base/file_names.h"

#include <gtest/gtest.h>

#include <string>

#include "base/encoding.h"
#include "support/hostile_ids.h"

namespace gb {
namespace {

using namespace std::string_literals;

TEST(FileNames, ReplacesWhatAFileNameMayNotHoldAndKeepsCharactersWhole) {
  struct Case {
    std::string text, name;
  } cases[] = {
      {"123", "123"},
      {"连连看", "连连看"},
      {"a\\b/c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
      {"x\0y"s, "x_y"},
      {"乗癨弢", "乗癨弢"},  // second bytes 5C and 7C
      {"..", ".."},
      // A lead byte whose next byte is no second byte stands alone: it
      // becomes "_" and the byte after it is judged on its own.
      {"\x81/..\x81/x"s, "__..__x"},
      {"\x81\\"s, "\x81\\"s},  // 81 5C is one character
      {"\x81:"s, "__"},
      {"\x81\0x"s, "__x"},
      {"\x80/\xFF/"s, "____"},
      {"\x81\x7F"s, "_\x7F"s},
      {"x\xD6"s, "x_"},
  };
  for (const Case& c : cases) EXPECT_EQ(withFileNameCharacters(c.text), c.name) << c.text;
}

TEST(FileNames, EveryHostileIdGivesOneFlatNameOnDisk) {
  for (const std::string& id : test::hostileIds()) {
    const std::string gbk = withFileNameCharacters(id);
    const std::string utf8 = fileNameOnDisk(id);
    EXPECT_EQ(utf8, gbkToUtf8(gbk)) << id;
    // The converter reads the name as the cleaner did: no byte was left over
    // to become "?", and no separator appeared.
    EXPECT_EQ(utf8.find_first_of("/\\?"s + '\0'), std::string::npos) << id;
    EXPECT_EQ(utf8ToGbk(utf8), gbk) << id;
  }
}

}  // namespace
}  // namespace gb
