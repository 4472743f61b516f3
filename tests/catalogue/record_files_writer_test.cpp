// The writer of the history and favourites files: while another process
// holds the lock on Data/, plays and favourites are held, returned from at
// once, and written in their order once the lock frees, on the file as the
// other process left it.
#include "catalogue/record_files_writer.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "base/host_settings.h"
#include "catalogue/durable_file.h"
#include "catalogue/list_file.h"
#include "catalogue/record_files.h"
#include "fixtures.h"

namespace gb {
namespace {

GameRecord game(const std::string& id) {
  GameRecord r;
  r.id = id;
  r.name = "游戏" + id;  // two-byte GBK characters
  r.address = "http://pic.test/flash/" + id + ".swf";
  return r;
}

// The lock another process takes on a folder: flock on a descriptor of its
// own (flock locks of separate opens shut each other out, in one process
// too).
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    EXPECT_GE(fd_, 0);
    EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
  }
  ~FolderLock() { release(); }
  void release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

class RecordFilesWriterTest : public testing::DataRootTest {
 protected:
  void TearDown() override {
    // Nothing of this test may reach the next one's files.
    EXPECT_TRUE(recordFilesWriter().finish(10000));
    testing::DataRootTest::TearDown();
  }
  static ListFile history() { return loadListFile(dataPath(kHistoryFile)); }
};

// Each call returns at once, and none of them is lost: the three plays
// count 3 and the favourite is there once the lock is released.
TEST_F(RecordFilesWriterTest, EditsMadeWhileAnotherProcessHoldsTheLockAreHeldThenWrittenInOrder) {
  ASSERT_TRUE(recordPlay(game("7"), 100));  // the lock free: written at once
  EXPECT_EQ(history().value("7", "次数"), "1");
  FolderLock other(dataPath("Data"));

  const auto before = std::chrono::steady_clock::now();
  EXPECT_TRUE(recordPlay(game("7"), 200));
  EXPECT_TRUE(addFavouriteEntry(game("8"), 250));
  EXPECT_TRUE(recordPlay(game("7"), 300));
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2)) << "a call waited for the lock";
  EXPECT_EQ(recordFilesWriter().pending(), 3u);
  EXPECT_FALSE(recordFilesWriter().finish(300)) << "written through the lock";
  EXPECT_EQ(history().value("7", "次数"), "1");

  other.release();
  ASSERT_TRUE(recordFilesWriter().finish(10000));
  EXPECT_EQ(history().value("7", "次数"), "3");
  EXPECT_EQ(history().value("7", "最后"), "300");
  EXPECT_EQ(history().value("7", "名称"), "游戏7");
  EXPECT_EQ(loadListFile(dataPath(kFavouritesFile)).value("8", "时间"), "250");
}

// The holder writes the file while it holds the lock; the held edits are
// applied to what it left, so neither side loses an edit.
TEST_F(RecordFilesWriterTest, TheOtherProcessesEditMadeMeanwhileIsKept) {
  ASSERT_TRUE(recordPlay(game("1"), 100));
  FolderLock other(dataPath("Data"));
  EXPECT_TRUE(recordPlay(game("1"), 200));
  // The other process, holding the lock: one more play of "1" and a game of its own.
  ListFile edited = history();
  edited.setValue("1", "次数", "5");
  edited.setValue("2", "名称", "别处");
  ASSERT_TRUE(writeFileAtomically(dataPath(kHistoryFile), edited.serialise()));
  other.release();
  ASSERT_TRUE(recordFilesWriter().finish(10000));
  EXPECT_EQ(history().value("1", "次数"), "6");
  EXPECT_EQ(history().value("2", "名称"), "别处");
}

// A file that cannot be read is left alone and the caller hears it at once;
// nothing is held for it.
TEST_F(RecordFilesWriterTest, AFileThatCannotBeReadIsReportedAndNotHeld) {
  std::filesystem::create_directories(dataPath(kFavouritesFile));  // a folder in its place
  const std::size_t dropped = recordFilesWriter().dropped();
  EXPECT_FALSE(addFavouriteEntry(game("3"), 1));
  EXPECT_EQ(recordFilesWriter().pending(), 0u);
  EXPECT_EQ(recordFilesWriter().dropped(), dropped + 1);
  EXPECT_TRUE(std::filesystem::is_directory(dataPath(kFavouritesFile)));
}

// A writer of its own: edits of two files behind one lock keep their order,
// and an edit held is tried again until the lock frees, not dropped.
TEST_F(RecordFilesWriterTest, HeldEditsOfSeveralFilesKeepTheirOrder) {
  ListFileWriter writer(5);
  const std::filesystem::path a = dataPath("Data/a.Q-MDB"), b = dataPath("Data/b.Q-MDB");
  std::vector<std::string> order;
  FolderLock other(dataPath("Data"));
  for (int k = 1; k <= 4; ++k) {
    const std::filesystem::path& file = k % 2 ? a : b;
    EXPECT_EQ(writer.submit(file,
                            [k, &order](ListFile& f) {
                              f.setValue("s", "k", std::to_string(k));
                              order.push_back(std::to_string(k));
                            }),
              ListEdit::Locked);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // several retries meet the lock
  EXPECT_EQ(writer.pending(), 4u);
  other.release();
  ASSERT_TRUE(writer.finish(10000));
  EXPECT_EQ(order, (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(loadListFile(a).value("s", "k"), "3");
  EXPECT_EQ(loadListFile(b).value("s", "k"), "4");
  EXPECT_EQ(writer.applied(), 4u);
  EXPECT_EQ(writer.dropped(), 0u);
}

// An edit handed over while earlier ones wait joins the queue even when the
// lock has just freed: it never jumps ahead of them. (The writer's retry is
// far off, so the earlier edit is still waiting when the next one comes.)
TEST_F(RecordFilesWriterTest, AnEditAfterHeldOnesWaitsBehindThemOnceTheLockFrees) {
  ListFileWriter writer(60000);
  const std::filesystem::path file = dataPath("Data/a.Q-MDB");
  FolderLock other(dataPath("Data"));
  auto setK = [](const char* value) { return [value](ListFile& f) { f.setValue("s", "k", value); }; };
  EXPECT_EQ(writer.submit(file, setK("first")), ListEdit::Locked);
  other.release();
  EXPECT_EQ(writer.submit(file, setK("second")), ListEdit::Locked);
  EXPECT_EQ(writer.pending(), 2u);
  EXPECT_EQ(loadListFile(file).value("s", "k"), "") << "the later edit was written before the earlier one";
}

}  // namespace
}  // namespace gb
