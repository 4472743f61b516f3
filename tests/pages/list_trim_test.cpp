// The list pages' trimming to the 40 newest entries goes through the files'
// writer and is worked out on the file as the writer finds it: a play held
// behind the lock ahead of the trimming keeps its game, however old it was.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "base/host_settings.h"
#include "catalogue/list_file.h"
#include "catalogue/record_files.h"
#include "catalogue/record_files_writer.h"
#include "page_fixture.h"
#include "pages/list_page_records.h"

namespace gb::test {
namespace {

class ListTrimTest : public PageTest {
 protected:
  void closePages() override { EXPECT_TRUE(recordFilesWriter().finish(10000)); }
};

TEST_F(ListTrimTest, APlayHeldAheadOfTheTrimmingKeepsItsGame) {
  // 41 entries: "g1" is the oldest and beyond the cap.
  ListFile file;
  for (int k = 1; k <= 41; ++k) {
    const std::string id = "g" + std::to_string(k);
    file.setValue(id, "名称", "游戏" + std::to_string(k));
    file.setValue(id, "最后", std::to_string(kFixedNow + k));
    file.setValue(id, "次数", "1");
  }
  const std::filesystem::path history = dataPath(kHistoryFile);
  ASSERT_TRUE(editListFile(history, [&](ListFile& f) { f = file; }));
  ASSERT_EQ(sectionsBeyondCap(loadListFile(history), "最后"), std::vector<std::string>{"g1"});

  const int other = ::open(history.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);
  GameRecord played;
  played.id = "g1";
  played.name = "游戏1";
  ASSERT_TRUE(recordPlay(played, kFixedNow + 100));  // held
  trimListFileLater(history, "最后");                // held behind it
  EXPECT_EQ(recordFilesWriter().pending(), 2u);
  ::close(other);
  ASSERT_TRUE(recordFilesWriter().finish(10000));

  const ListFile after = loadListFile(history);
  EXPECT_EQ(after.value("g1", "次数"), "2") << "the play kept its game";
  EXPECT_EQ(after.value("g2", "名称"), "") << "the oldest one now went";
  EXPECT_EQ(after.sectionNames().size(), 40u);
}

}  // namespace
}  // namespace gb::test
