// The .sol reader and writer on files as the Flash player writes them and on
// broken and hostile ones.
#include "catalogue/shared_object_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "catalogue/durable_file.h"

namespace gb {
namespace {

// Save names and texts are UTF-8 (the test's plain literals are GBK).
std::string u8s(std::u8string_view text) { return {text.begin(), text.end()}; }

std::string input(const std::string& name) {
  const std::optional<std::string> bytes = readWholeFile(std::filesystem::path(GB_TEST_INPUTS) / "saves" / name);
  EXPECT_TRUE(bytes) << name;
  return bytes.value_or("");
}

SolField number(std::string name, double value) { return {std::move(name), SolValueKind::Number, value, false, {}}; }
SolField text(std::string name, std::string value) {
  return {std::move(name), SolValueKind::Text, 0, false, std::move(value)};
}
SolField boolean(std::string name, bool value) { return {std::move(name), SolValueKind::Boolean, 0, value, {}}; }
SolField other(std::string name) { return {std::move(name), SolValueKind::Other, 0, false, {}}; }

struct GoodFile {
  const char* file;
  std::string name;
  int version;
  std::vector<SolField> fields;
};

TEST(SharedObjectFile, ReadsWholeSavesOfBothEncodings) {
  const GoodFile cases[] = {
      {"starts_amf0.sol", "starts", 0, {number("n", 3)}},
      // An object holding an array, a reference back to it, Chinese names and text.
      {"player_amf0.sol", u8s(u8"进度"), 0, {other("player"), other("same"), text(u8s(u8"名字"), u8s(u8"小明")), boolean("won", true)}},
      // Strings and a class trait named by reference.
      {"scores_amf3.sol", "scores", 3, {number("score", 1234), other("a"), other("b"), text("name", "score")}},
  };
  for (const GoodFile& c : cases) {
    const SolRead read = readSharedObjectFile(input(c.file));
    ASSERT_TRUE(read.file) << c.file << " problem " << static_cast<int>(read.problem);
    EXPECT_EQ(read.file->name, c.name) << c.file;
    EXPECT_EQ(read.file->amfVersion, c.version) << c.file;
    EXPECT_EQ(read.file->fields, c.fields) << c.file;
  }
}

TEST(SharedObjectFile, RefusesBrokenAndHostileFiles) {
  const std::pair<const char*, SolProblem> cases[] = {
      {"cut_short.sol", SolProblem::CutShort},
      {"deep_nesting.sol", SolProblem::TooDeep},
      {"dangling_reference.sol", SolProblem::BrokenValue},
      {"slash_in_name.sol", SolProblem::BadName},
      {"huge_count.sol", SolProblem::CutShort},
      {"not_a_save.sol", SolProblem::NotASave},
  };
  for (const auto& [file, problem] : cases) {
    const SolRead read = readSharedObjectFile(input(file));
    EXPECT_FALSE(read.file) << file;
    EXPECT_EQ(read.problem, problem) << file;
  }
}

TEST(SharedObjectFile, RefusesEveryCutOfAGoodFile) {
  // A save cut anywhere (a copy that stopped early) is never taken for whole.
  const std::string whole = input("player_amf0.sol");
  for (std::size_t length = 0; length < whole.size(); ++length)
    EXPECT_FALSE(readSharedObjectFile(whole.substr(0, length)).file) << length;
  std::string lying = whole + "x";
  EXPECT_EQ(readSharedObjectFile(lying).problem, SolProblem::CutShort);
}

TEST(SharedObjectFile, RefusesOddHeadersAndSizes) {
  std::string version9 = writeSharedObjectFile("a", {});
  version9[22] = 9;  // the AMF version's low byte, after the one-byte name
  EXPECT_EQ(readSharedObjectFile(version9).problem, SolProblem::UnknownVersion);
  EXPECT_EQ(readSharedObjectFile(std::string(kMaxSolBytes + 1, '\0')).problem, SolProblem::TooLarge);
  EXPECT_EQ(readSharedObjectFile("").problem, SolProblem::NotASave);
  EXPECT_EQ(readSharedObjectFile(std::string("\x00\xBF", 2)).problem, SolProblem::CutShort);
}

TEST(SharedObjectFile, WrittenFilesReadBackAsWritten) {
  const std::vector<std::vector<SolField>> tables = {
      {},
      {number("n", 41)},
      {number(u8s(u8"负数"), -0.5), text(u8s(u8"空"), ""), boolean("no", false), text("long", std::string(70000, 'x')),
       {"nothing", SolValueKind::Null, 0, false, {}}},
  };
  for (const std::vector<SolField>& fields : tables) {
    const std::string bytes = writeSharedObjectFile(u8s(u8"存档"), fields);
    const SolRead read = readSharedObjectFile(bytes);
    ASSERT_TRUE(read.file);
    EXPECT_EQ(read.file->name, u8s(u8"存档"));
    EXPECT_EQ(read.file->fields, fields);
  }
  // The writer makes what the plug-in made, byte for byte.
  EXPECT_EQ(writeSharedObjectFile("starts", {number("n", 3)}), input("starts_amf0.sol"));
}

TEST(SharedObjectFile, SaveNames) {
  const std::pair<std::string, bool> cases[] = {
      {"starts", true}, {u8s(u8"进度"), true}, {"a b", true}, {"", false}, {"a/b", false}, {"a\\b", false},
      {"..", false}, {std::string("a\0b", 3), false}, {"\xC0\x80", false}, {"\xE8\xBF", false},
      {std::string(200, 'x'), true}, {std::string(201, 'x'), false}, {"tab\there", false},
  };
  for (const auto& [name, ok] : cases) EXPECT_EQ(isSaveName(name), ok) << name;
}

}  // namespace
}  // namespace gb
