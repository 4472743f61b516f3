// The zip files saves travel in: what the program writes reads back, other
// tools' deflated zips read, and hostile ones are refused whole.
#include "catalogue/save_archive.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "catalogue/durable_file.h"

namespace gb {
namespace {

std::string input(const std::string& name) {
  const std::optional<std::string> bytes = readWholeFile(std::filesystem::path(GB_TEST_INPUTS) / "saves" / name);
  EXPECT_TRUE(bytes) << name;
  return bytes.value_or("");
}

bool anySol(std::string_view path) { return path.ends_with(".sol"); }

TEST(SaveArchive, WrittenArchivesReadBack) {
  const std::vector<ArchiveEntry> entries = {
      {"127.0.0.1/flash/x/3.swf/starts.sol", input("starts_amf0.sol")},
      {"127.0.0.1/flash/x/3.swf/empty.sol", ""},
      {"127.0.0.1/scores.sol", std::string(70000, '\xFF')},
  };
  const ArchiveRead read = readArchive(writeArchive(entries, 1700000000), anySol);
  EXPECT_EQ(read.problem, ArchiveProblem::None);
  EXPECT_EQ(read.entries, entries);
  EXPECT_EQ(readArchive(writeArchive({}, 0), anySol).problem, ArchiveProblem::None);
}

TEST(SaveArchive, ReadsDeflatedEntriesAndLeavesOthersOut) {
  // Made by another tool: deflated, with a text file beside the saves.
  const ArchiveRead read = readArchive(input("shared_objects_tree.zip"), anySol);
  ASSERT_EQ(read.problem, ArchiveProblem::None);
  ASSERT_EQ(read.entries.size(), 2u);
  EXPECT_EQ(read.entries[0].path, "#SharedObjects/ABCD1234/old.example/games/3.swf/starts.sol");
  EXPECT_EQ(read.entries[0].bytes, input("starts_amf0.sol"));
}

TEST(SaveArchive, RefusesHostileArchivesWhole) {
  ArchiveLimits small;
  small.maxEntries = 1;
  const std::string twoEntries = writeArchive({{"a.sol", "1"}, {"b.sol", "2"}}, 0);
  std::string badChecksum = writeArchive({{"a.sol", "abc"}}, 0);
  badChecksum[30 + 5] = 'x';  // the entry's bytes, after its header and name
  const std::string good = writeArchive({{"a.sol", "abc"}}, 0);
  struct Case {
    const char* what;
    std::string bytes;
    ArchiveLimits limits;
    ArchiveProblem problem;
  };
  const Case cases[] = {
      {"a path that climbs out", input("climbs_out.zip"), {}, ArchiveProblem::ClimbsOut},
      {"an absolute path", input("absolute_path.zip"), {}, ArchiveProblem::ClimbsOut},
      {"16 MB of zeros in 16 kB", input("bomb.zip"), {}, ArchiveProblem::TooLarge},
      {"a directory that understates an entry", input("size_lies.zip"), {}, ArchiveProblem::Broken},
      {"more entries than allowed", twoEntries, small, ArchiveProblem::TooLarge},
      {"a bad checksum", badChecksum, {}, ArchiveProblem::Broken},
      {"no archive", "<html></html>", {}, ArchiveProblem::NotAnArchive},
      {"an archive cut short", good.substr(0, good.size() - 3), {}, ArchiveProblem::NotAnArchive},
      {"an archive without its start", good.substr(10), {}, ArchiveProblem::Broken},
  };
  for (const Case& c : cases) {
    const ArchiveRead read = readArchive(c.bytes, anySol, c.limits);
    EXPECT_EQ(read.problem, c.problem) << c.what;
    EXPECT_TRUE(read.entries.empty()) << c.what;  // nothing of it is used, the good entries neither
  }
  EXPECT_EQ(readArchive(input("climbs_out.zip"), anySol).badPath, "../../outside/starts.sol");
}

TEST(SaveArchive, PathsThatStayInside) {
  const std::pair<const char*, bool> cases[] = {
      {"a.sol", true},          {"#SharedObjects/X/host/a.swf/b.sol", true}, {"a..b/c.sol", true},
      {"../a.sol", false},      {"a/../../b.sol", false},                      {"a/..", false},
      {"/etc/a.sol", false},    {"C:/a.sol", false},                           {"a\\..\\b.sol", false},
      {"", false},
  };
  for (const auto& [path, inside] : cases) EXPECT_EQ(staysInside(path), inside) << path;
}

}  // namespace
}  // namespace gb
