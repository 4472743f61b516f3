// The INI store under the list files: how files are read (line ends, blanks,
// quotes, garbage, duplicates), how edits are written back, and that every
// rewrite replaces the file atomically.
#include "catalogue/list_file.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "base/gbk_text.h"
#include "catalogue/durable_file.h"
#include "fixtures.h"
#include "support/file_size_limit.h"

namespace gb {
namespace {

TEST(ListFileParse, ReadsValuesTrimmedWithOnePairOfQuotesStripped) {
  struct Case {
    const char* line;
    const char* expected;
  } cases[] = {
      {"k=plain", "plain"},
      {"k =  padded\t ", "padded"},
      {"  k\t= x y ", "x y"},
      {"k=\"quoted\"", "quoted"},
      {"k= 'single' ", "single"},
      {"k=\"\"\"", "\""},           // one pair stripped only
      {"k=\"open", "\"open"},         // no pair, nothing stripped
      {"k=\"mixed'", "\"mixed'"},
      {"k=a=b", "a=b"},
      {"k=", ""},
      {"k=名称 值", "名称 值"},
  };
  for (const Case& c : cases) {
    ListFile file = ListFile::parse(std::string("[s]\n") + c.line + "\n");
    EXPECT_EQ(file.value("s", "k"), c.expected) << c.line;
  }
}

// CR LF, LF and CR alone (an old editor's files) each end a line, mixed in
// one file too; a missing final line end changes nothing.
TEST(ListFileParse, EveryLineEndReadsAlike) {
  struct Case {
    const char* what;
    const char* text;
  } cases[] = {
      {"CR LF", "[1]\r\nk=v\r\n[2]\r\nk=w\r\n"},
      {"LF", "[1]\nk=v\n[2]\nk=w\n"},
      {"LF and CR LF, no final line end", "[1]\nk=v\r\n[2]\nk=w"},
      {"CR", "[1]\rk=v\r[2]\rk=w\r"},
      {"CR, no final line end", "[1]\rk=v\r[2]\rk=w"},
      {"CR, LF and CR LF mixed", "[1]\rk=v\n[2]\r\nk=w\r"},
      {"LF CR is two line ends", "[1]\n\rk=v\n\r[2]\n\rk=w"},
      {"blank lines between CR ends", "\r\r[1]\r\rk=v\r\r[2]\r\rk=w\r\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListFile file = ListFile::parse(c.text);
    EXPECT_EQ(file.sectionNames(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(file.value("1", "k"), "v");
    EXPECT_EQ(file.value("2", "k"), "w");
    // Written back with CR LF, which reads back the same.
    const std::string written = file.serialise();
    const auto count = [&written](std::string_view what) {
      std::size_t n = 0;
      for (std::size_t at = written.find(what); at != std::string::npos; at = written.find(what, at + 1)) ++n;
      return n;
    };
    EXPECT_EQ(count("\r"), count("\r\n"));
    EXPECT_EQ(count("\n"), count("\r\n"));
    EXPECT_EQ(ListFile::parse(written).serialise(), written);
  }
}

TEST(ListFileParse, GarbageLinesAreIgnoredAndKept) {
  const char* text =
      "; a comment\r\n"
      "stray line\r\n"
      "[12]\r\n"
      "no equals sign\r\n"
      "[broken header\r\n"
      "名称=甲\r\n"
      "\r\n"
      "[34]  \r\n"
      "名称=乙\r\n";
  ListFile file = ListFile::parse(text);
  EXPECT_EQ(file.sectionNames(), (std::vector<std::string>{"12", "34"}));
  EXPECT_EQ(file.value("12", "名称"), "甲");
  EXPECT_EQ(file.value("34", "名称"), "乙");
  // Everything comes back but the blanks after a section header.
  EXPECT_EQ(file.serialise(), replaceAll(text, "[34]  ", "[34]"));
}

TEST(ListFileParse, DuplicateSectionsBecomeOneAndTheFirstValueWins) {
  ListFile file = ListFile::parse("[7]\nk=first\n[8]\nk=x\n[7]\nk=second\nj=later\n");
  EXPECT_EQ(file.sectionNames(), (std::vector<std::string>{"7", "8"}));
  EXPECT_EQ(file.value("7", "k"), "first");
  EXPECT_EQ(file.value("7", "j"), "later");
}

TEST(ListFileParse, BracketAsSecondByteOfACharacterStaysInTheName) {
  // "癩" is 0xB0 0x5D in GBK: its second byte is ']'.
  ListFile file = ListFile::parse("[癩下]\nk=v\n");
  EXPECT_EQ(file.sectionNames(), (std::vector<std::string>{"癩下"}));
  EXPECT_EQ(file.value("癩下", "k"), "v");
  // The header ends at the last bracket of its own, not at a character's second byte after it.
  ListFile trailing = ListFile::parse("[7]癩\nk=v\n[癩\nj=w\n");
  EXPECT_EQ(trailing.sectionNames(), (std::vector<std::string>{"7"}));
  EXPECT_EQ(trailing.value("7", "k"), "v");
  EXPECT_EQ(trailing.value("7", "j"), "w") << "a line of '[' and that character is no header";
}

// An editor that saved the file as UTF-8 left a byte-order mark before the
// first section header; the header still counts, and a rewrite drops the mark.
TEST(ListFileParse, ALeadingByteOrderMarkIsIgnored) {
  ListFile file = ListFile::parse("\xEF\xBB\xBF[123]\r\n名称=游戏\r\n[456]\r\n名称=二\r\n");
  EXPECT_EQ(file.sectionNames(), (std::vector<std::string>{"123", "456"}));
  EXPECT_EQ(file.value("123", "名称"), "游戏");
  EXPECT_EQ(file.serialise(), "[123]\r\n名称=游戏\r\n[456]\r\n名称=二\r\n");
  // Only a leading mark is one; elsewhere the bytes stay as they stand.
  EXPECT_EQ(ListFile::parse("[1]\r\n\xEF\xBB\xBF[2]\r\n").sectionNames(), std::vector<std::string>{"1"});
  // A first line that begins with the mark's bytes after the mark keeps them
  // through a write and a read.
  for (std::string_view twice : {"\xEF\xBB\xBF\xEF\xBB\xBF", "\xEF\xBB\xBF \xEF\xBB\xBFk=v\r\n[1]\r\n"}) {
    const std::string once = ListFile::parse(twice).serialise();
    EXPECT_EQ(ListFile::parse(once).serialise(), once);
  }
}

// The cap removes many sections at once; look-ups after any removal still
// find the sections that stayed.
TEST(ListFileEdit, RemovingManySectionsKeepsTheRestInOrderAndFindable) {
  ListFile file;
  for (int k = 0; k < 1000; ++k) file.setValue(std::to_string(k), "名称", "游戏" + std::to_string(k));
  std::vector<std::string> doomed;
  for (int k = 0; k < 1000; ++k)
    if (k % 7 != 3) doomed.push_back(std::to_string(k));
  doomed.push_back("not-there");
  file.removeSections(doomed);
  std::vector<std::string> left;
  for (int k = 3; k < 1000; k += 7) left.push_back(std::to_string(k));
  EXPECT_EQ(file.sectionNames(), left);
  EXPECT_EQ(file.value("997", "名称"), "游戏997");
  EXPECT_EQ(file.value("998", "名称"), "");
  file.removeSection("3");
  file.setValue("10", "名称", "改");
  file.setValue("5", "名称", "新");  // a removed name comes back at the end
  EXPECT_EQ(file.value("10", "名称"), "改");
  EXPECT_EQ(file.sectionNames().front(), "10");
  EXPECT_EQ(file.sectionNames().back(), "5");
  EXPECT_EQ(file.sectionNames().size(), left.size());
}

TEST(ListFileEdit, KeysKeepWriteOrderAndNewSectionsGoLast) {
  ListFile file = ListFile::parse("[系统]\r\n时间=5\r\n");
  file.setValue("9", "名称", "n");
  file.setValue("9", "图标", "i");
  file.setValue("3", "名称", "m");
  file.setValue("9", "名称", "n2");
  EXPECT_EQ(file.serialise(), "[系统]\r\n时间=5\r\n[9]\r\n名称=n2\r\n图标=i\r\n[3]\r\n名称=m\r\n");
  file.removeSection("9");
  EXPECT_EQ(file.serialise(), "[系统]\r\n时间=5\r\n[3]\r\n名称=m\r\n");
}

TEST(ListFileEdit, NewKeyGoesAfterTheLastKeyNotAfterTrailingBlankLines) {
  ListFile file = ListFile::parse("[1]\r\na=1\r\n\r\n[2]\r\n");
  file.setValue("1", "b", "2");
  EXPECT_EQ(file.serialise(), "[1]\r\na=1\r\nb=2\r\n\r\n[2]\r\n");
}

TEST(ListFileEdit, LineBreaksCannotForgeLinesOrSections) {
  ListFile file;
  file.setValue("1\r\n[2]", "名称", "x\r\n[3]\r\n地址=http://evil.test/");
  ListFile reread = ListFile::parse(file.serialise());
  EXPECT_EQ(reread.sectionNames().size(), 1u);
  EXPECT_EQ(reread.value(reread.sectionNames()[0], "名称"), "x  [3]  地址=http://evil.test/");
}

TEST(ListFileEdit, ValuesReadBackTrimmedAndUnquoted) {
  ListFile file;
  file.setValue("1", "a", "  padded  ");
  file.setValue("1", "b", "\"quoted\"");
  ListFile reread = ListFile::parse(file.serialise());
  EXPECT_EQ(reread.value("1", "a"), "padded");
  EXPECT_EQ(reread.value("1", "b"), "quoted");
}

class ListFileOnDisk : public testing::DataRootTest {};

TEST_F(ListFileOnDisk, MissingFileReadsEmpty) {
  ListFile file = loadListFile(root_ / "nowhere" / "x.Q-MDB");
  EXPECT_TRUE(file.sectionNames().empty());
}

TEST_F(ListFileOnDisk, EditCreatesFoldersAndLeavesNoTemporaryFiles) {
  std::filesystem::path path = root_ / "Temp" / "Data" / "x.Q-MDB";
  ASSERT_TRUE(editListFile(path, [](ListFile& f) { f.setValue("1", "k", "v"); }));
  ASSERT_TRUE(editListFile(path, [](ListFile& f) { f.setValue("2", "k", "w"); }));
  EXPECT_EQ(readWholeFile(path).value_or(""), "[1]\r\nk=v\r\n[2]\r\nk=w\r\n");
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(path.parent_path())) ++entries;
  EXPECT_EQ(entries, 1);
}

// A file-size limit makes write() fail the way a full disk does.
TEST_F(ListFileOnDisk, WriteThatRunsOutOfRoomKeepsTheOldFile) {
  std::filesystem::path path = root_ / "Data" / "x.Q-MDB";
  ASSERT_TRUE(editListFile(path, [](ListFile& f) { f.setValue("1", "k", "v"); }));

  test::FileSizeLimit full(64);
  ASSERT_TRUE(full.applied());
  bool written = editListFile(path, [](ListFile& f) { f.setValue("2", "k", std::string(500, 'x')); });
  full.lift();

  EXPECT_FALSE(written);
  EXPECT_EQ(readWholeFile(path).value_or(""), "[1]\r\nk=v\r\n");
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(path.parent_path())) ++entries;
  EXPECT_EQ(entries, 1) << "the temporary file was not removed";
}

// Reading a folder fails the way an I/O error does.
TEST_F(ListFileOnDisk, AFolderInTheFilesPlaceFailsTheEditAndStays) {
  std::filesystem::path path = root_ / "Data" / "x.Q-MDB";
  std::filesystem::create_directories(path);
  { std::ofstream(path / "inside") << "x"; }
  EXPECT_FALSE(editListFile(path, [](ListFile& f) { f.setValue("1", "k", "v"); }));
  EXPECT_TRUE(std::filesystem::is_regular_file(path / "inside"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}), 1);
}

TEST_F(ListFileOnDisk, AMissingFileStartsEmpty) {
  std::filesystem::path path = root_ / "Data" / "new.Q-MDB";
  EXPECT_EQ(readFileOrMissing(path).outcome, FileRead::Missing);
  EXPECT_TRUE(editListFile(path, [](ListFile& f) { f.setValue("1", "k", "v"); }));
  EXPECT_EQ(readWholeFile(path).value_or(""), "[1]\r\nk=v\r\n");
}

// A favourites file saved with CR alone (five games with Chinese names, a
// comment line) loses nothing to an edit: every game, key and line comes
// back, now with CR LF.
TEST_F(ListFileOnDisk, AnEditOfACrOnlyFileKeepsEverything) {
  const std::filesystem::path path = root_ / "Data" / "Favorite.Q-MDB";
  std::filesystem::create_directories(path.parent_path());
  const std::vector<std::string> names = {"连连看", "大鱼吃小鱼", "黄金矿工", "森林冰火人", "陛下"};
  std::string text = "; 收藏\r";
  for (std::size_t k = 0; k < names.size(); ++k)
    text += "[" + std::to_string(100 + k) + "]\r名称=" + names[k] + "\r时间=1325376000\r";
  { std::ofstream(path, std::ios::binary) << text; }

  ASSERT_TRUE(editListFile(path, [](ListFile& f) { f.setValue("200", "名称", "新游戏"); }));
  const ListFile file = loadListFile(path);
  EXPECT_EQ(file.sectionNames(), (std::vector<std::string>{"100", "101", "102", "103", "104", "200"}));
  for (std::size_t k = 0; k < names.size(); ++k) {
    EXPECT_EQ(file.value(std::to_string(100 + k), "名称"), names[k]);
    EXPECT_EQ(file.value(std::to_string(100 + k), "时间"), "1325376000");
  }
  EXPECT_EQ(file.value("200", "名称"), "新游戏");
  EXPECT_EQ(readWholeFile(path).value_or(""), replaceAll(text, "\r", "\r\n", true) + "[200]\r\n名称=新游戏\r\n");
}

// A temporary left by a writer that was killed never blocks a later write,
// even one whose temporary would get the same name.
TEST_F(ListFileOnDisk, LeftoverTemporaryFilesDoNotBlockAWrite) {
  std::filesystem::path path = root_ / "Data" / "x.Q-MDB";
  std::filesystem::create_directories(path.parent_path());
  for (int n = 0; n < 1000; ++n) {
    std::ofstream(path.parent_path() / (".x.Q-MDB.tmp-" + std::to_string(getpid()) + "-" + std::to_string(n)))
        << "[half";
  }
  EXPECT_TRUE(editListFile(path, [](ListFile& f) { f.setValue("1", "k", "v"); }));
  EXPECT_EQ(readWholeFile(path).value_or(""), "[1]\r\nk=v\r\n");
}

// A write removes what killed writers left of the same file, and only that:
// a running process's temporary and other files' temporaries stay.
TEST_F(ListFileOnDisk, AWriteRemovesTheTemporariesOfWritersThatAreGone) {
  std::filesystem::path folder = root_ / "Data";
  std::filesystem::create_directories(folder);
  pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  auto temporary = [&](const std::string& file, pid_t pid) {
    std::filesystem::path p = folder / ("." + file + ".tmp-" + std::to_string(pid) + "-3");
    std::ofstream(p) << "[half";
    return p;
  };
  std::filesystem::path stale = temporary("x.Q-MDB", gone), running = temporary("x.Q-MDB", getppid()),
                        otherFile = temporary("y.Q-MDB", gone);
  EXPECT_TRUE(editListFile(folder / "x.Q-MDB", [](ListFile& f) { f.setValue("1", "k", "v"); }));
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(std::filesystem::exists(running));
  EXPECT_TRUE(std::filesystem::exists(otherFile));
}

TEST_F(ListFileOnDisk, FolderThatCannotBeMadeFailsTheWrite) {
  std::filesystem::path notAFolder = root_ / "plain-file";
  { std::ofstream(notAFolder) << "x"; }
  EXPECT_FALSE(writeFileAtomically(notAFolder / "y.Q-MDB", "bytes"));
}

TEST_F(ListFileOnDisk, ThreadsEditingOneFileLoseNoChange) {
  std::filesystem::path path = root_ / "Data" / "shared.Q-MDB";
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t) {
    writers.emplace_back([&path, t] {
      for (int i = 0; i < 25; ++i) {
        std::string id = std::to_string(t * 100 + i);
        ASSERT_TRUE(editListFile(path, [&id](ListFile& f) { f.setValue(id, "名称", id); }));
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  EXPECT_EQ(loadListFile(path).sectionNames().size(), 100u);
}

}  // namespace
}  // namespace gb
